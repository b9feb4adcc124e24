-- Grows a state file seeded with seed.sql to 100,000 carpools: 90,000 more, posted one every
-- eight minutes before the first of those, one in twenty-five to an airport, with their members.
--
--   sqlite3 devserver-data/devserver.sqlite < devserver/scale/more-carpools.sql

BEGIN;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 90000)
INSERT INTO carpools (creator_id, title, content, from_addr, from_edit, from_lng, from_lat, to_addr, to_edit,
                      to_lng, to_lat, depart_time, user_max, post_time, spend_time, distance, expired)
SELECT 6 + (i * 7919) % 1000, from_edit || ' - ' || to_edit, '顺路拼车' || i, from_addr, from_edit, '121.475164',
       '31.232254', to_addr, to_edit, '121.5', '31.2', depart, 1 + i % 4, posted, '30', '12000',
       depart < strftime('%Y%m%d%H%M%S', 'now', 'localtime')
FROM (SELECT i,
             CASE i % 4 WHEN 0 THEN '上海市黄浦区人民大道200号' WHEN 1 THEN '上海市徐汇区漕溪北路1号'
                        WHEN 2 THEN '上海市浦东新区陆家嘴环路1000号' ELSE '上海市杨浦区邯郸路220号' END AS from_addr,
             CASE i % 4 WHEN 0 THEN '人民广场' WHEN 1 THEN '徐家汇' WHEN 2 THEN '陆家嘴' ELSE '五角场' END AS from_edit,
             CASE WHEN i % 50 = 0 THEN '上海市浦东新区浦东国际机场' WHEN i % 50 = 1 THEN '上海市长宁区虹桥国际机场'
                  ELSE '上海市某区某路' || (i % 97) || '号' END AS to_addr,
             CASE WHEN i % 50 = 0 THEN '浦东机场' WHEN i % 50 = 1 THEN '虹桥机场'
                  ELSE '地点' || (i % 97) END AS to_edit,
             strftime('%Y%m%d%H%M%S', 'now', 'localtime', printf('-%d minutes', (10000 + i) * 8)) AS posted,
             strftime('%Y%m%d%H%M%S', 'now', 'localtime', printf('%d minutes', (i * 37) % 86400 - 43200)) AS depart
      FROM n);

-- Up to three members a carpool, never its creator, at most its seats.
WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 3)
INSERT INTO carpool_members (carpool_id, user_id, board_addr, board_pos)
SELECT carpool_id, 6 + (creator_id - 6 + j * 13) % 1000, from_edit, '121.475164,31.232254'
FROM carpools, k
WHERE carpool_id > 10005 AND j < user_max AND (carpool_id + j) % 2 = 0;

COMMIT;
