"""Shared helpers of the asset generators: a small deterministic random source and the
write/compare step every generator runs (write into assets/, or --check that assets/ holds
exactly what the generator makes)."""

import argparse
import os
import sys

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(REPO_ROOT, "assets")


class Rng:
    """splitmix64: the same sequence on every machine and Python version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFFFFFFFFFF

    def next64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & 0xFFFFFFFFFFFFFFFF
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & 0xFFFFFFFFFFFFFFFF
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & 0xFFFFFFFFFFFFFFFF
        return z ^ (z >> 31)

    def below(self, n):
        """Uniform integer 0..n-1."""
        return self.next64() % n

    def between(self, lo, hi):
        """Uniform integer lo..hi inclusive."""
        return lo + self.below(hi - lo + 1)

    def unit(self):
        """Uniform float in [0, 1)."""
        return (self.next64() >> 11) / float(1 << 53)


def write_files(files, root):
    for rel, data in sorted(files.items()):
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def compare_files(files, root):
    """Paths (relative) whose content under root differs from what was generated."""
    bad = []
    for rel, data in sorted(files.items()):
        path = os.path.join(root, rel)
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        except OSError:
            pass
        bad.append(rel)
    return bad


def run(description, generate):
    """Command line of a generator: writes assets/ (or --out DIR), or with --check compares."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--out", default=ASSETS, help="folder to write into (default: assets/)")
    parser.add_argument("--check", action="store_true",
                        help="compare what would be written with the files under --out, byte for byte")
    args = parser.parse_args()
    files = generate()
    if not args.check:
        write_files(files, args.out)
        print(f"wrote {len(files)} files under {args.out}")
        return 0
    bad = compare_files(files, args.out)
    if bad:
        for rel in bad:
            print(f"differs or missing: {rel}", file=sys.stderr)
        print(f"{len(bad)} of {len(files)} files do not match; run {sys.argv[0]} to regenerate",
              file=sys.stderr)
        return 1
    print(f"all {len(files)} files match")
    return 0
