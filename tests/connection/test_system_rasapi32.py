#!/usr/bin/env python3
"""The dial-up API, and every DLL the program binds at run time, come from the system folder only.
A DLL of one of those names lying beside the program (in a Downloads folder, say) is never loaded
into it: the program runs as administrator. Nor is one that a system DLL asks for by its bare name
once the program has started. And the build puts no substitute beside the program in
the folder a user copies to Windows."""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "rig"))
import rig  # noqa: E402

SYSTEM = "c:\\windows\\system32\\"
# The DLLs the program loads itself, after its start: the probe makes one call through each.
BOUND = ("rasapi32.dll", "iphlpapi.dll", "crypt32.dll", "oleaut32.dll", "wsock32.dll", "wininet.dll")
# A system DLL that the probe does not load by itself, asked for by its bare name as a system DLL
# asks for one of its own: here the common controls' theme DLL.
BARE = "uxtheme.dll"


class SystemRasapi32(unittest.TestCase):
    def run_probe(self, *args):
        folder = tempfile.mkdtemp(prefix="corvane-planted-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(rig.WineSession.bin("ras_binding_probe.exe"), folder)
        # The planted ones: rasapi32.dll with every export the program binds, and a DLL under each
        # other name (Wine, like Windows, takes a file beside the program before its own).
        for name in BOUND + (BARE,):
            shutil.copy(os.path.join(rig.SUBSTITUTES, "rasapi32.dll"), os.path.join(folder, name))
        with rig.WineSession() as w:
            r = w.run([os.path.join(folder, "ras_binding_probe.exe"), *args], timeout=120)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)
        return dict(line.rsplit(" ", 1) for line in r.stdout.strip().splitlines())

    def test_planted_dlls_beside_the_program_are_not_loaded(self):
        loaded = self.run_probe(BARE)
        self.assertEqual({name: loaded.get(name, "").lower() for name in BOUND + ("bare " + BARE,)},
                         {name: SYSTEM + name.split(" ")[-1] for name in BOUND + ("bare " + BARE,)})

    def test_without_the_limit_a_bare_name_is_taken_from_beside_the_program(self):
        # What the limit at the program's start guards against, seen where Windows (and Wine) has
        # no limit: the planted file.
        loaded = self.run_probe("--unlimited", BARE)
        self.assertNotEqual(loaded.get("bare " + BARE, "").lower(), SYSTEM + BARE)
        self.assertTrue(loaded.get("bare " + BARE, "").lower().endswith("\\" + BARE), loaded)

    def test_the_build_puts_no_substitute_beside_the_program(self):
        self.assertTrue(os.path.exists(os.path.join(rig.WIN_BIN, "corvane.exe")))
        self.assertFalse(os.path.exists(os.path.join(rig.WIN_BIN, "rasapi32.dll")))
        self.assertTrue(os.path.exists(os.path.join(rig.SUBSTITUTES, "rasapi32.dll")))


if __name__ == "__main__":
    rig.main_unittest()
