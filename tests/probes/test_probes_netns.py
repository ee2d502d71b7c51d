#!/usr/bin/env python3
"""The probes' real calls where nothing answers: inside a network namespace of the test's own,
loopback ignores echo requests, a neighbour on a veth link has no host behind it (its peer end
lies in a second namespace of the test's own) and no resolver answers."""
import os
import sys
import unittest

sys.path.insert(0, os.environ["CORVANE_SOURCE"] + "/tests/rig")
import rig  # noqa: E402


class SilentNetwork(unittest.TestCase):
    def test_probes_and_lookups_in_a_silent_network(self):
        with rig.Netns() as ns, rig.Netns(ns.name + "o") as outside:
            ns.sysctl("net.ipv4.icmp_echo_ignore_all", 1)
            # The link's name is made in the host first: one of this run's own.
            ns.veth(inside_addr="172.30.1.2/24", outside_netns=outside, name=f"cvp{os.getpid() % 100000}")
            with rig.WineSession(netns=ns) as w:
                r = w.run([w.bin("probes_netns_wine_test.exe"), "--silent-neighbour=172.30.1.9"], timeout=300)
                sys.stdout.write(r.stdout)
                sys.stderr.write(r.stderr[-4000:])
                self.assertEqual(r.returncode, 0, "the probes' tests in the silent network failed")


if __name__ == "__main__":
    rig.main_unittest()
