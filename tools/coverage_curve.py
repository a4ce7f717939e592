#!/usr/bin/env python3
"""Draws the fault coverage curve of one or more fault reports.

  ckt-coverage-curve [-o FILE] [--png] [--title TEXT] [--vectors N] REPORT
                     [[--vectors N] REPORT ...]

A report is what a fault simulator built by `cktfunc -F` prints, or the
report of `cktfunc -A`: one line per fault, `GATE PIN KIND detected K` (K the
first vector, from 0, that detects it) or `GATE PIN KIND undetected`,
`untestable`, `aborted`, then summary lines. The curve shows the percentage
of the listed faults detected after the first n vectors, one point per
vector; the legend gives each report's final coverage and vector count.

The vector count of a report is taken from `--vectors N` written before it,
else from a summary line `vectors N`, else from its last detection. The
chart is drawn by gnuplot as SVG (FILE, default coverage.svg) or, with
--png, as PNG; --log draws the vector axis on a logarithmic scale, which
shows a short generated test set beside a long random one."""
import os
import re
import shutil
import subprocess
import sys
import tempfile

PROGRAM = "ckt-coverage-curve"
OUTCOMES = ("detected", "undetected", "untestable", "aborted")


class ReportError(Exception):
    pass


def read_report(path):
    """Returns (first detecting vector of each detected fault, faults listed,
    vector count from a summary line or None)."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise ReportError(f"cannot read {path}: {e.strerror}")
    firsts, listed, vectors, summary = [], 0, None, False
    for number, line in enumerate(lines, 1):
        words = line.split()
        if not words or words[0].startswith(("*", "#")):
            continue
        # A sliced fault simulation's report opens with the slice it holds.
        if listed == 0 and words[0] == "slice" and len(words) > 1 and "/" in words[1]:
            continue
        if len(words) >= 4 and words[3] in OUTCOMES:
            if summary:
                raise ReportError(f"{path}:{number}: a fault line after the summary: {line}")
            listed += 1
            if words[3] == "detected":
                if len(words) < 5 or not words[4].isdigit():
                    raise ReportError(f"{path}:{number}: 'detected' without a vector number: {line}")
                firsts.append(int(words[4]))
            continue
        if listed == 0:
            raise ReportError(f"{path}:{number}: not a fault report (expected 'GATE PIN KIND detected K'"
                              f" or 'undetected'): {line}")
        summary = True
        found = re.match(r"vectors:?\s+(\d+)\b", line.strip())
        if found:
            vectors = int(found.group(1))
    if listed == 0:
        raise ReportError(f"{path}: not a fault report: no fault lines")
    return firsts, listed, vectors


def curve_points(firsts, listed, vectors):
    """(n, percent detected after the first n vectors) for n = 1..vectors."""
    counts = [0] * (vectors + 1)
    for k in firsts:
        if k < vectors:
            counts[k + 1] += 1
    points, detected = [], 0
    for n in range(1, vectors + 1):
        detected += counts[n]
        points.append((n, 100.0 * detected / listed))
    return points


def gnuplot_text(text):
    return text.replace("\\", "\\\\").replace('"', '\\"')


USAGE = f"usage: {PROGRAM} [-o FILE] [--png] [--log] [--title TEXT] [--vectors N] REPORT [[--vectors N] REPORT ...]"


class Options:
    output = None
    png = False
    log = False  # a logarithmic vector axis, for sets of very different sizes
    title = "Fault coverage"


def usage_error(message):
    print(f"{PROGRAM}: {message}\n{USAGE}", file=sys.stderr)
    sys.exit(2)


def parse_arguments(argv):
    """Options, and (report, vector count or None) in order: --vectors
    counts the report written after it."""
    options, pairs, pending, i = Options(), [], None, 0
    while i < len(argv):
        word = argv[i]
        if word in ("-h", "--help"):
            print(__doc__)
            sys.exit(0)
        if word == "--version":
            print(f"{PROGRAM} (cktcompiler) 1.0.0")
            sys.exit(0)
        if word == "--png":
            options.png = True
        elif word == "--log":
            options.log = True
        elif word in ("-o", "--output", "--title", "--vectors"):
            if i + 1 >= len(argv):
                usage_error(f"{word} needs a value")
            value = argv[i + 1]
            i += 1
            if word == "--title":
                options.title = value
            elif word == "--vectors":
                if not value.isdigit() or int(value) < 1:
                    usage_error(f"--vectors takes a whole number from 1, not {value!r}")
                pending = int(value)
            else:
                options.output = value
        elif word.startswith("-") and word != "-":
            usage_error(f"unknown option {word}")
        else:
            pairs.append((word, pending))
            pending = None
        i += 1
    if not pairs:
        usage_error("no report given")
    if pending is not None:
        usage_error("--vectors must stand before the report it counts")
    return options, pairs


def main(argv):
    options, pairs = parse_arguments(argv)
    gnuplot = shutil.which("gnuplot")
    if not gnuplot:
        print(f"{PROGRAM}: gnuplot is not installed (Debian package gnuplot-nox)", file=sys.stderr)
        return 1
    output = options.output or ("coverage.png" if options.png else "coverage.svg")
    curves = []
    try:
        for path, count in pairs:
            firsts, listed, summary_count = read_report(path)
            vectors = count or summary_count or (max(firsts) + 1 if firsts else 1)
            points = curve_points(firsts, listed, vectors)
            final = sum(1 for k in firsts if k < vectors)
            label = (f"{os.path.basename(path)}: {100.0 * final / listed:.1f}% of {listed} faults, "
                     f"{vectors} vector{'s' if vectors != 1 else ''}")
            curves.append((label, points))
    except ReportError as e:
        print(f"{PROGRAM}: {e}", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory() as work:
        plots = []
        for k, (label, points) in enumerate(curves):
            data = os.path.join(work, f"curve{k}.dat")
            with open(data, "w") as f:
                f.writelines(f"{n} {p:.4f}\n" for n, p in points)
            plots.append(f'"{gnuplot_text(data)}" using 1:2 with lines linewidth 2 title "{gnuplot_text(label)}"')
        terminal = "pngcairo size 900,540" if options.png else "svg size 900,540 dynamic"
        script = "\n".join([
            f"set terminal {terminal} font 'sans,11'",
            f'set output "{gnuplot_text(output)}"',
            f'set title "{gnuplot_text(options.title)}"',
            'set xlabel "vectors applied"',
            'set ylabel "faults detected (% of listed)"',
            "set yrange [0:100]",
            "set logscale x\nset xrange [1:*]" if options.log else "set xrange [0:*]",
            "set grid",
            "set key bottom right",
            "plot " + ", ".join(plots),
            "",
        ])
        run = subprocess.run([gnuplot], input=script, text=True, capture_output=True)
        if run.returncode != 0:
            print(f"{PROGRAM}: gnuplot failed: {run.stderr.strip()}", file=sys.stderr)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
