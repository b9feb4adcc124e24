#!/usr/bin/env python3
"""Builds resources/map/shanghai.map.json from the hand-made sources in resources/map/src.

Run from anywhere: python3 resources/map/tools/make_dataset.py
Roads are split where they cross or where one ends on another, so the road graph has a
junction at every meeting; the script reports pieces of the network that stay apart.
"""
import csv
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SRC = os.path.join(HERE, '..', 'src')
OUT = os.path.join(HERE, '..', 'shanghai.map.json')

KY = 110574.0
KX = 111320.0 * math.cos(math.radians(31.2))


def xy(p):
    return (p[1] * KX, p[0] * KY)


def latlng(q):
    return (q[1] / KY, q[0] / KX)


def lines(name):
    with open(os.path.join(SRC, name), encoding='utf-8') as f:
        for raw in f:
            raw = raw.strip()
            if raw and not raw.startswith('#'):
                yield raw.split('|')


def parse_point(text):
    lat, lng = text.split(',')
    return (float(lat), float(lng))


stations = {}
station_rows = list(csv.DictReader(open(os.path.join(SRC, 'shanghai-metro-stations.csv'), encoding='utf-8')))
for row in station_rows:
    stations.setdefault(row['name'], (float(row['lat']), float(row['lng'])))
line_rows = list(csv.DictReader(open(os.path.join(SRC, 'shanghai-metro-lines.csv'), encoding='utf-8')))


def anchor(text):
    text = text.strip()
    if text in stations:
        return stations[text]
    if re.match(r'^[0-9.]+,[0-9.]+$', text):
        return parse_point(text)
    sys.exit('unknown anchor: ' + text)


roads = []
for cls, name, path in lines('roads.txt'):
    pts = [anchor(a) for a in path.split('>')]
    roads.append({'c': int(cls), 'n': name, 'pts': [xy(p) for p in pts]})

# Split points per road segment: (road, segment) -> list of (t, point)
splits = {}


def add_split(r, i, t, q):
    splits.setdefault((r, i), []).append((t, q))


def seg_intersection(a, b, c, d):
    rx, ry = b[0] - a[0], b[1] - a[1]
    sx, sy = d[0] - c[0], d[1] - c[1]
    den = rx * sy - ry * sx
    if abs(den) < 1e-9:
        return None
    qx, qy = c[0] - a[0], c[1] - a[1]
    t = (qx * sy - qy * sx) / den
    u = (qx * ry - qy * rx) / den
    return t, u


def project(p, a, b):
    vx, vy = b[0] - a[0], b[1] - a[1]
    ll = vx * vx + vy * vy
    if ll == 0:
        return 0.0, math.dist(p, a)
    t = ((p[0] - a[0]) * vx + (p[1] - a[1]) * vy) / ll
    t = max(0.0, min(1.0, t))
    return t, math.dist(p, (a[0] + t * vx, a[1] + t * vy))


segments = []
for r, road in enumerate(roads):
    for i in range(len(road['pts']) - 1):
        a, b = road['pts'][i], road['pts'][i + 1]
        box = (min(a[0], b[0]) - 30, min(a[1], b[1]) - 30, max(a[0], b[0]) + 30, max(a[1], b[1]) + 30)
        segments.append((r, i, a, b, box))

for k, (r1, i1, a, b, box1) in enumerate(segments):
    for r2, i2, c, d, box2 in segments[k + 1:]:
        if r1 == r2:
            continue
        if box1[2] < box2[0] or box2[2] < box1[0] or box1[3] < box2[1] or box2[3] < box1[1]:
            continue
        hit = seg_intersection(a, b, c, d)
        if hit:
            t, u = hit
            if 0 < t < 1 and 0 < u < 1:
                q = (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))
                add_split(r1, i1, t, q)
                add_split(r2, i2, u, q)
                continue
        # An end of one road lying on the other joins it there.
        for (rr, ii, p, sa, sb, is_end) in ((r1, i1, a, c, d, i1 == 0), (r1, i1, b, c, d, i1 == len(roads[r1]['pts']) - 2),
                                             (r2, i2, c, a, b, i2 == 0), (r2, i2, d, a, b, i2 == len(roads[r2]['pts']) - 2)):
            if not is_end:
                continue
            t, dist = project(p, sa, sb)
            if dist < 40 and 0 < t < 1:
                other_r, other_i = (r2, i2) if rr == r1 else (r1, i1)
                add_split(other_r, other_i, t, p)

# Nodes, merged within 12 m.
node_xy = []
grid = {}


def node_for(q):
    gx, gy = int(q[0] // 50), int(q[1] // 50)
    for dx in (-1, 0, 1):
        for dy in (-1, 0, 1):
            for n in grid.get((gx + dx, gy + dy), []):
                if math.dist(node_xy[n], q) < 12:
                    return n
    node_xy.append(q)
    grid.setdefault((gx, gy), []).append(len(node_xy) - 1)
    return len(node_xy) - 1


out_roads = []
for r, road in enumerate(roads):
    seq = []
    for i in range(len(road['pts']) - 1):
        seq.append(node_for(road['pts'][i]))
        for t, q in sorted(splits.get((r, i), [])):
            seq.append(node_for(q))
    seq.append(node_for(road['pts'][-1]))
    dedup = [n for j, n in enumerate(seq) if j == 0 or n != seq[j - 1]]
    out_roads.append([road['c'], road['n'], dedup])

# Connectivity report.
adj = {}
for _, _, seq in out_roads:
    for a, b in zip(seq, seq[1:]):
        adj.setdefault(a, set()).add(b)
        adj.setdefault(b, set()).add(a)
seen = set()
parts = []
for start in adj:
    if start in seen:
        continue
    stack, part = [start], []
    seen.add(start)
    while stack:
        n = stack.pop()
        part.append(n)
        for m in adj[n]:
            if m not in seen:
                seen.add(m)
                stack.append(m)
    parts.append(part)
parts.sort(key=len, reverse=True)
for part in parts[1:]:
    names = sorted({name for _, name, seq in out_roads if set(seq) & set(part)})
    print('apart from the main network:', ', '.join(names), file=sys.stderr)


def e6(v):
    return int(round(v * 1e6))


def flat(points):
    res = []
    for lat, lng in points:
        res += [e6(lat), e6(lng)]
    return res


districts = []
for name, label, anchors in lines('districts.txt'):
    districts.append([name, flat([parse_point(label)]), flat([parse_point(a) for a in anchors.split('>')])])


def district_of(p):
    best, best_d = '', 1e18
    for name, _, anchors in districts:
        for k in range(0, len(anchors), 2):
            d = math.dist(xy(p), xy((anchors[k] / 1e6, anchors[k + 1] / 1e6)))
            if d < best_d:
                best, best_d = name, d
    return best


# Metro stations become places: one per name, with every line that stops there.
station_lines = {}
for row in line_rows:
    for sid in row['station_ids_in_order'].split():
        station_lines.setdefault(sid, []).append(row['line'])
merged = {}
for row in station_rows:
    base = re.sub(r'\((?:[0-9]+号线|市域|[0-9]+号线)\)$', '', row['name'])
    p = (float(row['lat']), float(row['lng']))
    entry = merged.get(base)
    if entry and math.dist(xy(entry['p']), xy(p)) < 1500:
        for ln in station_lines.get(row['id'], []):
            if ln not in entry['lines']:
                entry['lines'].append(ln)
        continue
    merged[base if not entry else row['name']] = {'p': p, 'lines': list(station_lines.get(row['id'], []))}

places = []
for name, kind, address, point in ((n, 'metro', ';'.join('地铁' + l if l[0].isdigit() else l for l in e['lines']), e['p'])
                                    for n, e in merged.items()):
    places.append([name + '(地铁站)', address, kind, e6(point[0]), e6(point[1])])
for kind, name, address, point in lines('places.txt'):
    p = parse_point(point)
    places.append([name, address, kind, e6(p[0]), e6(p[1])])

water = []
for kind, name, width, path in lines('water.txt'):
    water.append([name, kind, int(width), flat([parse_point(a) for a in path.split('>')])])

metro = []
for row in line_rows:
    ids = row['station_ids_in_order'].split()
    pts = [(float(station_rows[int(i)]['lat']), float(station_rows[int(i)]['lng'])) for i in ids]
    metro.append([row['line'], row['color'], flat(pts)])

dataset = {
    'format': 'staffride-map',
    'version': 1,
    'city': '上海市',
    'province': '上海市',
    'nodes': flat([latlng(q) for q in node_xy]),
    'roads': out_roads,
    'water': water,
    'districts': districts,
    'places': places,
    'metro': metro,
}
with open(OUT, 'w', encoding='utf-8') as f:
    json.dump(dataset, f, ensure_ascii=False, separators=(',', ':'))
    f.write('\n')
print('%d nodes, %d roads, %d places, %d pieces of network' % (len(node_xy), len(out_roads), len(places), len(parts)),
      file=sys.stderr)
