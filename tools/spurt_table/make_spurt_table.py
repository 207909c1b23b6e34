#!/usr/bin/env python3
"""Generates the spurt table: the スパート力 given to the university runners of a new world by
their place in the order of their 5000 m entry times (place 0 = fastest).

    python3 tools/spurt_table/make_spurt_table.py           # writes src/world/spurt_table_data.cpp
    python3 tools/spurt_table/make_spurt_table.py --check   # verifies that file byte for byte

The shape the game relies on, all of it met exactly:
- 1,600 values in 1..99: every value 2..99 sixteen times, the value 1 thirty-two times;
- the values fall with the place, with a wide spread inside each band of 100 places: each band
  has the minimum, maximum, mean (to one decimal) and median of BANDS below;
- places 0-19 and 1580-1599 hold the values of HEAD and TAIL;
- the sixteen 99s stand at the places of NINETY_NINES;
- the thirty-two 1s stand from place 561 on (the first of them there), sixteen of them in
  places 1400-1599.

Method: the fixed places first; the remaining values are dealt to the bands and then improved by
a seeded annealing search that swaps values between bands until every band row holds; finally
each band's values are laid out falling with the place, with noise, and the 1s moved off the
places they may not take. Deterministic: the same file on every machine.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "assetgen"))
from common import REPO_ROOT, Rng  # noqa: E402

OUTPUT = os.path.join(REPO_ROOT, "src", "world", "spurt_table_data.cpp")
SEED = 0x5BD2_7A11

# (min, max, mean, median) of places 100 b .. 100 b + 99.
BANDS = [
    (84, 99, 94.5, 96), (50, 98, 85.3, 87), (26, 99, 78.2, 80), (25, 97, 71.8, 74),
    (2, 99, 63.5, 69), (1, 96, 58.3, 61), (8, 94, 52.8, 53), (8, 90, 51.2, 49),
    (1, 98, 43.1, 42), (1, 89, 38.4, 38), (1, 94, 32.0, 26), (1, 81, 31.7, 28.5),
    (1, 74, 25.4, 19), (1, 88, 24.9, 17), (1, 88, 21.9, 14), (1, 88, 19.2, 12),
]
HEAD = [99, 98, 99, 99, 97, 99, 99, 98, 99, 97, 99, 98, 98, 98, 99, 97, 97, 99, 99, 98]
TAIL = [57, 33, 3, 57, 11, 11, 50, 10, 26, 26, 3, 2, 3, 3, 1, 11, 33, 3, 1, 2]
NINETY_NINES = [0, 2, 3, 5, 6, 8, 10, 14, 17, 18, 29, 45, 65, 82, 280, 428]
FIRST_ONE = 561
ONES_LATE_FROM = 1400   # sixteen 1s in places 1400-1599
ONES_LATE = 16
SIZE = 1600
MEAN_SLACK = 4          # a band's sum may differ from 100 x mean by this much (mean within 0.04)


def fixed_places():
    fixed = {}
    for i, v in enumerate(HEAD):
        fixed[i] = v
    for i, v in enumerate(TAIL):
        fixed[SIZE - 20 + i] = v
    for p in NINETY_NINES:
        fixed[p] = 99
    fixed[FIRST_ONE] = 1
    return fixed


def remaining_values(fixed):
    count = {v: 16 for v in range(2, 100)}
    count[1] = 32
    for v in fixed.values():
        count[v] -= 1
    assert all(c >= 0 for c in count.values())
    values = []
    for v in sorted(count, reverse=True):
        values += [v] * count[v]
    return values


def median(sorted_values):
    n = len(sorted_values)
    return (sorted_values[n // 2 - 1] + sorted_values[n // 2]) / 2


class Bands:
    """The values dealt to each band (free places only) and the cost of the band rows."""

    def __init__(self, fixed, values):
        self.fixed_in = [[v for p, v in fixed.items() if p // 100 == b] for b in range(16)]
        self.free = [100 - len(f) for f in self.fixed_in]
        self.vals = []
        i = 0
        for b in range(16):
            self.vals.append(values[i:i + self.free[b]])
            i += self.free[b]
        self.cost_of = [self.band_cost(b) for b in range(16)]

    def band_cost(self, b):
        lo, hi, mean, med = BANDS[b]
        allv = sorted(self.vals[b] + self.fixed_in[b])
        cost = 0
        cost += 1000 * sum(1 for v in self.vals[b] if v < lo or v > hi)
        cost += 200 * (allv[0] != lo) + 200 * (allv[-1] != hi)
        cost += 10 * max(0, abs(sum(allv) - round(mean * 100)) - MEAN_SLACK)
        cost += 40 * abs(median(allv) - med)
        return cost

    def ones_cost(self):
        late = sum(1 for b in (14, 15) for v in self.vals[b] + self.fixed_in[b] if v == 1)
        return 500 * abs(late - ONES_LATE)

    def total(self):
        return sum(self.cost_of) + self.ones_cost()


def deal(fixed, rng):
    bands = Bands(fixed, remaining_values(fixed))
    cost = bands.total()
    temperature = 60.0
    step = 0
    while cost > 0:
        step += 1
        if step > 3_000_000:
            raise SystemExit("the band rows could not be met")
        a = rng.below(16)
        b = rng.below(16)
        if a == b:
            continue
        i = rng.below(len(bands.vals[a]))
        j = rng.below(len(bands.vals[b]))
        va, vb = bands.vals[a][i], bands.vals[b][j]
        if va == vb:
            continue
        old = bands.cost_of[a] + bands.cost_of[b] + bands.ones_cost()
        bands.vals[a][i], bands.vals[b][j] = vb, va
        ca, cb = bands.band_cost(a), bands.band_cost(b)
        new = ca + cb + bands.ones_cost()
        delta = new - old
        if delta <= 0 or rng.unit() < math.exp(-delta / temperature):
            bands.cost_of[a], bands.cost_of[b] = ca, cb
            cost += delta
        else:
            bands.vals[a][i], bands.vals[b][j] = va, vb
        temperature = max(0.5, temperature * 0.99995)
    return bands


def lay_out(fixed, bands, rng):
    """Places every band's values falling with the place, with a wide spread."""
    table = [0] * SIZE
    for p, v in fixed.items():
        table[p] = v
    for b in range(16):
        places = [p for p in range(100 * b, 100 * b + 100) if p not in fixed]
        spread = 6 + (BANDS[b][1] - BANDS[b][0]) * 0.35
        keyed = sorted(bands.vals[b], key=lambda v: -(v + (rng.unit() * 2 - 1) * spread))
        for p, v in zip(places, keyed):
            table[p] = v
    # No 1 before FIRST_ONE: swap any with the value of a later free place of the band.
    for p in range(500, FIRST_ONE):
        if p in fixed or table[p] != 1:
            continue
        q = next(q for q in range(599, FIRST_ONE, -1) if q not in fixed and table[q] != 1)
        table[p], table[q] = table[q], table[p]
    return table


def check(table):
    assert len(table) == SIZE
    for v in range(2, 100):
        assert table.count(v) == 16, v
    assert table.count(1) == 32
    for b, (lo, hi, mean, med) in enumerate(BANDS):
        band = sorted(table[100 * b:100 * b + 100])
        assert band[0] == lo and band[-1] == hi, b
        assert abs(sum(band) / 100 - mean) < 0.05, b
        assert median(band) == med, b
    assert table[:20] == HEAD and table[-20:] == TAIL
    assert [p for p, v in enumerate(table) if v == 99] == NINETY_NINES
    ones = [p for p, v in enumerate(table) if v == 1]
    assert ones[0] == FIRST_ONE
    assert sum(1 for p in ones if p >= ONES_LATE_FROM) == ONES_LATE


def render(table):
    lines = [
        "// Generated by tools/spurt_table/make_spurt_table.py; do not edit by hand.",
        '#include "world/spurt_nebari.h"',
        "",
        "const int32_t spurt_table[spurt_table_size] = {",
    ]
    for i in range(0, SIZE, 20):
        lines.append("    " + ", ".join(f"{v:2d}" for v in table[i:i + 20]) + ",")
    lines.append("};")
    return ("\n".join(lines) + "\n").encode("ascii")


def generate():
    rng = Rng(SEED)
    fixed = fixed_places()
    bands = deal(fixed, rng)
    table = lay_out(fixed, bands, rng)
    check(table)
    return render(table)


def main():
    data = generate()
    if "--check" in sys.argv[1:]:
        try:
            with open(OUTPUT, "rb") as f:
                same = f.read() == data
        except OSError:
            same = False
        if not same:
            print(f"{OUTPUT} differs from what the generator makes; run {sys.argv[0]}", file=sys.stderr)
            return 1
        print("spurt table matches")
        return 0
    with open(OUTPUT, "wb") as f:
        f.write(data)
    print(f"wrote {OUTPUT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
