"""The tunnel lookup on Wine's own WMI and adapter list, inside a network namespace of this test's
own where a veth interface carries the tunnel address 172.24.x.x.

The dial-up service is the substitute beside the program; its scenario names the tunnel address,
which reaches the lookup through the connection's PPP projection. Wine reports the version
that picks the way of looking: Windows 7 (code 3) the WMI query for 172.24 routes, XP (code 1) the
WMI query for default routes, Windows 2000 (code 0) the walk of the adapter list.

Exit code 77 (ctest: skipped) when no namespace can be made here.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.environ["CORVANE_SOURCE"] + "/tests/rig")
import rig  # noqa: E402

SKIPPED = 77
TUNNEL_IP = "172.24.37.5"
OTHER_TUNNEL_IP = "172.24.37.6"  # on no interface
LAN_ADDR = "10.77.0.2/24"
START_INDEX = 4242  # what lngTunnelIfIndex holds before the lookup


def if_index(ns, name):
    out = subprocess.run(["ip", "-n", ns.name, "-o", "link", "show", name], capture_output=True, text=True,
                         check=True).stdout
    return int(out.split(":", 1)[0])


def probe(w, scenario_dir, tunnel_ip, *args):
    scenario = os.path.join(scenario_dir, "scenario.txt")
    with open(scenario, "w") as f:
        f.write(f"step_delay 0\ntunnel_ip {tunnel_ip}\n")
    log = os.path.join(scenario_dir, "ras.log")
    if os.path.exists(log):
        os.remove(log)
    r = w.run([w.bin("routes_lookup_probe.exe"), *args], timeout=300,
              env={"CORVANE_RAS_SCENARIO": "Z:" + scenario, "CORVANE_RAS_LOG": "Z:" + log})
    values = dict(line.split("=", 1) for line in r.stdout.splitlines() if "=" in line)
    ras_log = open(log).read() if os.path.exists(log) else ""
    return r, values, ras_log


class Checks:
    def __init__(self):
        self.failures = []

    def expect(self, name, r, values, **expected):
        got = {k: values.get(k) for k in expected}
        want = {k: str(v) for k, v in expected.items()}
        ok = r.returncode == 0 and got == want
        print(f"{name}: {'ok' if ok else 'FAILED'} {got}")
        if not ok:
            self.failures.append(name)
            print(f"  expected {want}, exit {r.returncode}")
            sys.stdout.write(r.stdout[-2000:])
            sys.stdout.write(r.stderr[-2000:])


def run_stage(ns, winvers_and_cases, scenario_dir, checks):
    w = rig.WineSession(netns=ns)
    with w:
        for winver, cases in winvers_and_cases:
            w.set_winver(winver)
            for case in cases:
                case(w, scenario_dir, checks)
        w.set_winver("win7")


def main():
    try:
        ns = rig.Netns()
    except (subprocess.CalledProcessError, OSError) as exc:
        print(f"SKIPPED: no network namespace can be made here ({exc}); the tunnel lookup under Wine was not tested")
        return SKIPPED
    peer = None
    checks = Checks()
    try:
        try:
            peer = rig.Netns(ns.name.replace("cvn", "cvp", 1))
            lan = ns.veth(LAN_ADDR, name="lan0", outside_netns=peer)
            ns.ip("route", "add", "default", "dev", lan)
            lan_index = if_index(ns, lan)
        except (subprocess.CalledProcessError, OSError) as exc:
            print(f"SKIPPED: no veth pair can be set up in the namespace ({exc}); the tunnel lookup under Wine "
                  "was not tested")
            return SKIPPED
        with tempfile.TemporaryDirectory(prefix="corvane-routes-") as scenario_dir:
            # Only the user's own line: no route toward 172.24, the default route on the LAN.
            def no_tunnel_network(w, d, c):
                r, v, _ = probe(w, d, TUNNEL_IP, "find", str(START_INDEX))
                c.expect("win7, no 172.24 route: the index keeps its value", r, v,
                         intOSVersion=3, strTunnelIP=TUNNEL_IP, lngTunnelIfIndex=START_INDEX, result="found")

            def default_on_lan(w, d, c):
                r, v, _ = probe(w, d, TUNNEL_IP, "find", str(START_INDEX))
                c.expect("winxp, default route on the LAN: its interface is taken", r, v,
                         intOSVersion=1, lngTunnelIfIndex=lan_index, result="found")

            run_stage(ns, [("win7", [no_tunnel_network]), ("winxp", [default_on_lan])], scenario_dir, checks)

            # The tunnel comes up: its interface carries the tunnel address and the default route.
            tun = ns.veth(TUNNEL_IP + "/16", name="tun0", outside_netns=peer)
            ns.ip("route", "replace", "default", "dev", tun)
            tun_index = if_index(ns, tun)
            assert tun_index != lan_index

            def by_tunnel_network(w, d, c):
                r, v, _ = probe(w, d, TUNNEL_IP, "find", str(START_INDEX))
                c.expect("win7: the 172.24 route's interface", r, v,
                         intOSVersion=3, strTunnelIP=TUNNEL_IP, lngTunnelIfIndex=tun_index, result="found")

            def install_all(w, d, c):
                r, v, log = probe(w, d, TUNNEL_IP, "install", "\\all.qx")
                c.expect("win7: the installer on the real platform", r, v,
                         lngTunnelIfIndex=tun_index, result="OK")
                if "RasDeleteEntryA" in log:
                    c.failures.append("install deleted the entry")
                    print("install: FAILED, the entry was deleted on the OK path")

            def default_route_read(w, d, c):
                # The installer of NT 6.0 and later finds the tunnel's default route in the table:
                # here on-link (type direct, the interface's own address as next hop), not the
                # indirect row the installer would build.
                r = w.run([w.bin("routes_lookup_probe.exe"), "defaults", "-"], timeout=300)
                rows = [line.split("=", 1)[1] for line in r.stdout.splitlines() if line.startswith("default=")]
                ok = r.returncode == 0 and f"{tun_index},{TUNNEL_IP},3" in rows
                print(f"win7: the tunnel's default route in the route table: {'ok' if ok else 'FAILED'} {rows}")
                if not ok:
                    c.failures.append("the tunnel's default route was not read from the table")
                    sys.stdout.write(r.stdout[-2000:])
                    sys.stdout.write(r.stderr[-2000:])

            def by_default_route(w, d, c):
                r, v, _ = probe(w, d, TUNNEL_IP, "find", str(START_INDEX))
                c.expect("winxp: the default route's interface", r, v,
                         intOSVersion=1, lngTunnelIfIndex=tun_index, result="found")

            def by_adapter(w, d, c):
                r, v, _ = probe(w, d, TUNNEL_IP, "find", str(START_INDEX))
                c.expect("win2k: the adapter with the tunnel address", r, v,
                         intOSVersion=0, strTunnelIP=TUNNEL_IP, lngTunnelIfIndex=tun_index, result="found")

            def no_adapter(w, d, c):
                r, v, _ = probe(w, d, OTHER_TUNNEL_IP, "find", str(START_INDEX))
                c.expect("win2k, no adapter with the address: the index keeps its value", r, v,
                         intOSVersion=0, strTunnelIP=OTHER_TUNNEL_IP, lngTunnelIfIndex=START_INDEX, result="found")

            run_stage(ns, [("win7", [by_tunnel_network, default_route_read, install_all]), ("winxp", [by_default_route]),
                           ("win2k", [by_adapter, no_adapter])], scenario_dir, checks)
    finally:
        ns.close()
        if peer:
            peer.close()
    if checks.failures:
        print("failed:", "; ".join(checks.failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
