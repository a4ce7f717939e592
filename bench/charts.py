#!/usr/bin/env python3
"""Draws SVG charts of the main tables of the benchmarks page with gnuplot.

  bench/charts.py [PAGE [FOLDER]]

PAGE is docs/benchmarks.md and FOLDER docs/charts by default. Charts, each
written only when the page holds its table:
  iscas85-random.svg, iscas85-low.svg  vectors per CPU second of every
      simulator per ISCAS-85 circuit (log scale), from the tables under
      "### Random vectors" and "### Low-activity vectors"
  build-scale.svg  total build CPU seconds (our compiler and the C compile)
      against gates, log-log, one line per shape and program, from the
      table under "## Build time at scale"
  compiler-scale.svg  our compiler's CPU seconds against gates, log-log,
      from the table under "### Our compiler alone: flat, hierarchical"
  test-sets.svg  generated test-set size against the best published one
      per circuit, from a table under a heading that starts with "## Test
      generation" with columns "circuit", "vectors" and "published"
"""
import os
import shutil
import subprocess
import sys
import tempfile


def tables_under(lines, heading):
    """The first markdown table after the line starting with `heading`:
    (column names, rows of cells), or None."""
    start = next((i for i, line in enumerate(lines) if line.startswith(heading)), None)
    if start is None:
        return None
    rows = []
    for line in lines[start + 1:]:
        if line.startswith("#") and rows:
            break
        if line.startswith("|"):
            rows.append([cell.strip() for cell in line.strip().strip("|").split("|")])
        elif rows:
            break
    if len(rows) < 3:
        return None
    return rows[0], [r for r in rows[2:] if len(r) == len(rows[0])]


def number(cell):
    try:
        return float(cell.replace(" ", ""))
    except ValueError:
        return None


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def draw(gnuplot, work, output, settings, series):
    """series: (title, [(x or label, y)], style); x may be a label for
    category axes. Writes one data file per series."""
    plots = []
    for k, (title, points, using) in enumerate(series):
        data = os.path.join(work, f"{os.path.basename(output)}.{k}.dat")
        with open(data, "w") as f:
            for x, y in points:
                f.write(f"{quoted(str(x))} {y}\n" if isinstance(x, str) else f"{x} {y}\n")
        plots.append(f"{quoted(data)} using {using} title {quoted(title)}")
    script = "\n".join(["set terminal svg size 900,520 dynamic enhanced font 'sans,11'", f"set output {quoted(output)}",
                        *settings, "set grid", "plot " + ", ".join(plots), ""])
    run = subprocess.run([gnuplot], input=script, text=True, capture_output=True)
    if run.returncode != 0:
        raise RuntimeError(f"gnuplot failed on {output}: {run.stderr.strip()}")
    print(f"charts: wrote {output}", file=sys.stderr)


def simulator_chart(gnuplot, work, table, output, title):
    columns, rows = table
    simulators = [c for c in columns[2:] if "/" not in c]
    series = []
    for name in simulators:
        col = columns.index(name)
        points = [(r[0], number(r[col])) for r in rows if number(r[col])]
        series.append((name, points, "2:xtic(1) with linespoints linewidth 2"))
    draw(gnuplot, work, output,
         [f"set title {quoted(title)}", "set logscale y", 'set ylabel "vectors per CPU second"',
          'set xlabel "circuit (by size)"', "set key outside right", "set format y '%.0e'"], series)


def scale_chart(gnuplot, work, table, output, title, cpu_column):
    columns, rows = table
    col = columns.index(cpu_column)
    groups = {}
    for r in rows:
        value = number(r[col])
        if value:
            groups.setdefault(f"{r[2]}, {r[0]}", []).append((number(r[1]), value))
    series = [(name, pts, "1:2 with linespoints linewidth 2") for name, pts in groups.items()]
    draw(gnuplot, work, output,
         [f"set title {quoted(title)}", "set logscale xy", 'set xlabel "gates"', 'set ylabel "CPU seconds"',
          "set key top left", "set format x '%.0e'"], series)


def test_set_chart(gnuplot, work, table, output):
    columns, rows = table
    have = columns.index("vectors")
    best = columns.index("published")
    rows = [r for r in rows if number(r[have]) is not None and number(r[best]) is not None]
    ours = [(r[0], number(r[have])) for r in rows]
    published = [(r[0], number(r[best])) for r in rows]
    draw(gnuplot, work, output,
         ['set title "Test-set size: generated against the best published compact sets"', "set style data histogram",
          "set style histogram clustered gap 1", "set style fill solid 0.7 border -1", 'set ylabel "vectors"',
          "set logscale y", "set key top left", "set xtics nomirror"],
         [("generated (cktfunc -A)", ours, "2:xtic(1)"), ("best published", published, "2:xtic(1)")])


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    page = argv[0] if argv else os.path.join(root, "docs", "benchmarks.md")
    folder = argv[1] if len(argv) > 1 else os.path.join(root, "docs", "charts")
    gnuplot = shutil.which("gnuplot")
    if not gnuplot:
        print("charts: gnuplot is not installed (Debian package gnuplot-nox)", file=sys.stderr)
        return 1
    with open(page, encoding="utf-8") as f:
        lines = f.read().splitlines()
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for heading, name, title in (("### Random vectors", "iscas85-random.svg", "ISCAS-85, random vectors"),
                                     ("### Low-activity vectors", "iscas85-low.svg",
                                      "ISCAS-85, one input changes per vector")):
            table = tables_under(lines, heading)
            if table:
                simulator_chart(gnuplot, work, table, os.path.join(folder, name), title)
        table = tables_under(lines, "## Build time at scale")
        if table:
            scale_chart(gnuplot, work, table, os.path.join(folder, "build-scale.svg"),
                        "Whole build (our compiler and the C compile)", "total CPU s")
        table = tables_under(lines, "### Our compiler alone: flat, hierarchical")
        if table:
            scale_chart(gnuplot, work, table, os.path.join(folder, "compiler-scale.svg"),
                        "Our compiler alone", "CPU s")
        table = tables_under(lines, "## Test generation")
        if table and {"circuit", "vectors", "published"} <= set(table[0]):
            test_set_chart(gnuplot, work, table, os.path.join(folder, "test-sets.svg"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
