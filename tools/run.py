#!/usr/bin/env python3
"""Runs the built program under Wine on the embedded defaults.

    run.py BIN_DIR [--screenshot out.png]

It uses the X display in $DISPLAY, or an Xvfb of its own when there is none, and ends when the
program ends.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "rig"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--screenshot", help="save a picture of the first window and go on")
    a = ap.parse_args()
    bin_dir = os.path.abspath(a.bin)
    os.environ.setdefault("WINEPREFIX", os.path.join(os.path.dirname(bin_dir), "wineprefix"))
    os.environ["CORVANE_WIN_BIN"] = bin_dir
    import rig
    display = os.environ.get("DISPLAY", "").lstrip(":") or None
    with rig.WineSession(display=display, cwd=bin_dir) as w:
        p = w.spawn([os.path.join(bin_dir, "corvane.exe")])
        w.wait_window("Corvane", 60)
        if a.screenshot:
            w.screenshot("Corvane", a.screenshot)
            print("screenshot:", a.screenshot)
        if display is None:
            print(f"the client runs on display :{w.display}; it ends with the program (or Ctrl+C)")
        p.wait()
        return p.returncode


if __name__ == "__main__":
    sys.exit(main())
