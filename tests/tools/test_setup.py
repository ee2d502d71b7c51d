#!/usr/bin/env python3
"""tools/setup.py installs only what a machine lacks, for running or for testing, says which
command to run as root instead of starting, and is silent on a machine that has everything."""
import io
import os
import subprocess
import sys
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(SOURCE, "tools"))
import setup  # noqa: E402

LOCALE_CMD = ["localedef", "-i", "zh_CN", "-f", "UTF-8", "zh_CN.UTF-8"]


def machine(installed=(), native="amd64", foreign=(), locales=("C", "C.utf8", "POSIX")):
    return setup.Machine(frozenset(installed), native, frozenset(foreign), frozenset(locales))


def everything(purpose, native="amd64"):
    """A machine with every package of `purpose`, as dpkg names them (some are "all")."""
    names = set()
    for p in setup.PACKAGES[purpose]:
        if ":" in p:
            names.add(p)
        elif p.startswith("fonts-") or p in ("googletest", "locales"):
            names.add(f"{p}:all")
        else:
            names.add(f"{p}:{native}")
    return names


FULL_LOCALES = ("C", "POSIX", "zh_CN.utf8")


class Plan(unittest.TestCase):
    def test_a_bare_machine(self):
        run_only = {"g++", "gcc", "clang", "libclang-rt-14-dev", "libgtest-dev", "libgmock-dev", "googletest",
                    "libbenchmark-dev", "xdotool", "iproute2", "procps"}
        for purpose in ("run", "test"):
            with self.subTest(purpose=purpose):
                commands = setup.plan(purpose, machine())
                self.assertEqual(commands[0], ["dpkg", "--add-architecture", "i386"])
                self.assertEqual(commands[1], ["apt-get", "update"])
                self.assertEqual(commands[2][:4], ["apt-get", "install", "-y", "--no-install-recommends"])
                self.assertEqual(commands[3:], [LOCALE_CMD])
                installs = commands[2][4:]
                for needed in ("cmake", "make", "g++-mingw-w64-i686", "wine", "wine32:i386", "xvfb", "x11-apps",
                               "imagemagick", "fonts-wqy-microhei", "python3", "locales"):
                    self.assertIn(needed, installs)
                if purpose == "run":
                    # Running builds the program, the substitute and the driver with MinGW only.
                    self.assertEqual(run_only & set(installs), set())
                else:
                    self.assertLessEqual(run_only, set(installs))

    def test_a_machine_with_everything_needs_nothing(self):
        for purpose in ("run", "test"):
            with self.subTest(purpose=purpose):
                self.assertEqual(setup.plan(purpose, machine(everything(purpose), foreign=("i386",),
                                                             locales=FULL_LOCALES)), [])
        # What running needs is no reason to install what only the tests need, and the other way.
        self.assertEqual(setup.plan("run", machine(everything("run"), foreign=("i386",), locales=FULL_LOCALES)), [])
        self.assertNotEqual(setup.plan("test", machine(everything("run"), foreign=("i386",), locales=FULL_LOCALES)), [])

    def test_only_what_is_missing(self):
        full = everything("test")
        cases = [
            # (what differs from a full machine, the commands)
            ("wine32 missing, i386 added", dict(installed=full - {"wine32:i386"}, foreign=("i386",)),
             [["apt-get", "update"], ["apt-get", "install", "-y", "--no-install-recommends", "wine32:i386"]]),
            ("wine32 and the architecture missing", dict(installed=full - {"wine32:i386"}, foreign=()),
             [["dpkg", "--add-architecture", "i386"], ["apt-get", "update"],
              ["apt-get", "install", "-y", "--no-install-recommends", "wine32:i386"]]),
            ("only the locale", dict(installed=full, foreign=("i386",), locales=("C", "zh_CN.gb2312")),
             [LOCALE_CMD]),
            ("the locale under its other spelling", dict(installed=full, foreign=("i386",),
                                                         locales=("zh_CN.UTF-8",)), []),
            # A package of the native architecture named with it, as dpkg does for multi-arch ones.
            ("cmake of another architecture only", dict(installed=(full - {"cmake:amd64"}) | {"cmake:i386"},
                                                        foreign=("i386",)),
             [["apt-get", "update"], ["apt-get", "install", "-y", "--no-install-recommends", "cmake"]]),
            # The architecture is there but nothing of it is needed.
            ("i386 added, clang missing", dict(installed=full - {"clang:amd64", "gcc:amd64"}, foreign=("i386",)),
             [["apt-get", "update"], ["apt-get", "install", "-y", "--no-install-recommends", "gcc", "clang"]]),
        ]
        for name, facts, expected in cases:
            with self.subTest(name):
                facts.setdefault("locales", FULL_LOCALES)
                self.assertEqual(setup.plan("test", machine(**facts)), expected)

    def test_an_i386_machine_adds_no_architecture(self):
        facts = machine(everything("run", native="i386") - {"wine32:i386"}, native="i386", locales=FULL_LOCALES)
        self.assertEqual(setup.plan("run", facts),
                         [["apt-get", "update"], ["apt-get", "install", "-y", "--no-install-recommends", "wine32:i386"]])


class Main(unittest.TestCase):
    def call(self, facts, euid, purpose="run"):
        ran, out, err = [], io.StringIO(), io.StringIO()

        def run(cmd, env):
            ran.append(cmd)
            self.assertEqual(env.get("DEBIAN_FRONTEND"), "noninteractive")
            return subprocess.CompletedProcess(cmd, 0)

        status = setup.main([purpose], machine=facts, euid=euid, run=run, out=out, err=err)
        return status, ran, out.getvalue(), err.getvalue()

    def test_not_root_names_the_command_and_runs_nothing(self):
        status, ran, out, err = self.call(machine(everything("run") - {"xvfb:amd64"}, foreign=("i386",)), euid=1000)
        self.assertNotEqual(status, 0)
        self.assertEqual(ran, [])
        self.assertEqual(out, "")
        self.assertIn("xvfb", err)
        self.assertIn("the zh_CN.UTF-8 locale", err)
        self.assertIn(f"bash {setup.SETUP_SH} run", err)
        self.assertIn("apt-get install -y --no-install-recommends xvfb", err)

    def test_root_runs_the_plan_in_order(self):
        facts = machine(everything("test") - {"xdotool:amd64", "wine32:i386"})
        status, ran, out, err = self.call(facts, euid=0, purpose="test")
        self.assertEqual(status, 0, err)
        self.assertEqual(ran, [["dpkg", "--add-architecture", "i386"], ["apt-get", "update"],
                               ["apt-get", "install", "-y", "--no-install-recommends", "wine32:i386", "xdotool"],
                               LOCALE_CMD])
        self.assertIn("xdotool", out)

    def test_a_failing_step_stops_the_rest(self):
        facts = machine(everything("run") - {"wine32:i386"})
        ran = []

        def run(cmd, env):
            ran.append(cmd)
            return subprocess.CompletedProcess(cmd, 100 if cmd[0] == "apt-get" else 0)

        err = io.StringIO()
        status = setup.main(["run"], machine=facts, euid=0, run=run, out=io.StringIO(), err=err)
        self.assertNotEqual(status, 0)
        self.assertEqual(ran, [["dpkg", "--add-architecture", "i386"], ["apt-get", "update"]])
        self.assertIn("apt-get update", err.getvalue())

    def test_nothing_missing_says_nothing(self):
        for euid in (0, 1000):
            with self.subTest(euid=euid):
                status, ran, out, err = self.call(machine(everything("run"), foreign=("i386",), locales=FULL_LOCALES),
                                                  euid=euid)
                self.assertEqual((status, ran, out, err), (0, [], "", ""))


class ThisMachine(unittest.TestCase):
    """The real command on this machine, which has what the tests need (they run)."""

    def test_setup_is_silent_when_all_is_there(self):
        facts = setup.this_machine()
        if facts is None:
            self.skipTest("no dpkg here")
        for purpose in ("run", "test"):
            with self.subTest(purpose=purpose):
                if setup.plan(purpose, facts):
                    self.skipTest(f"this machine lacks {setup.missing_packages(purpose, facts)} (installed by hand?)")
                r = subprocess.run(["bash", os.path.join(SOURCE, "tools", "setup.sh"), purpose], capture_output=True,
                                   text=True, timeout=120)
                self.assertEqual((r.returncode, r.stdout, r.stderr), (0, "", ""))


if __name__ == "__main__":
    unittest.main(verbosity=2)
