#!/usr/bin/env python3
"""bench/chart.py on a small fixed run (run.json beside this file): the figures it
charts, written out here, and the chart it draws."""

import io
import os
import runpy
import subprocess
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "bench", "chart.py")
RUN = os.path.join(HERE, "run.json")

# The script's functions, loaded from its file (bench/ is no package).
chart = types.SimpleNamespace(**runpy.run_path(SCRIPT))


def load_run():
    with open(RUN) as f:
        return chart.load(f.read())


class Figures(unittest.TestCase):
    def test_every_known_case_with_mpix_is_charted_under_its_effect_and_format(self):
        skipped = []
        table = chart.rows(load_run(), skipped)
        self.assertEqual(table, {
            ("BltAlphaConst", "565", "1920x1080", "Vellix2 plain"): 300.0,
            ("BltAlphaConst", "565", "1920x1080", "Vellix2 AVX2"): 3000.0,
            ("BltAlphaConst", "565 keyed", "1920x1080", "Vellix2 SSE2"): 2500.0,
            ("BltAlphaConst", "565", "1920x1080", "pixman"): 320.0,
            ("BltAlphaConst", "565 keyed", "1920x1080", "SDL2"): 90.0,
            ("BltAlphaConst", "565", "256x256", "SDL2"): 2000.0,
            ("BltAlphaColor", "32", "256x256", "Vellix2 call"): 3600.0,
            ("BltAlphaColor", "32", "256x256", "pixman"): 1150.0,
            ("BumpBlt", "565", "1920x1080", "Vellix2 AVX2"): 4000.0,
            ("BltRotate", "32", "1920x1080", "SDL2_gfx"): 220.0,
            ("memcpy", "32-bit", "1920x1080", "memcpy"): 2000.0,
            # Repetitions: the median aggregate; two runs of one name: their mean.
            ("ShadowBlt", "32", "256x256", "Vellix2 SSE2"): 1100.0,
            ("BltRotate", "565", "1920x1080", "Vellix2 plain"): 1300.0,
        })
        # The failed case, those without Mpix/s and the unknown name are left out.
        for name in ("BM_Bump/layout:16/variant:3/w:1920/h:1080/real_time",
                     "Sprites/565/16/vellix2/real_time", "BM_AALine32/real_time",
                     "BM_SomethingNew/32/256x256/real_time"):
            self.assertIn(name, skipped)

    def test_the_report_is_found_among_other_text(self):
        with open(RUN) as f:
            text = "Run on (15 X 2445 MHz CPU s)\n" + f.read() + "\nRatio  measured goal\n"
        self.assertEqual(chart.rows(chart.load(text)), chart.rows(load_run()))
        with self.assertRaises(ValueError):
            chart.load("no report here")
        with self.assertRaises(ValueError):
            chart.load('{"context": {}}')


class Drawing(unittest.TestCase):
    def run_script(self, *args):
        return subprocess.run([sys.executable, SCRIPT] + list(args), capture_output=True,
                              text=True)

    def test_svg_and_png_charts_show_every_series_and_group(self):
        with tempfile.TemporaryDirectory() as out:
            svg = os.path.join(out, "chart.svg")
            done = self.run_script(RUN, "-o", svg, "--processor", "Test CPU, one core")
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertIn("left out 4 cases", done.stderr)
            with open(svg) as f:
                text = f.read()
            self.assertTrue(text.lstrip().startswith("<?xml"))
            for label in ("Vellix2 plain", "Vellix2 SSE2", "Vellix2 AVX2", "Vellix2 call",
                          "pixman", "SDL2", "SDL2_gfx", "memcpy", "BltAlphaConst 565 keyed",
                          "BumpBlt 565", "ShadowBlt 32", "Test CPU, one core", "2027-01-02",
                          "memory-bound", "in cache"):
                self.assertIn(label, text)
            png = os.path.join(out, "chart.png")
            self.assertEqual(self.run_script(RUN, "-o", png).returncode, 0)
            with open(png, "rb") as f:
                self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")

    def test_bad_input_is_refused_with_status_2(self):
        with tempfile.TemporaryDirectory() as out:
            text = os.path.join(out, "notes.txt")
            with open(text, "w") as f:
                f.write("no benchmarks\n")
            done = self.run_script(text, "-o", os.path.join(out, "chart.svg"))
            self.assertEqual(done.returncode, 2)
            self.assertIn("no JSON object", done.stderr)
            self.assertFalse(os.path.exists(os.path.join(out, "chart.svg")))


if __name__ == "__main__":
    unittest.main()
