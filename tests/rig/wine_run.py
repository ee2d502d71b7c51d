#!/usr/bin/env python3
"""Runs one Windows program under the rig and gives its exit code (ctest's runner for Wine tests).

    wine_run.py [--winver win7] [--netns] -- program.exe [args...]
    wine_run.py --prepare-only          makes the build tree's Wine prefix
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rig  # noqa: E402


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--winver", choices=rig.WINVERS)
    ap.add_argument("--netns", action="store_true", help="run inside a network namespace of its own (loopback only)")
    ap.add_argument("--prepare-only", action="store_true")
    ap.add_argument("--timeout", type=float, default=600)
    ap.add_argument("cmd", nargs="*")
    a = ap.parse_args()
    if a.prepare_only:
        rig.prepare_prefix()
        print("Wine prefix ready:", rig.PREFIX)
        return 0
    if not a.cmd:
        ap.error("no program")
    ns = rig.Netns() if a.netns else None
    try:
        with rig.WineSession(winver=a.winver, netns=ns) as w:
            r = w.run(a.cmd, timeout=a.timeout)
            sys.stdout.write(r.stdout)
            sys.stderr.write(r.stderr)
            return r.returncode
    finally:
        if ns:
            ns.close()


if __name__ == "__main__":
    sys.exit(main())
