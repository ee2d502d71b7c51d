#!/usr/bin/env python3
"""Installs what this Debian (or Ubuntu) machine lacks for the README's two commands.

    setup.py run|test

`run` is what tools/run.sh needs (CMake and MinGW-w64 for the program, Wine with its 32-bit half,
Xvfb, the screenshot's xwd and ImageMagick, the Chinese font, the zh_CN.UTF-8 locale); `test` adds
what tools/test.sh needs besides (the native compilers with clang's sanitizer runtime, GoogleTest,
Google Benchmark, xdotool, iproute2, procps). Nothing is printed and nothing runs when all is
there. Not run as root, it names the command to run as root and does nothing.
"""
import dataclasses
import os
import shlex
import shutil
import subprocess
import sys

RUN_PACKAGES = ("make", "cmake", "python3", "g++-mingw-w64-i686", "wine", "wine32:i386", "xvfb", "x11-apps",
                "imagemagick", "fonts-wqy-microhei", "locales")
TEST_PACKAGES = RUN_PACKAGES + ("g++", "gcc", "clang", "libclang-rt-14-dev", "libgtest-dev", "libgmock-dev",
                                "googletest", "libbenchmark-dev", "xdotool", "iproute2", "procps")
PACKAGES = {"run": RUN_PACKAGES, "test": TEST_PACKAGES}

# Wine takes its ANSI code page (936, as on a Chinese Windows) from this locale; without it Chinese
# texts do not cross to the Windows programs intact.
LOCALE = "zh_CN.UTF-8"
MAKE_LOCALE = ("localedef", "-i", "zh_CN", "-f", "UTF-8", LOCALE)

SETUP_SH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "setup.sh")


@dataclasses.dataclass(frozen=True)
class Machine:
    """What is there: installed packages as "name:architecture" (dpkg's own architecture names,
    "all" for the packages without one), the native and the added architectures, and the
    locales as `locale -a` lists them."""
    installed: frozenset
    native_arch: str
    foreign_archs: frozenset
    locales: frozenset


def _has_package(name, machine):
    if ":" in name:
        return name in machine.installed
    return f"{name}:{machine.native_arch}" in machine.installed or f"{name}:all" in machine.installed


def _locale_key(name):
    # "zh_CN.UTF-8" and "zh_CN.utf8" name the same locale.
    return name.lower().replace("-", "")


def missing_packages(purpose, machine):
    return [p for p in PACKAGES[purpose] if not _has_package(p, machine)]


def plan(purpose, machine):
    """The commands, in order, that give the machine what `purpose` needs; empty when all is there."""
    commands = []
    missing = missing_packages(purpose, machine)
    archs = {p.split(":", 1)[1] for p in missing if ":" in p}
    for arch in sorted(archs - set(machine.foreign_archs) - {machine.native_arch}):
        commands.append(["dpkg", "--add-architecture", arch])
    if missing:
        commands.append(["apt-get", "update"])
        commands.append(["apt-get", "install", "-y", "--no-install-recommends", *missing])
    if _locale_key(LOCALE) not in {_locale_key(x) for x in machine.locales}:
        commands.append(list(MAKE_LOCALE))
    return commands


def _lines(cmd):
    r = subprocess.run(cmd, capture_output=True, text=True, check=False)
    return [line.strip() for line in r.stdout.splitlines() if line.strip()]


def this_machine():
    """The facts of this machine, or None when it has no dpkg (not Debian or Ubuntu)."""
    if shutil.which("dpkg-query") is None or shutil.which("dpkg") is None:
        return None
    installed = set()
    for line in _lines(["dpkg-query", "-W", "-f", "${db:Status-Abbrev}\t${Package}:${Architecture}\n"]):
        status, _, package = line.partition("\t")
        if len(status) >= 2 and status[1] == "i":
            installed.add(package.strip())
    native = (_lines(["dpkg", "--print-architecture"]) or [""])[0]
    foreign = frozenset(_lines(["dpkg", "--print-foreign-architectures"]))
    locales = frozenset(_lines(["locale", "-a"])) if shutil.which("locale") else frozenset()
    return Machine(frozenset(installed), native, foreign, locales)


def main(argv, machine=None, euid=None, run=subprocess.run, out=sys.stdout, err=sys.stderr):
    if len(argv) != 1 or argv[0] not in PACKAGES:
        print("usage: setup.sh run|test", file=err)
        return 2
    purpose = argv[0]
    if machine is None:
        machine = this_machine()
    if machine is None:
        print("setup: no dpkg on this machine; install by hand what README.md's \"What a machine needs\" "
              "lists", file=err)
        return 0
    commands = plan(purpose, machine)
    if not commands:
        return 0
    what = missing_packages(purpose, machine)
    if _locale_key(LOCALE) not in {_locale_key(x) for x in machine.locales}:
        what.append(f"the {LOCALE} locale")
    if (os.geteuid() if euid is None else euid) != 0:
        print(f"This machine lacks what `tools/{purpose}.sh` needs: {', '.join(what)}.\n"
              f"Run as root (for example with sudo):\n\n    bash {shlex.quote(SETUP_SH)} {purpose}\n\n"
              "which runs:\n" + "".join(f"    {shlex.join(c)}\n" for c in commands), file=err, end="")
        return 1
    print(f"setup: installing {', '.join(what)}", file=out, flush=True)
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    for c in commands:
        if run(c, env=env).returncode != 0:
            print(f"setup: `{shlex.join(c)}` failed", file=err)
            return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
