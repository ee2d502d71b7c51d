#!/usr/bin/env python3
"""The program starts under Wine, shows its window, and ends cleanly when the window is closed."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rig  # noqa: E402


class Smoke(unittest.TestCase):
    def test_starts_shows_window_and_ends_cleanly(self):
        with rig.WineSession() as w:
            p = w.spawn([w.bin("corvane.exe")])
            w.wait_window("Corvane", timeout=60)
            shot = w.screenshot("Corvane", os.path.join(rig.BUILD, "smoke.png"))
            self.assertGreater(w.colours(shot), 1, "the window's screenshot is blank")
            w.driver("close", "Corvane")
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")
            self.assertEqual(p.returncode, 0)


if __name__ == "__main__":
    rig.main_unittest()
