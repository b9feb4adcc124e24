#!/usr/bin/env python3
"""Builds resources/map/shanghai.map.json from the hand-made sources in resources/map/src.

    python3 resources/map/tools/make_dataset.py           # check the network, then write the file
    python3 resources/map/tools/make_dataset.py --check   # check, and that the file is up to date

Roads are split where they cross or where one ends on another, so the road graph has a junction
at every meeting. A road named "...隧道" or "...桥" is a river crossing: it passes over or under
whatever lies between its ends and joins other roads at its two ends only.

The network is checked as a whole, and the file is not written while a check fails:
- the Huangpu is crossed by its tunnels and bridges only, each of which crosses it once and is
  joined to roads on both banks;
- every road belongs to one network, but those named in src/apart.txt (one name a line), if any;
- junctions of different roads closer than a few metres are joined, and no road ends just short
  of another;
- no expressway ends in the open.
"""
import argparse
import csv
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_SRC = os.path.join(HERE, '..', 'src')
DEFAULT_OUT = os.path.join(HERE, '..', 'shanghai.map.json')

KY = 110574.0
KX = 111320.0 * math.cos(math.radians(31.2))

EXPRESSWAY = 0
MERGE_METRES = 12      # points this close are one junction
JOIN_METRES = 40       # the end of a road this close to another road joins it there
NEAR_MISS_METRES = 25  # junctions of different roads this close must be neighbours
DEAD_END_METRES = 60   # a road that stops this close to another must join it
GRID_METRES = 500
RIVER_CROSSED_BY_NAME = '黄浦江'
CROSSING_KINDS = (('隧道', 'tunnel'), ('桥', 'bridge'))


def xy(p):
    return (p[1] * KX, p[0] * KY)


def latlng(q):
    return (q[1] / KY, q[0] / KX)


def where(q):
    lat, lng = latlng(q)
    return '%.4f,%.4f' % (lat, lng)


def crossing_kind(name):
    for suffix, kind in CROSSING_KINDS:
        if name.endswith(suffix):
            return kind
    return None


def seg_intersection(a, b, c, d):
    """The parameters (t on a-b, u on c-d) where two segments' lines meet, or None if parallel."""
    rx, ry = b[0] - a[0], b[1] - a[1]
    sx, sy = d[0] - c[0], d[1] - c[1]
    den = rx * sy - ry * sx
    if abs(den) < 1e-9:
        return None
    qx, qy = c[0] - a[0], c[1] - a[1]
    return (qx * sy - qy * sx) / den, (qx * ry - qy * rx) / den


def segments_cross(a, b, c, d):
    """Whether a-b crosses c-d; a meeting at a shared point of two segments in a row counts once."""
    hit = seg_intersection(a, b, c, d)
    return hit is not None and 0 <= hit[0] < 1 and 0 <= hit[1] < 1


def project(p, a, b):
    vx, vy = b[0] - a[0], b[1] - a[1]
    ll = vx * vx + vy * vy
    if ll == 0:
        return 0.0, math.dist(p, a)
    t = ((p[0] - a[0]) * vx + (p[1] - a[1]) * vy) / ll
    t = max(0.0, min(1.0, t))
    return t, math.dist(p, (a[0] + t * vx, a[1] + t * vy))


def cells(a, b, margin):
    """The grid cells a segment's box (grown by margin) touches."""
    x0, x1 = sorted((a[0], b[0]))
    y0, y1 = sorted((a[1], b[1]))
    for gx in range(int((x0 - margin) // GRID_METRES), int((x1 + margin) // GRID_METRES) + 1):
        for gy in range(int((y0 - margin) // GRID_METRES), int((y1 + margin) // GRID_METRES) + 1):
            yield gx, gy


class Sources:
    def __init__(self, src):
        self.src = src
        self.station_rows = list(csv.DictReader(open(os.path.join(src, 'shanghai-metro-stations.csv'), encoding='utf-8')))
        self.line_rows = list(csv.DictReader(open(os.path.join(src, 'shanghai-metro-lines.csv'), encoding='utf-8')))
        self.stations = {}
        for row in self.station_rows:
            self.stations.setdefault(row['name'], (float(row['lat']), float(row['lng'])))
        self.roads = []
        for cls, name, path in self.lines('roads.txt'):
            self.roads.append({'c': int(cls), 'n': name, 'kind': crossing_kind(name),
                               'pts': [xy(self.anchor(a)) for a in path.split('>')]})
        apart_file = os.path.join(src, 'apart.txt')
        self.apart = {row[0] for row in self.lines('apart.txt')} if os.path.exists(apart_file) else set()

    def lines(self, name):
        with open(os.path.join(self.src, name), encoding='utf-8') as f:
            for raw in f:
                raw = raw.strip()
                if raw and not raw.startswith('#'):
                    yield raw.split('|')

    def anchor(self, text):
        text = text.strip()
        if text in self.stations:
            return self.stations[text]
        if re.match(r'^[0-9.]+,[0-9.]+$', text):
            return parse_point(text)
        sys.exit('unknown anchor: ' + text)


def parse_point(text):
    lat, lng = text.split(',')
    return (float(lat), float(lng))


class Network:
    """Roads as runs of shared nodes: split where they meet, joined where they nearly do."""

    def __init__(self, roads):
        self.roads = roads
        self.node_xy = []
        self.private = set()  # the inner points of crossings, which join nothing
        self._grid = {}
        splits = self._splits()
        self.out_roads = []
        for r, road in enumerate(roads):
            seq = []
            last = len(road['pts']) - 1
            for i, p in enumerate(road['pts']):
                inner = road['kind'] and 0 < i < last
                seq.append(self._private_node(p) if inner else self._node_for(p))
                for _, q in sorted(splits.get((r, i), [])):
                    seq.append(self._node_for(q))
            dedup = [n for j, n in enumerate(seq) if j == 0 or n != seq[j - 1]]
            self.out_roads.append(dedup)

    def _splits(self):
        roads = self.roads
        segments = {}
        for r, road in enumerate(roads):
            for i in range(len(road['pts']) - 1):
                a, b = road['pts'][i], road['pts'][i + 1]
                for cell in cells(a, b, JOIN_METRES):
                    segments.setdefault(cell, []).append((r, i))
        pairs = set()
        for items in segments.values():
            for k, s1 in enumerate(items):
                for s2 in items[k + 1:]:
                    if s1[0] != s2[0]:
                        pairs.add((s1, s2) if s1 < s2 else (s2, s1))
        splits = {}
        for (r1, i1), (r2, i2) in sorted(pairs):
            a, b = roads[r1]['pts'][i1], roads[r1]['pts'][i1 + 1]
            c, d = roads[r2]['pts'][i2], roads[r2]['pts'][i2 + 1]
            over1, over2 = roads[r1]['kind'] is not None, roads[r2]['kind'] is not None
            hit = seg_intersection(a, b, c, d)
            if hit and 0 < hit[0] < 1 and 0 < hit[1] < 1:
                if not over1 and not over2:
                    q = (a[0] + hit[0] * (b[0] - a[0]), a[1] + hit[0] * (b[1] - a[1]))
                    splits.setdefault((r1, i1), []).append((hit[0], q))
                    splits.setdefault((r2, i2), []).append((hit[1], q))
                continue
            # An end of one road lying on the other joins it there; nothing joins a crossing but
            # at its ends.
            last1, last2 = len(roads[r1]['pts']) - 2, len(roads[r2]['pts']) - 2
            for p, is_end, target, (sa, sb), over in ((a, i1 == 0, (r2, i2), (c, d), over2),
                                                      (b, i1 == last1, (r2, i2), (c, d), over2),
                                                      (c, i2 == 0, (r1, i1), (a, b), over1),
                                                      (d, i2 == last2, (r1, i1), (a, b), over1)):
                if not is_end or over:
                    continue
                t, dist = project(p, sa, sb)
                if dist < JOIN_METRES and 0 < t < 1:
                    splits.setdefault(target, []).append((t, p))
        return splits

    def _node_for(self, q):
        gx, gy = int(q[0] // 50), int(q[1] // 50)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for n in self._grid.get((gx + dx, gy + dy), []):
                    if math.dist(self.node_xy[n], q) < MERGE_METRES:
                        return n
        self.node_xy.append(q)
        self._grid.setdefault((gx, gy), []).append(len(self.node_xy) - 1)
        return len(self.node_xy) - 1

    def _private_node(self, q):
        self.node_xy.append(q)
        self.private.add(len(self.node_xy) - 1)
        return len(self.node_xy) - 1

    def edges(self):
        for r, seq in enumerate(self.out_roads):
            for a, b in zip(seq, seq[1:]):
                yield r, a, b


def check(network, water, apart):
    """Every fault of the network as a line of text; none when it is sound."""
    roads, out_roads, node_xy = network.roads, network.out_roads, network.node_xy
    problems = []
    roads_at = {}
    for r, seq in enumerate(out_roads):
        for n in seq:
            roads_at.setdefault(n, set()).add(r)
    neighbours = {}
    for _, a, b in network.edges():
        neighbours.setdefault(a, set()).add(b)
        neighbours.setdefault(b, set()).add(a)

    # The Huangpu: crossed by its tunnels and bridges, each once, and by nothing else.
    river = [xy(p) for p in next((pts for kind, name, _, pts in water if name == RIVER_CROSSED_BY_NAME), [])]
    river_segments = list(zip(river, river[1:]))
    crossings_of = {}
    for r, a, b in network.edges():
        for c, d in river_segments:
            if segments_cross(node_xy[a], node_xy[b], c, d):
                crossings_of[r] = crossings_of.get(r, 0) + 1
                if roads[r]['kind'] is None:
                    problems.append('%s crosses %s at %s; only its tunnels and bridges may'
                                    % (roads[r]['n'], RIVER_CROSSED_BY_NAME, where(node_xy[a])))
    for r, road in enumerate(roads):
        if road['kind'] is None:
            continue
        if crossings_of.get(r, 0) != 1:
            problems.append('%s crosses %s %d times, not once' % (road['n'], RIVER_CROSSED_BY_NAME, crossings_of.get(r, 0)))
        for end in (out_roads[r][0], out_roads[r][-1]):
            if len(roads_at[end]) < 2:
                problems.append('%s ends at %s without meeting a road there' % (road['n'], where(node_xy[end])))

    # One network, but for the roads meant to stand apart.
    seen, parts = set(), []
    for start in sorted(neighbours):
        if start in seen:
            continue
        stack, part = [start], set()
        seen.add(start)
        while stack:
            n = stack.pop()
            part.add(n)
            for m in neighbours[n]:
                if m not in seen:
                    seen.add(m)
                    stack.append(m)
        parts.append(part)
    parts.sort(key=len, reverse=True)
    for r, seq in enumerate(out_roads):
        joined = bool(parts) and seq[0] in parts[0]
        name = roads[r]['n']
        if not joined and name not in apart:
            problems.append('%s is apart from the network' % name)
        if joined and name in apart:
            problems.append('%s is listed as apart but joins the network' % name)

    # Junctions that nearly meet.
    grid = {}
    for n, q in enumerate(node_xy):
        grid.setdefault((int(q[0] // NEAR_MISS_METRES), int(q[1] // NEAR_MISS_METRES)), []).append(n)
    for n, q in enumerate(node_xy):
        if n in network.private:
            continue
        gx, gy = int(q[0] // NEAR_MISS_METRES), int(q[1] // NEAR_MISS_METRES)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for m in grid.get((gx + dx, gy + dy), []):
                    if m <= n or m in network.private or roads_at[n] & roads_at[m] or m in neighbours.get(n, ()):
                        continue
                    if math.dist(q, node_xy[m]) < NEAR_MISS_METRES:
                        problems.append('%s and %s pass %.0f m apart at %s without a junction'
                                        % (roads[min(roads_at[n])]['n'], roads[min(roads_at[m])]['n'],
                                           math.dist(q, node_xy[m]), where(q)))
    segments = {}
    for r, a, b in network.edges():
        for cell in cells(node_xy[a], node_xy[b], 0):
            segments.setdefault(cell, []).append((r, a, b))
    for r, seq in enumerate(out_roads):
        if seq[0] == seq[-1]:
            continue
        for end in (seq[0], seq[-1]):
            if len(roads_at[end]) > 1:
                continue
            if roads[r]['c'] == EXPRESSWAY:
                problems.append('%s ends in the open at %s' % (roads[r]['n'], where(node_xy[end])))
            p = node_xy[end]
            near = {}
            for cell in cells(p, p, DEAD_END_METRES):
                for other, a, b in segments.get(cell, []):
                    gap = project(p, node_xy[a], node_xy[b])[1]
                    if other != r and roads[other]['kind'] is None and gap < DEAD_END_METRES:
                        near[roads[other]['n']] = min(gap, near.get(roads[other]['n'], gap))
            for name, gap in sorted(near.items()):
                problems.append('%s ends %.0f m from %s at %s without joining it' % (roads[r]['n'], gap, name, where(p)))
    return problems


def e6(v):
    return int(round(v * 1e6))


def flat(points):
    res = []
    for lat, lng in points:
        res += [e6(lat), e6(lng)]
    return res


def dataset(sources, network, water):
    districts = []
    for name, label, anchors in sources.lines('districts.txt'):
        districts.append([name, flat([parse_point(label)]), flat([parse_point(a) for a in anchors.split('>')])])

    # Metro stations become places: one per name, with every line that stops there.
    station_lines = {}
    for row in sources.line_rows:
        for sid in row['station_ids_in_order'].split():
            station_lines.setdefault(sid, []).append(row['line'])
    merged = {}
    for row in sources.station_rows:
        base = re.sub(r'\((?:[0-9]+号线|市域)\)$', '', row['name'])
        p = (float(row['lat']), float(row['lng']))
        entry = merged.get(base)
        if entry and math.dist(xy(entry['p']), xy(p)) < 1500:
            for ln in station_lines.get(row['id'], []):
                if ln not in entry['lines']:
                    entry['lines'].append(ln)
            continue
        merged[base if not entry else row['name']] = {'p': p, 'lines': list(station_lines.get(row['id'], []))}

    places = []
    for name, e in merged.items():
        address = ';'.join('地铁' + ln if ln[0].isdigit() else ln for ln in e['lines'])
        places.append([name + '(地铁站)', address, 'metro', e6(e['p'][0]), e6(e['p'][1])])
    for kind, name, address, point in sources.lines('places.txt'):
        p = parse_point(point)
        places.append([name, address, kind, e6(p[0]), e6(p[1])])

    metro = []
    for row in sources.line_rows:
        ids = row['station_ids_in_order'].split()
        pts = [(float(sources.station_rows[int(i)]['lat']), float(sources.station_rows[int(i)]['lng'])) for i in ids]
        metro.append([row['line'], row['color'], flat(pts)])

    roads = []
    for road, seq in zip(network.roads, network.out_roads):
        roads.append([road['c'], road['n'], seq] + ([road['kind']] if road['kind'] else []))
    return {
        'format': 'staffride-map',
        'version': 1,
        'city': '上海市',
        'province': '上海市',
        'nodes': flat([latlng(q) for q in network.node_xy]),
        'roads': roads,
        'water': [[name, kind, int(width), flat(pts)] for kind, name, width, pts in water],
        'districts': districts,
        'places': places,
        'metro': metro,
    }


def main():
    parser = argparse.ArgumentParser(description='Builds the offline map data file from its sources.')
    parser.add_argument('--src', default=DEFAULT_SRC, help='the folder of the sources')
    parser.add_argument('--out', default=DEFAULT_OUT, help='the data file')
    parser.add_argument('--check', action='store_true', help='write nothing; fail unless the data file is up to date')
    args = parser.parse_args()

    sources = Sources(args.src)
    water = [(kind, name, width, [parse_point(a) for a in path.split('>')])
             for kind, name, width, path in sources.lines('water.txt')]
    network = Network(sources.roads)
    problems = check(network, water, sources.apart)
    for problem in problems:
        print('map data: ' + problem, file=sys.stderr)
    if problems:
        sys.exit('map data: %d problems; %s not written' % (len(problems), args.out))

    data = dataset(sources, network, water)
    text = json.dumps(data, ensure_ascii=False, separators=(',', ':')) + '\n'
    if args.check:
        with open(args.out, encoding='utf-8') as f:
            if f.read() != text:
                sys.exit('map data: %s is not what its sources make; run %s' % (args.out, os.path.relpath(__file__)))
    else:
        with open(args.out, 'w', encoding='utf-8') as f:
            f.write(text)
    print('%d nodes, %d roads, %d places' % (len(network.node_xy), len(network.out_roads), len(data['places'])),
          file=sys.stderr)


if __name__ == '__main__':
    main()
