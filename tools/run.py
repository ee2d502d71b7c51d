#!/usr/bin/env python3
"""Runs the built program under Wine on the embedded defaults.

    run.py BIN_DIR [--screenshot out.png]

The embedded defaults: a configuration beside the program that points every endpoint of the
service at the local stand-in (substitutes/service, on 127.0.0.5, ports 80, 443 and 99), and the
substitute dial-up service (the build's substitutes/rasapi32.dll, which the rig puts into the Wine
prefix's system folder), which dials in a few seconds and stays up. It uses the X display in $DISPLAY, or an Xvfb of its own when there is none, and ends
when the program ends.
"""
import argparse
import os
import signal
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE, "tests", "rig"))

ADDRESS = "127.0.0.5"

DEMO_INI = f"""; Written by tools/run.py: every endpoint on the local stand-in of the service.
[service]
ACCOUNT_SERVER = {ADDRESS}
BACKUP_SERVER = {ADDRESS}
WEB_SITE = {ADDRESS}
PORT_CHECK_SITE = {ADDRESS}

[accounts]
FREE_USER = mowl
FREE_PASSWORD = demo
SUBSTITUTE_USER = demo
SUBSTITUTE_PASSWORD = demo
PASSWORD_PREFIX = cv-

[BUILTIN_SERVERS]
UNICOM1 = 127.0.0.11
UNICOM2 = 127.0.0.12
TELECOM1 = 127.0.0.21
TELECOM2 = 127.0.0.22

[PROBE_SITES]
SITE1 = localhost, 127.0.0.31
SITE2 = localhost, 127.0.0.32
SITE3 = localhost, 127.0.0.33
SITE4 = localhost, 127.0.0.34
"""


PORTS = (80, 443, 99)


def failure_text(stderr, address=ADDRESS, ports=PORTS):
    """What the stand-in's error output says went wrong when it did not start, in one line."""
    lines = [line.strip() for line in stderr.splitlines() if line.strip()]
    last = lines[-1] if lines else "it ended without a word"
    where = f"{address} ports {', '.join(str(p) for p in ports)}"
    if "Errno 98" in last or "Address already in use" in last:
        hint = f"a port is in use on {where} (an earlier run still going, or another server?)"
    elif "Errno 13" in last or "Permission denied" in last:
        hint = f"no right to listen on {where} (ports below 1024 need root)"
    elif "Errno 99" in last or "Cannot assign requested address" in last:
        hint = f"{address} is no address of this machine"
    else:
        hint = None
    return f"the stand-in of the service did not start: {last}" + (f"; {hint}" if hint else "")


def start_service(address=ADDRESS, ports=PORTS):
    """Starts the stand-in; gives (process, None) once it listens, or (None, what failed)."""
    errors = tempfile.TemporaryFile(mode="w+")
    service = subprocess.Popen([sys.executable, os.path.join(SOURCE, "substitutes", "service", "standin.py"),
                                "--address", address, "--ports", ",".join(str(p) for p in ports),
                                "--script", os.path.join(SOURCE, "substitutes", "service", "demo.json"),
                                "--parent-pid", str(os.getpid())], stdout=subprocess.PIPE, stderr=errors,
                               text=True)
    line = service.stdout.readline()
    if line.startswith("ready"):
        return service, None
    service.wait(10)
    errors.seek(0)
    return None, failure_text(errors.read(), address, ports)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("bin")
    ap.add_argument("--screenshot", help="save a picture of the first window and go on")
    a = ap.parse_args()
    # A stop by signal ends the program, Wine and the stand-in in order, as Ctrl+C does.
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    bin_dir = os.path.abspath(a.bin)
    os.environ.setdefault("WINEPREFIX", os.path.join(os.path.dirname(bin_dir), "wineprefix"))
    os.environ["CORVANE_WIN_BIN"] = bin_dir
    import rig

    with open(os.path.join(bin_dir, "corvane.ini"), "w", encoding="utf-8-sig") as f:
        f.write(DEMO_INI)
    service, failure = start_service()
    if service is None:
        print(failure, file=sys.stderr)
        return 1
    try:
        display = os.environ.get("DISPLAY", "").lstrip(":") or None
        with rig.WineSession(display=display, cwd=bin_dir) as w:
            p = w.spawn([os.path.join(bin_dir, "corvane.exe")])
            w.wait_window("Corvane", 60)
            if a.screenshot:
                w.screenshot("Corvane", a.screenshot)
                print("screenshot:", a.screenshot)
            if display is None:
                print(f"the client runs on display :{w.display}; it ends with the program (or Ctrl+C)")
            try:
                p.wait()
            except KeyboardInterrupt:
                return 130
            return p.returncode
    finally:
        service.terminate()
        service.wait(10)


if __name__ == "__main__":
    sys.exit(main())
