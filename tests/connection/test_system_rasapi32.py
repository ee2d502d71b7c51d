#!/usr/bin/env python3
"""The dial-up API comes from the system folder only. A rasapi32.dll lying beside the program (a
Downloads folder, say) is never loaded into it: the program runs as administrator. And the build
puts no substitute beside the program in the folder a user copies to Windows."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "rig"))
import rig  # noqa: E402

SYSTEM_RASAPI32 = r"c:\windows\system32\rasapi32.dll"


class SystemRasapi32(unittest.TestCase):
    def test_a_planted_dll_beside_the_program_is_not_loaded(self):
        folder = tempfile.mkdtemp(prefix="corvane-planted-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(rig.WineSession.bin("ras_binding_probe.exe"), folder)
        # The planted one: a DLL with every export the program binds, in the program's folder.
        shutil.copy(os.path.join(rig.SUBSTITUTES, "rasapi32.dll"), folder)
        with rig.WineSession() as w:
            r = w.run([os.path.join(folder, "ras_binding_probe.exe")], timeout=120)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        self.assertEqual(r.stdout.strip().lower(), SYSTEM_RASAPI32)

    def test_the_build_puts_no_substitute_beside_the_program(self):
        self.assertTrue(os.path.exists(os.path.join(rig.WIN_BIN, "corvane.exe")))
        self.assertFalse(os.path.exists(os.path.join(rig.WIN_BIN, "rasapi32.dll")))
        self.assertTrue(os.path.exists(os.path.join(rig.SUBSTITUTES, "rasapi32.dll")))


if __name__ == "__main__":
    rig.main_unittest()
