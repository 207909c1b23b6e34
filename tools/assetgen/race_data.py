#!/usr/bin/env python3
"""Generates the race master data under assets/: every road course and every fame table.

    python3 tools/assetgen/race_data.py             # writes assets/
    python3 tools/assetgen/race_data.py --check     # verifies assets/ byte for byte
    python3 tools/assetgen/race_data.py --targets   # verifies the design targets of the files
                                                    # in assets/, read as the game reads them,
                                                    # and prints every course's figures

Everything here is this project's own design: the courses are invented profiles of the kind of
road each race runs on (no real course is traced), the fame tables are scaled against the
initial fame of the world in master_data.py.

Outputs (ASCII, and so cp932, text; LF line ends, the last line too):
- data/kukansuu/<race>/kukansuu.txt: the number of sections.
- data/hyoukousa/<race>/NN.txt (01, 02, ...): one line per 100 m step of section NN, holding the
  gradient of the step (rise over the step / 100 m) with four decimals; the number of lines is
  the length of the section. The game keeps a token's digits, '-' and '.', so a value is
  written plainly, never with an exponent.
- data/meisei/<race>.txt: one integer per line, line n = fame points of place n.

A course is designed as a gradient profile per section: a base line through (km, gradient)
knots, plus trapezoid bumps (hills: a climb of some gradient over some length, with 300 m ramps
at both ends), plus a gentle rolling of the road made of smooth value noise from a fixed seed.
Only IEEE arithmetic is used (no library functions), so every machine writes the same bytes.
"""

import os
import re
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from common import ASSETS, Rng, run  # noqa: E402
from master_data import COURSE_FOLDERS, UNIVERSITIES  # noqa: E402

MAX_STEPS = 300        # the reader takes at most 300 lines of a section
MAX_SECTIONS = 20      # and at most 20 sections
MAX_GRADIENT = 0.12    # the uphill factor falls to zero near 0.23; stay well inside it
MAX_GRADIENT_CHANGE = 0.03  # between two neighbouring 100 m steps: the road has no steps
COLD_HEIGHT = 700.0    # above this height over the start the cold term of a freezing day acts
RAMP_KM = 0.3


# ---------------------------------------------------------------- course building blocks

def hill(start_km, length_km, gradient, ramp_km=RAMP_KM):
    """A stretch of the given gradient added to the base line, reached over ramp_km at both
    ends (a climb with a positive gradient, a descent with a negative one)."""
    return (start_km, length_km, gradient, ramp_km)


def section(km, base=((0.0, 0.0),), hills=(), rolling=0.004):
    """A section of km kilometres (a whole number of 100 m steps)."""
    steps = round(km * 10)
    if abs(steps - km * 10) > 1e-9:
        raise SystemExit(f"a section of {km} km is not a whole number of 100 m steps")
    return {"steps": steps, "base": base, "hills": hills, "rolling": rolling}


def base_at(knots, x):
    """Piecewise linear through (km, gradient) knots; constant before the first and after the
    last."""
    if x <= knots[0][0]:
        return knots[0][1]
    for (x0, g0), (x1, g1) in zip(knots, knots[1:]):
        if x <= x1:
            return g0 + (g1 - g0) * (x - x0) / (x1 - x0)
    return knots[-1][1]


def hill_at(h, x):
    start, length, g, ramp = h
    end = start + length
    if x <= start or x >= end:
        return 0.0
    edge = min(x - start, end - x)
    return g if edge >= ramp else g * edge / ramp


def rolling_noise(rng, steps, amplitude, spacing=6):
    """Smooth value noise: random heights of the gradient every `spacing` steps, joined by
    smoothstep curves, so neighbouring steps differ by at most about amplitude / 2."""
    if amplitude == 0:
        return [0.0] * steps
    knots = [amplitude * (2.0 * rng.unit() - 1.0) for _ in range(steps // spacing + 2)]
    out = []
    for k in range(steps):
        i, r = divmod(k, spacing)
        t = r / spacing
        s = t * t * (3.0 - 2.0 * t)
        out.append(knots[i] + (knots[i + 1] - knots[i]) * s)
    return out


def fmt_gradient(g):
    text = f"{g:.4f}"
    return "0.0000" if text == "-0.0000" else text


def section_profile(design, seed):
    """The gradients of a section as the lines of its file, one per 100 m step."""
    noise = rolling_noise(Rng(seed), design["steps"], design["rolling"])
    lines = []
    for k in range(design["steps"]):
        x = (k + 0.5) / 10.0  # km at the middle of the step
        g = base_at(design["base"], x) + sum(hill_at(h, x) for h in design["hills"]) + noise[k]
        lines.append(fmt_gradient(g))
    return lines


# ---------------------------------------------------------------- the courses

# The New Year university relay: ten sections, out to a mountain pass and back. The flat
# sections roll along a coast road with a few short hills; section 5 climbs the mountain road
# (about 830 m of climbing, its top well above 700 m over the start, so a freezing day's cold
# term acts near the pass), section 6 comes down it.
EKIDEN01 = [
    section(21.3, base=((0, 0.001),), hills=(
        hill(7.0, 1.2, 0.02), hill(8.2, 1.0, -0.018),
        hill(15.0, 1.4, 0.035), hill(16.6, 1.6, -0.03)), rolling=0.005),
    section(23.2, base=((0, 0.002),), hills=(
        hill(2.0, 1.5, -0.015),
        hill(12.5, 2.5, 0.035), hill(15.2, 1.6, -0.04),
        hill(19.6, 2.0, 0.028), hill(21.8, 1.0, -0.02)), rolling=0.006),
    section(21.4, base=((0, -0.001),), hills=(
        hill(1.0, 3.0, -0.02), hill(9.0, 0.8, 0.02), hill(10.0, 0.8, -0.02)), rolling=0.005),
    section(20.9, base=((0, 0.001),), hills=(
        hill(4.0, 1.0, 0.025), hill(5.2, 1.2, -0.02),
        hill(15.0, 7.0, 0.018, ramp_km=1.0)), rolling=0.006),
    section(20.8, base=(
        (0.0, 0.012), (2.0, 0.02), (3.0, 0.042), (5.0, 0.058), (8.0, 0.066), (11.0, 0.06),
        (13.0, 0.066), (15.0, 0.055), (16.2, 0.028), (16.8, 0.0), (17.3, -0.022),
        (19.0, -0.03), (20.0, -0.02), (20.8, -0.006)), rolling=0.008),
    section(20.7, base=(
        (0.0, 0.01), (1.0, 0.025), (3.0, 0.03), (4.0, 0.0), (4.6, -0.04), (6.0, -0.07),
        (10.0, -0.075), (13.0, -0.066), (15.5, -0.048), (17.0, -0.02), (18.0, -0.005),
        (20.7, -0.003)), rolling=0.008),
    section(21.2, base=((0, -0.002),), hills=(
        hill(-1.0, 7.0, -0.02, ramp_km=1.0), hill(10.0, 1.0, 0.025), hill(11.2, 0.8, -0.025),
        hill(17.5, 1.2, 0.02), hill(18.9, 1.2, -0.02)), rolling=0.006),
    section(21.4, base=((0, 0.001),), hills=(
        hill(15.0, 3.5, 0.03), hill(18.8, 1.5, -0.022)), rolling=0.005),
    section(23.1, base=((0, -0.001),), hills=(
        hill(1.0, 3.0, -0.025), hill(13.0, 1.0, 0.02), hill(14.2, 1.0, -0.02)), rolling=0.005),
    section(23.0, base=((0, 0.0),), hills=(
        hill(4.0, 1.5, -0.01), hill(17.0, 0.8, 0.015), hill(18.0, 0.8, -0.015)),
        rolling=0.004),
]

# The October relay: six short sections along a coast, flat with small hills.
EKIDEN10 = [
    section(8.0, hills=(hill(5.0, 0.8, 0.02), hill(6.0, 0.8, -0.02))),
    section(5.8, hills=(hill(1.0, 1.0, -0.012),), rolling=0.005),
    section(8.5, hills=(hill(3.0, 1.2, 0.025), hill(4.4, 1.0, -0.025)), rolling=0.005),
    section(6.3, base=((0, 0.002),)),
    section(6.3, hills=(hill(2.0, 1.0, 0.02), hill(3.2, 1.0, -0.02))),
    section(10.2, hills=(hill(7.0, 1.5, 0.02), hill(8.7, 1.0, -0.015)), rolling=0.005),
]

# The November relay: six middle sections and two long ones, through farmland and towns.
EKIDEN11 = [
    section(9.6, hills=(hill(4.0, 1.0, 0.015),)),
    section(11.0, hills=(hill(6.0, 1.2, 0.02), hill(7.4, 1.2, -0.02))),
    section(11.9, base=((0, 0.001),), rolling=0.005),
    section(12.2, hills=(hill(3.0, 2.0, -0.012), hill(9.0, 1.0, 0.02))),
    section(12.4, hills=(hill(5.0, 1.5, 0.025), hill(6.7, 1.5, -0.022)), rolling=0.006),
    section(12.6, base=((0, 0.001),), rolling=0.005),
    section(17.8, hills=(
        hill(8.0, 1.5, 0.025), hill(9.7, 1.5, -0.025), hill(14.0, 1.0, 0.015)), rolling=0.005),
    section(19.6, hills=(
        hill(2.0, 1.0, -0.015), hill(12.0, 2.0, 0.02), hill(14.2, 2.0, -0.018)), rolling=0.006),
]

# The New Year qualifier: a half marathon on a flat loop, an overpass its only rise.
YOSEN01 = [
    section(21.1, hills=(hill(9.0, 0.4, 0.012), hill(9.5, 0.4, -0.012)), rolling=0.003),
]

# The student half marathon: flat riverside roads, two embankment ramps.
HALF03 = [
    section(21.1, hills=(
        hill(3.0, 0.5, 0.01), hill(3.6, 0.5, -0.01),
        hill(17.5, 0.5, 0.01), hill(18.1, 0.5, -0.01)), rolling=0.003),
]

# The high-school relay (national relay, prefectural qualifiers, regional relays): a marathon
# distance in a long-short pattern through a city, with gentle slopes.
EKIDENKOUKOU = [
    section(10.0, hills=(hill(3.0, 2.5, 0.015), hill(6.0, 1.5, -0.012))),
    section(3.0, base=((0, -0.002),)),
    section(8.1, hills=(hill(2.5, 1.0, 0.02), hill(3.7, 1.0, -0.02))),
    section(8.1, base=((0, 0.002),), hills=(hill(5.0, 1.0, 0.015),)),
    section(3.0, base=((0, -0.001),)),
    section(5.0, hills=(hill(1.0, 1.5, -0.012),)),
    section(5.0, hills=(hill(3.0, 0.8, 0.015),)),
]

# The spring high-school relay: four long and two short sections on a flat park course.
EKIDENIMA = [
    section(8.0, hills=(hill(2.0, 0.5, 0.01), hill(2.6, 0.5, -0.01)), rolling=0.003),
    section(8.1, rolling=0.003),
    section(7.9, hills=(hill(5.0, 0.6, 0.012), hill(5.7, 0.6, -0.012)), rolling=0.003),
    section(8.0, rolling=0.003),
    section(5.2, hills=(hill(2.0, 0.5, -0.01), hill(2.6, 0.5, 0.01)), rolling=0.003),
    section(5.2, rolling=0.003),
]

COURSES = {
    "ekiden01": EKIDEN01, "ekiden10": EKIDEN10, "ekiden11": EKIDEN11, "yosen01": YOSEN01,
    "half03": HALF03, "ekidenkoukou": EKIDENKOUKOU, "ekidenima": EKIDENIMA,
}


# ---------------------------------------------------------------- fame tables

# How the fame tables are scaled.
#
# Universities. The world starts with fame from 27 to 1,250 (master_data.py): the seeded ten
# hold 600-1,250, about 72 apart on average, the middle of the field about 230. Fame never
# decays, so each table decides how fast the order can move. The New Year relay is the year's
# great race: its winner gains 250, a little over three average gaps of the leading ten, so a
# winner visibly climbs the fame order; but even a dominant win (250 plus five section prizes
# of 60, line 8) adds 550, less than the 650 between the first and the tenth university, so one
# year cannot turn the order over. The places fall steeply to the seed line (10th, 40) and
# slowly behind it (20th, 4): a place in the field always counts for something. The other
# university races give less in proportion to their standing and size: the November relay
# (15 teams, the national championship of the autumn) 60 % of the New Year relay at the top,
# with section prizes of 36 over eight sections; the October relay (10 invited teams, the
# season's opener) 40 %, prizes 24 over six sections; the student half marathon, eight places
# for single runners, 16 % (40 for the winner). For comparison, the game itself gives the
# champion of the inter-college division 1 150 and its eighth 10.
#
# High schools. The world starts with 1-15 for most schools, 20-90 for the mid-sized, 90-260 for
# the strong and 250-700 for each prefecture's powerhouse. The news screens announce the heads of
# the tables, which are used as announced: the national relay 1000, 700, 600 ... 100 for the first
# eight and 50 down to 10 for the rest of its 58 places (a national title makes a school the most
# famous in the land, as the game intends); the spring relay 100, 70 ... 10 for its first eight
# and nothing behind (its 150 invited schools are already the most famous); the regional relays
# 100, 50, 30 and then 20, 15, 10 for places 4-6; the prefectural qualifiers 100, 50, 30, 22, 19,
# 16, 13, 10 and then 7 and 5 for places 9 and 10 (the game adds its own bonus by groups of
# places); the two nationwide track finals 100 down to 1 for their first hundred.
UNIVERSITY_FAME = {
    "ekiden01": [250, 190, 155, 130, 110, 92, 76, 60, 48, 40, 28, 24, 20, 17, 14, 11, 9, 7, 5, 4],
    "ekiden11": [150, 115, 92, 76, 64, 53, 44, 36, 29, 24, 19, 15, 12, 9, 7],
    "ekiden10": [100, 75, 60, 50, 42, 35, 29, 24, 19, 15],
    "half03": [40, 32, 26, 21, 17, 13, 10, 7],
}
SECTION_PRIZE_LINE = 8  # line 8 of a relay's table is also the fame of each section prize


def national_relay_fame():
    head = [1000, 700, 600, 500, 400, 300, 200, 100]
    # Places 9-58: 50 down to 10, evenly, rounded half up.
    tail = [50 - (80 * i + 49) // 98 for i in range(50)]
    return head + tail


HIGH_SCHOOL_FAME = {
    "yosenkoukou": [100, 50, 30, 22, 19, 16, 13, 10, 7, 5],
    "tikutaikai": [100, 50, 30, 20, 15, 10],
    "ekidenkoukou": national_relay_fame(),
    "ekidenima": [100, 70, 60, 50, 40, 30, 20, 10],
    "zentai5000": list(range(100, 0, -1)),
    "zentai1500": list(range(100, 0, -1)),
}
FAME_TABLES = {**UNIVERSITY_FAME, **HIGH_SCHOOL_FAME}


# ---------------------------------------------------------------- files

def course_seed(race, s):
    return 0x5EED0100 + 0x100 * sorted(COURSES).index(race) + s


def generate():
    if sorted(COURSES) != sorted(COURSE_FOLDERS):
        raise SystemExit("the courses and the run-time course folders disagree")
    files = {}
    for race, sections in COURSES.items():
        files[f"data/kukansuu/{race}/kukansuu.txt"] = f"{len(sections)}\n".encode("ascii")
        for s, design in enumerate(sections):
            lines = section_profile(design, course_seed(race, s))
            files[f"data/hyoukousa/{race}/{s + 1:02d}.txt"] = "".join(
                line + "\n" for line in lines).encode("ascii")
    for race, values in FAME_TABLES.items():
        files[f"data/meisei/{race}.txt"] = "".join(f"{v}\n" for v in values).encode("ascii")
    return files


# ---------------------------------------------------------------- design targets

def tokens(data):
    """The game's token rule: a token ends at ',', a line end, the end of the file (0xFF too)
    or after 100 bytes; only digits, '-' and '.' are kept. Yields (kept text, terminator)."""
    buf, count = [], 0
    i = 0
    while True:
        c = data[i] if i < len(data) else 0xFF
        i += 1
        if c == 0xFF:
            yield "".join(buf), "eof"
            return
        if c in (0x0A, 0x2C):
            yield "".join(buf), "\n" if c == 0x0A else ","
            buf, count = [], 0
            continue
        if chr(c) in "0123456789-.":
            buf.append(chr(c))
        count += 1
        if count == 100:
            yield "".join(buf), ","
            buf, count = [], 0


def c_number(text, conv):
    """The leading number of a token as atoi / atof read it."""
    m = re.match(r"[-]?\d*(\.\d*)?" if conv is float else r"[-]?\d*", text)
    try:
        return conv(m.group(0))
    except ValueError:
        return conv(0)


def read_count(data):
    count = None
    for text, _ in tokens(data):
        if any(ch.isdigit() for ch in text):
            count = c_number(text, int)
    return None if count is None else min(count, MAX_SECTIONS)


def read_lines(data, conv, max_lines, unended_counts):
    """One value per line as the game's readers store them (None for a line without a digit;
    on a line with several values the last stands). A value on a last line without a line end
    counts only for the fame readers (unended_counts); the course loader stores it outside the
    section."""
    values, current = [], None
    for text, end in tokens(data):
        if any(ch.isdigit() for ch in text):
            current = c_number(text, conv)
        if end == "\n":
            values.append(current)
            current = None
            if len(values) == max_lines:
                break
        elif end == "eof":
            if unended_counts and current is not None:
                values.append(current)
            break
    return values


def read_profile(data):
    return read_lines(data, float, MAX_STEPS, unended_counts=False)


def read_fame(data):
    return read_lines(data, int, None, unended_counts=True)


class Targets:
    def __init__(self):
        self.failures = []

    def expect(self, ok, what):
        if not ok:
            self.failures.append(what)


def course_figures(profile):
    rise = sum(100.0 * g for g in profile if g > 0)
    fall = sum(-100.0 * g for g in profile if g < 0)
    return rise, fall


def check_course(t, root, race):
    """Reads one course as the game does and checks the rules every course keeps. Returns its
    sections' gradients."""
    def read(rel):
        try:
            with open(os.path.join(root, rel), "rb") as f:
                return f.read()
        except OSError:
            t.expect(False, f"{rel}: missing")
            return b""

    count = read_count(read(f"data/kukansuu/{race}/kukansuu.txt"))
    t.expect(count is not None and count >= 1, f"{race}: no section count")
    sections = []
    for n in range(1, (count or 0) + 1):
        rel = f"data/hyoukousa/{race}/{n:02d}.txt"
        data = read(rel)
        t.expect(data.endswith(b"\n"), f"{rel}: the last line has no line end")
        lines = data.decode("ascii", "replace").split("\n")[:-1]
        t.expect(all(re.fullmatch(r"-?\d+\.\d+", line) for line in lines),
                 f"{rel}: every line must hold one plain decimal number")
        profile = read_profile(data)
        t.expect(len(profile) == len(lines) and len(lines) <= MAX_STEPS,
                 f"{rel}: {len(lines)} lines, {len(profile)} steps read")
        t.expect(None not in profile, f"{rel}: a step without a value")
        profile = [g or 0.0 for g in profile]
        t.expect(max(abs(g) for g in profile) <= MAX_GRADIENT, f"{rel}: a gradient beyond 0.12")
        jumps = [abs(b - a) for a, b in zip(profile, profile[1:])]
        t.expect(max(jumps, default=0.0) <= MAX_GRADIENT_CHANGE + 1e-9,
                 f"{rel}: a change of gradient above {MAX_GRADIENT_CHANGE} between two steps")
        sections.append(profile)
    folder = os.path.join(root, "data", "hyoukousa", race)
    expected = {f"{n:02d}.txt" for n in range(1, len(sections) + 1)}
    if os.path.isdir(folder):
        extra = set(os.listdir(folder)) - expected
        t.expect(not extra, f"data/hyoukousa/{race}: files no course reads: {sorted(extra)}")
    return sections


def km(profile):
    return len(profile) / 10.0


def check_course_targets(t, race, sections):
    lengths = [km(p) for p in sections]
    total = sum(lengths)

    def near(value, target, tolerance):
        return abs(value - target) <= tolerance + 1e-9

    def steepest(profiles):
        return max((abs(g) for p in profiles for g in p), default=0.0)

    if race == "ekiden01":
        t.expect(len(sections) == 10, "ekiden01: 10 sections")
        t.expect(near(total, 217, 2), f"ekiden01: about 217 km ({total:.1f})")
        t.expect(all(18 <= x <= 24 for x in lengths), "ekiden01: every section 18-24 km")
        if len(sections) == 10:
            rise5, _ = course_figures(sections[4])
            _, fall6 = course_figures(sections[5])
            start5 = 100.0 * sum(sum(p) for p in sections[:4])
            top = start5 + 100.0 * max(sum(sections[4][:k + 1]) for k in range(len(sections[4])))
            t.expect(rise5 > COLD_HEIGHT, f"ekiden01: section 5 climbs {rise5:.0f} m")
            t.expect(top > COLD_HEIGHT, f"ekiden01: the pass lies {top:.0f} m over the start")
            t.expect(fall6 > COLD_HEIGHT, f"ekiden01: section 6 descends {fall6:.0f} m")
            flat = sections[:4] + sections[6:]
            t.expect(steepest(flat) <= 0.05, "ekiden01: the sections off the mountain roll")
    elif race == "ekiden10":
        plan = [8.0, 5.8, 8.5, 6.3, 6.3, 10.2]
        t.expect(len(sections) == 6, "ekiden10: 6 sections")
        t.expect(all(near(x, p, 0.3) for x, p in zip(lengths, plan)),
                 "ekiden10: the sections near the computer teams' placement distances")
        t.expect(near(total, 45, 1), f"ekiden10: about 45 km ({total:.1f})")
        t.expect(steepest(sections) <= 0.04, "ekiden10: a rolling course")
    elif race == "ekiden11":
        t.expect(len(sections) == 8, "ekiden11: 8 sections")
        t.expect(near(total, 107, 1.5), f"ekiden11: about 107 km ({total:.1f})")
        t.expect(all(9.5 <= x <= 14 for x in lengths[:6]), "ekiden11: sections 1-6 9.5-14 km")
        t.expect(all(17 <= x <= 20 for x in lengths[6:]), "ekiden11: sections 7-8 17-20 km")
        t.expect(steepest(sections) <= 0.04, "ekiden11: a rolling course")
    elif race in ("yosen01", "half03"):
        t.expect([len(p) for p in sections] == [211], f"{race}: one section of 211 lines")
        t.expect(steepest(sections) <= 0.02, f"{race}: nearly flat")
        rise = sum(course_figures(p)[0] for p in sections)
        t.expect(rise <= 40, f"{race}: nearly flat ({rise:.0f} m of climbing)")
    elif race == "ekidenkoukou":
        t.expect(len(sections) == 7, "ekidenkoukou: 7 sections")
        t.expect(all(near(x, p, 0.2) for x, p in zip(lengths, [10, 3, 8.1, 8.1, 3, 5, 5])),
                 "ekidenkoukou: the long-short pattern")
        t.expect(sum(len(p) for p in sections) == 422, f"ekidenkoukou: 42.2 km ({total:.1f})")
        t.expect(steepest(sections) <= 0.04, "ekidenkoukou: a rolling course")
    elif race == "ekidenima":
        t.expect(len(sections) == 6, "ekidenima: 6 sections")
        t.expect(all(near(x, 8, 0.3) for x in lengths[:4]), "ekidenima: sections 1-4 about 8 km")
        t.expect(all(near(x, 5.2, 0.3) for x in lengths[4:]),
                 "ekidenima: sections 5-6 about 5.2 km")
        t.expect(steepest(sections) <= 0.03, "ekidenima: a flat course")
    else:
        t.expect(False, f"{race}: a course without design targets")


FAME_LINES = {"ekiden01": 20, "ekiden10": 10, "ekiden11": 15, "half03": 8, "yosenkoukou": 10,
              "tikutaikai": 6, "ekidenkoukou": 58, "ekidenima": 150, "zentai5000": 100,
              "zentai1500": 100}
EXACT_LINES = {"ekidenima": False}  # its table may stop before the last place read
FAME_HEADS = {  # what the news and result screens promise
    "yosenkoukou": [100, 50, 30, 22, 19, 16, 13, 10],
    "tikutaikai": [100, 50, 30],
    "ekidenkoukou": [1000, 700, 600, 500, 400, 300, 200, 100],
    "ekidenima": [100, 70, 60, 50, 40, 30, 20, 10],
    "zentai5000": list(range(100, 0, -1)),
    "zentai1500": list(range(100, 0, -1)),
}
RELAY_SECTIONS = {"ekiden01": 10, "ekiden11": 8, "ekiden10": 6}


def check_fame(t, root):
    tables = {}
    for race, lines in FAME_LINES.items():
        rel = f"data/meisei/{race}.txt"
        try:
            with open(os.path.join(root, rel), "rb") as f:
                data = f.read()
        except OSError:
            t.expect(False, f"{rel}: missing")
            continue
        t.expect(data.endswith(b"\n"), f"{rel}: the last line has no line end")
        t.expect(re.fullmatch(rb"(\d+\n)+", data) is not None, f"{rel}: one integer a line")
        values = [v or 0 for v in read_fame(data)]
        exact = EXACT_LINES.get(race, True)
        t.expect(len(values) == lines if exact else 1 <= len(values) <= lines,
                 f"{rel}: {len(values)} lines, {lines} read by the race")
        t.expect(all(a >= b for a, b in zip(values, values[1:])) and min(values, default=0) >= 0,
                 f"{rel}: fame must not rise with the place")
        head = FAME_HEADS.get(race)
        if head:
            t.expect(values[:len(head)] == head, f"{rel}: the points the screens announce")
        tables[race] = values
    national = tables.get("ekidenkoukou", [])
    t.expect(all(10 <= v <= 50 for v in national[8:]), "ekidenkoukou: places 9+ give 50 to 10")
    if not all(r in tables for r in ("ekiden01", "ekiden11", "ekiden10", "half03")):
        return
    # The scale against the world's initial fame (see the comment on the fame tables).
    top10 = sorted((u[1] for u in UNIVERSITIES), reverse=True)[:10]
    gap = (top10[0] - top10[-1]) / 9
    win = tables["ekiden01"][0]
    prize = tables["ekiden01"][SECTION_PRIZE_LINE - 1]
    t.expect(win >= 3 * gap, f"ekiden01: a win ({win}) moves a university visibly")
    t.expect(win + 5 * prize < top10[0] - top10[-1],
             "ekiden01: a dominant win does not turn the fame order over")
    order = ["ekiden01", "ekiden11", "ekiden10", "half03"]
    wins = [tables[r][0] for r in order]
    totals = [sum(tables[r]) + RELAY_SECTIONS.get(r, 0) * tables[r][SECTION_PRIZE_LINE - 1]
              for r in order]
    t.expect(wins == sorted(wins, reverse=True) and len(set(wins)) == 4,
             "the smaller university races give less to the winner")
    t.expect(totals == sorted(totals, reverse=True) and len(set(totals)) == 4,
             "the smaller university races give less in all")


def verify_targets(root):
    t = Targets()
    report = []
    for race in COURSES:
        sections = check_course(t, root, race)
        check_course_targets(t, race, sections)
        report.append(f"{race}: {len(sections)} sections, {sum(map(len, sections)) / 10:.1f} km")
        height = 0.0
        for s, p in enumerate(sections):
            rise, fall = course_figures(p)
            top = height + 100.0 * max(sum(p[:k + 1]) for k in range(len(p)))
            height += 100.0 * sum(p)
            report.append(f"  {s + 1:2d}: {km(p):5.1f} km  rise {rise:6.1f} m  fall {fall:6.1f} m"
                          f"  top {top:+7.1f} m  end {height:+7.1f} m"
                          f"  steepest {max(map(abs, p)):.4f}")
    check_fame(t, root)
    print("\n".join(report))
    for f in t.failures:
        print(f"target missed: {f}", file=sys.stderr)
    if t.failures:
        return 1
    print("every design target holds")
    return 0


if __name__ == "__main__":
    if "--targets" in sys.argv[1:]:
        args = [a for a in sys.argv[1:] if a != "--targets"]
        root = args[args.index("--out") + 1] if "--out" in args else ASSETS
        sys.exit(verify_targets(root))
    sys.exit(run("Generate the course profiles and fame tables under assets/.", generate))
