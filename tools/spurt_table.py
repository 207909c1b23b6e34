#!/usr/bin/env python3
"""Makes src/world/spurt_table.cpp: the 1,600 spurt values by place in the order of the runners'
5000 m times on entering (place 0 = fastest).

The table is this project's own, drawn to a fixed shape: every value 2-99 sixteen times and 1
thirty-two times; per hundred places the minimum, maximum, mean and median below; the first and
last twenty places as listed; the sixteen 99s at the listed places; the 1s from place 561 on,
sixteen of them in places 1400-1599. Values are spread over each band by a seeded annealing
search, so running the tool again gives the same file.

Usage: tools/spurt_table.py [--check] [output path]   (default: src/world/spurt_table.cpp)
--check compares the file with what the tool makes instead of writing it.
"""
import math
import os
import random
import sys

# (min, max, mean, median) of places 100 b .. 100 b + 99.
BANDS = [
    (84, 99, 94.5, 96), (50, 98, 85.3, 87), (26, 99, 78.2, 80), (25, 97, 71.8, 74),
    (2, 99, 63.5, 69), (1, 96, 58.3, 61), (8, 94, 52.8, 53), (8, 90, 51.2, 49),
    (1, 98, 43.1, 42), (1, 89, 38.4, 38), (1, 94, 32.0, 26), (1, 81, 31.7, 28.5),
    (1, 74, 25.4, 19), (1, 88, 24.9, 17), (1, 88, 21.9, 14), (1, 88, 19.2, 12),
]
FIRST20 = [99, 98, 99, 99, 97, 99, 99, 98, 99, 97, 99, 98, 98, 98, 99, 97, 97, 99, 99, 98]
LAST20 = [57, 33, 3, 57, 11, 11, 50, 10, 26, 26, 3, 2, 3, 3, 1, 11, 33, 3, 1, 2]
PLACES_99 = [0, 2, 3, 5, 6, 8, 10, 14, 17, 18, 29, 45, 65, 82, 280, 428]
FIRST_ONE = 561
ONES_IN_LAST_200 = 16
COUNT = 1600


def pinned_places():
    pins = {}
    for i, v in enumerate(FIRST20):
        pins[i] = v
    for i, v in enumerate(LAST20):
        pins[1580 + i] = v
    for p in PLACES_99:
        pins[p] = 99
    return pins


def one_allowed(band):
    lo, hi = band * 100, band * 100 + 99
    return hi >= FIRST_ONE and BANDS[band][0] == 1


def cost_of(band, vals):
    mn, mx, mean, med = BANDS[band]
    s = sorted(vals)
    c = abs(s[0] - mn) * 4 + abs(s[-1] - mx) * 4
    c += abs(s[49] + s[50] - 2 * med) * 2
    total = sum(vals)
    c += max(0, abs(total - round(mean * 100)) - 4)
    return c


def ones_cost(bands):
    ones_tail = sum(v == 1 for b in (14, 15) for v in bands[b])
    return abs(ones_tail - ONES_IN_LAST_200) * 10


def build(seed=20240601):
    rng = random.Random(seed)
    pins = pinned_places()
    pool = [1] * 32 + [v for v in range(2, 100) for _ in range(16)]
    for v in pins.values():
        pool.remove(v)
    assert 99 not in pool
    # Free values: largest first into the first bands, then annealed.
    pool.sort(reverse=True)
    free_slots = [[p for p in range(b * 100, b * 100 + 100) if p not in pins] for b in range(16)]
    fixed = [[pins[p] for p in range(b * 100, b * 100 + 100) if p in pins] for b in range(16)]
    free = []
    it = iter(pool)
    for b in range(16):
        free.append([next(it) for _ in free_slots[b]])
    def total_cost():
        return sum(cost_of(b, fixed[b] + free[b]) for b in range(16)) + ones_cost(
            [fixed[b] + free[b] for b in range(16)])

    for b in range(16):
        if not one_allowed(b):
            assert 1 not in free[b]
    cur = total_cost()
    temp = 20.0
    steps = 0
    while cur > 0:
        steps += 1
        if steps > 3_000_000:
            raise SystemExit("no table found; change the seed")
        a, b = rng.sample(range(16), 2)
        i, j = rng.randrange(len(free[a])), rng.randrange(len(free[b]))
        va, vb = free[a][i], free[b][j]
        if va == vb:
            continue
        if (va == 1 and not one_allowed(b)) or (vb == 1 and not one_allowed(a)):
            continue
        before = cost_of(a, fixed[a] + free[a]) + cost_of(b, fixed[b] + free[b])
        ob = ones_cost([fixed[k] + free[k] for k in range(16)]) if 1 in (va, vb) else 0
        free[a][i], free[b][j] = vb, va
        after = cost_of(a, fixed[a] + free[a]) + cost_of(b, fixed[b] + free[b])
        oa = ones_cost([fixed[k] + free[k] for k in range(16)]) if 1 in (va, vb) else 0
        delta = (after + oa) - (before + ob)
        if delta <= 0 or rng.random() < math.exp(-delta / temp):
            cur += delta
        else:
            free[a][i], free[b][j] = va, vb
        temp = max(0.05, temp * 0.99995)

    table = [0] * COUNT
    for p, v in pins.items():
        table[p] = v
    for b in range(16):
        vals = free[b][:]
        rng.shuffle(vals)
        slots = free_slots[b]
        # In the band where the 1s begin, they take places from FIRST_ONE on.
        ones = [v for v in vals if v == 1]
        others = [v for v in vals if v != 1]
        late = [p for p in slots if p >= FIRST_ONE]
        rng.shuffle(late)
        one_slots = set(late[:len(ones)])
        rest = iter(others)
        for p in slots:
            table[p] = 1 if p in one_slots else next(rest)
    return table


def check(table):
    assert len(table) == COUNT
    for v in range(2, 100):
        assert table.count(v) == 16, v
    assert table.count(1) == 32
    for b, (mn, mx, mean, med) in enumerate(BANDS):
        s = sorted(table[b * 100:(b + 1) * 100])
        assert s[0] == mn and s[-1] == mx, b
        assert (s[49] + s[50]) / 2 == med, b
        assert abs(sum(s) / 100 - mean) < 0.05 + 1e-9, b
    assert table[:20] == FIRST20 and table[1580:] == LAST20
    assert [p for p, v in enumerate(table) if v == 99] == PLACES_99
    ones = [p for p, v in enumerate(table) if v == 1]
    assert min(ones) >= FIRST_ONE and sum(p >= 1400 for p in ones) == ONES_IN_LAST_200


def main():
    args = [a for a in sys.argv[1:] if a != "--check"]
    check_only = "--check" in sys.argv[1:]
    out = args[0] if args else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src", "world", "spurt_table.cpp")
    table = build()
    check(table)
    lines = []
    for i in range(0, COUNT, 20):
        lines.append("    " + ", ".join("%2d" % v for v in table[i:i + 20]) + ",  // %d-%d" % (i, i + 19))
    text = ("// Generated by tools/spurt_table.py; do not edit by hand.\n"
            "#include \"world/spurt_nebari.h\"\n\n"
            "const int32_t spurt_table[univ_runner_count] = {\n" + "\n".join(lines) + "\n};\n")
    if check_only:
        with open(out, encoding="utf-8") as f:
            if f.read() != text:
                raise SystemExit(out + " differs from what the tool makes")
        return
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
