#!/usr/bin/env python3
"""The program starts under Wine, shows its login window, and ends cleanly when the user leaves by
the window's exit button.

The program runs from a folder of its own whose corvane.ini points every endpoint of the service at
the local stand-in on a loopback address of this run, so nothing leaves the machine."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import rig  # noqa: E402

sys.path.insert(0, os.path.join(rig.SOURCE, "substitutes", "service"))
import standin  # noqa: E402

CAPTION = "Corvane"  # the login window's
EXIT_BUTTON = 1106  # login/login_ids.h: kForm1Image6


class Smoke(unittest.TestCase):
    def test_starts_shows_window_and_ends_cleanly(self):
        address = rig.loopback_address(2)
        folder = tempfile.mkdtemp(prefix="corvane-smoke-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(rig.WineSession.bin("corvane.exe"), folder)
        with open(os.path.join(folder, "corvane.ini"), "w", encoding="utf-8-sig") as f:
            f.write(f"[service]\nACCOUNT_SERVER = {address}\nBACKUP_SERVER = {address}\n"
                    f"WEB_SITE = {address}\nPORT_CHECK_SITE = {address}\n")
        with standin.StandIn(address), rig.WineSession() as w:
            # A stored line: no first-run notice covers the window.
            w.run(["reg", "add", r"HKLM\SOFTWARE\QVLX", "/v", "userline", "/t", "REG_DWORD", "/d", "0", "/f"],
                  check=True)
            p = w.spawn([os.path.join(folder, "corvane.exe")], cwd=folder)
            win = w.wait_window(CAPTION, timeout=60)
            shot = w.screenshot(win, os.path.join(rig.BUILD, "smoke.png"))
            self.assertGreater(w.colours(shot), 1, "the window's screenshot is blank")
            w.click(win, EXIT_BUTTON)
            rig.poll(lambda: p.poll() is not None, 30, "the program to end")
            self.assertEqual(p.returncode, 0)


if __name__ == "__main__":
    rig.main_unittest()
