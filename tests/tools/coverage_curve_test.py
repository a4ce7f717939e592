#!/usr/bin/env python3
"""The coverage-curve program: the curve's values, the SVG it draws with
gnuplot, and the refusals of files that are not fault reports."""
import importlib.util
import os
import re
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "coverage_curve.py")
loader = importlib.util.spec_from_file_location("coverage_curve", TOOL)
curve = importlib.util.module_from_spec(loader)
loader.loader.exec_module(curve)
SVG = "{http://www.w3.org/2000/svg}"

# A fault simulator's report: 5 faults, found at vectors 0, 2 and 2.
SIMULATOR_REPORT = """_G000001 i1 SA0 detected 0
_G000001 i1 SA1 detected 2
_G000001 o1 SA0 undetected
_G000002 i1 SA0 detected 2
_G000002 o1 SA1 undetected
coverage 3/5 60.0%
"""
# A test generator's report: net names after the outcome, summary lines.
GENERATOR_REPORT = """_G000001 i1 SA0 detected 1 a
_G000001 o1 SA1 untestable y
_G000002 i2 SA1 detected 0 b
faults listed 3
vectors 2
"""


def run(*args, cwd):
    return subprocess.run([sys.executable, TOOL, *args], cwd=cwd, capture_output=True, text=True)


class CoverageCurve(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.work = self.dir.name

    def tearDown(self):
        self.dir.cleanup()

    def write(self, name, text):
        with open(os.path.join(self.work, name), "w") as f:
            f.write(text)
        return name

    def test_points_count_detections_before_each_vector(self):
        cases = [
            ([0, 2, 2], 5, 4, [(1, 20.0), (2, 20.0), (3, 60.0), (4, 60.0)]),
            ([], 2, 2, [(1, 0.0), (2, 0.0)]),
            ([0, 1], 2, 1, [(1, 50.0)]),  # a detection past the vectors shown
        ]
        for firsts, listed, vectors, points in cases:
            self.assertEqual(curve.curve_points(firsts, listed, vectors), points)

    def test_svg_holds_one_curve_per_report_with_a_point_per_vector(self):
        self.write("sim.rep", SIMULATOR_REPORT)
        self.write("gen.rep", GENERATOR_REPORT)
        result = run("-o", "out.svg", "--log", "--vectors", "40", "sim.rep", "gen.rep", cwd=self.work)
        self.assertEqual(result.returncode, 0, result.stderr)
        tree = ET.parse(os.path.join(self.work, "out.svg"))
        plots = [g for g in tree.iter(SVG + "g") if re.fullmatch(r"gnuplot_plot_\d+", g.get("id", ""))]
        self.assertEqual([g.find(SVG + "title").text for g in plots],
                         ["sim.rep: 60.0% of 5 faults, 40 vectors", "gen.rep: 66.7% of 3 faults, 2 vectors"])
        for g, vectors in zip(plots, (40, 2)):
            path = " ".join(p.get("d") for p in g.iter(SVG + "path"))
            # The legend's sample line adds two points.
            self.assertEqual(len(re.findall(r"[\d.]+,[\d.]+", path)), vectors + 2)

    def test_a_slice_report_is_a_fault_report(self):
        self.write("slice.rep", "slice 1/2 of 10 faults, 40 vectors\n" + SIMULATOR_REPORT)
        result = run("-o", "out.svg", "slice.rep", cwd=self.work)
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_png_on_request(self):
        self.write("sim.rep", SIMULATOR_REPORT)
        result = run("--png", "-o", "out.png", "sim.rep", cwd=self.work)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(os.path.join(self.work, "out.png"), "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

    def test_files_that_are_not_fault_reports_are_refused(self):
        cases = [
            ("vectors.out", "0a,1\n03,0\n", "not a fault report"),
            ("empty.rep", "", "no fault lines"),
            ("late.rep", "coverage 0/0 0.0%\n_G1 i1 SA0 detected 0\n", "not a fault report"),
            ("mixed.rep", "_G1 i1 SA0 detected 0\ncoverage 1/1 100.0%\n_G1 i1 SA1 detected 0\n",
             "a fault line after the summary"),
            ("nonumber.rep", "_G1 i1 SA0 detected\n", "without a vector number"),
        ]
        for name, text, message in cases:
            self.write(name, text)
            result = run("-o", "out.svg", name, cwd=self.work)
            self.assertEqual(result.returncode, 1, name)
            self.assertIn(message, result.stderr, name)
            self.assertIn(name, result.stderr, name)
        result = run("-o", "out.svg", "missing.rep", cwd=self.work)
        self.assertEqual(result.returncode, 1)
        self.assertIn("cannot read missing.rep", result.stderr)

    def test_usage_errors(self):
        self.write("sim.rep", SIMULATOR_REPORT)
        for args in ([], ["--vectors", "0", "sim.rep"], ["--bogus", "sim.rep"], ["sim.rep", "--vectors", "3"]):
            result = run(*args, cwd=self.work)
            self.assertEqual(result.returncode, 2, args)
            self.assertIn("usage:", result.stderr, args)
        self.assertEqual(run("--help", cwd=self.work).returncode, 0)


if __name__ == "__main__":
    unittest.main()
