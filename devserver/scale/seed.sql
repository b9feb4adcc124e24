-- Grows a stand-in back-end's state file (one holding the demo data) to the size of a busy
-- company: 1,000 more staff, 10,000 carpools with their members and 100,000 orders, user 1
-- (13800000001) having 2,000 of them. Times are spread around now, in local time.
--
--   sqlite3 devserver-data/devserver.sqlite < devserver/scale/seed.sql

BEGIN;

WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
INSERT INTO users (name, nick_name, mobile_phone, email, sex, city, staff_no, credits, rank, password_md5)
SELECT '员工' || i, '同事' || i, printf('139%08d', i), printf('staff%d@example.com', i), i % 2, '上海',
       printf('T%05d', i), '80', '1', 'e10adc3949ba59abbe56e057f20f883e'
FROM n;

-- Posted one every eight minutes up to now; departing from thirty days ago to thirty days ahead.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
INSERT INTO carpools (creator_id, title, content, from_addr, from_edit, from_lng, from_lat, to_addr, to_edit,
                      to_lng, to_lat, depart_time, user_max, post_time, spend_time, distance, expired)
SELECT 6 + (i * 7919) % 1000, '人民广场 - 地点' || (i % 97), '顺路拼车' || i, '上海市黄浦区人民大道200号',
       CASE i % 3 WHEN 0 THEN '人民广场' WHEN 1 THEN '徐家汇' ELSE '陆家嘴' END, '121.475164', '31.232254',
       '上海市某区某路' || (i % 97) || '号', '地点' || (i % 97), '121.5', '31.2', depart, 1 + i % 4,
       strftime('%Y%m%d%H%M%S', 'now', 'localtime', printf('-%d minutes', (10000 - i) * 8)), '30', '12000',
       depart < strftime('%Y%m%d%H%M%S', 'now', 'localtime')
FROM (SELECT i, strftime('%Y%m%d%H%M%S', 'now', 'localtime', printf('%d minutes', (i * 37) % 86400 - 43200)) AS depart
      FROM n);

-- Up to three members a seeded carpool, never its creator, at most its seats.
WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 3)
INSERT INTO carpool_members (carpool_id, user_id, board_addr, board_pos)
SELECT carpool_id, 6 + (creator_id - 6 + j * 13) % 1000, '人民广场', '121.475164,31.232254'
FROM carpools, k
WHERE carpool_id > 5 AND j < user_max AND (carpool_id + j) % 2 = 0;

-- One every five minutes over the last year; every twentieth made for a seeded carpool.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
INSERT INTO orders (user_id, order_type, create_time, get_time, start_time, finish_time, status, driver_id,
                    from_addr, from_edited, from_lng, from_lat, to_addr, to_edited, to_lng, to_lat, distance,
                    driver_scores, persions, prices, carpool_id)
SELECT CASE WHEN i % 50 = 0 THEN 1 ELSE 6 + i % 1000 END, 1 + i % 2, created, created, created,
       CASE WHEN status = '3' THEN created ELSE '' END, status,
       CASE WHEN status IN ('1', '2', '3') THEN 1 + i % 8 END,
       '上海市黄浦区人民大道200号', '人民广场', '121.475164', '31.232254', '上海市浦东新区世纪大道1号', '东方明珠',
       '121.499718', '31.239703', '5300', CASE WHEN status = '3' AND i % 3 = 0 THEN '80' ELSE '0' END, '1', '',
       CASE WHEN i % 20 = 0 THEN CAST(6 + i % 10000 AS TEXT) ELSE '' END
FROM (SELECT i, strftime('%Y%m%d%H%M%S', 'now', 'localtime', printf('-%d minutes', (100000 - i) * 5)) AS created,
             CASE i % 6 WHEN 0 THEN '0' WHEN 1 THEN '1' WHEN 2 THEN '2' WHEN 3 THEN '3' WHEN 4 THEN '4' ELSE '-1' END
                 AS status
      FROM n);

COMMIT;
