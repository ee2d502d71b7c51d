#!/usr/bin/env python3
"""The product's folders stay in layers: no folder includes a header of a folder that includes one
of its own, except the login and session windows, each of which opens the other (the hand-over to
the session window, the return to the login window after a drop)."""
import os
import re
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE",
                        os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
NOT_PRODUCT = {"tests", "tools", "cmake", "substitutes"}
ALLOWED_PAIRS = {frozenset(("login", "session"))}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/', re.M)


def folder_includes(root):
    """{folder: {included folder: first file that includes it}} over the product's sources."""
    folders = {d for d in os.listdir(root)
               if os.path.isfile(os.path.join(root, d, "CMakeLists.txt")) and d not in NOT_PRODUCT}
    edges = {d: {} for d in folders}
    for d in folders:
        for dirpath, _, files in os.walk(os.path.join(root, d)):
            for f in sorted(files):
                if not f.endswith((".h", ".cpp", ".rc")):
                    continue
                path = os.path.join(dirpath, f)
                with open(path, encoding="utf-8", errors="replace") as src:
                    for target in INCLUDE.findall(src.read()):
                        if target != d and target in folders:
                            edges[d].setdefault(target, os.path.relpath(path, root))
    return edges


class IncludeLayers(unittest.TestCase):
    def test_no_two_folders_include_each_other(self):
        edges = folder_includes(SOURCE)
        self.assertIn("login", edges)
        found = []
        for a, targets in sorted(edges.items()):
            for b, path in sorted(targets.items()):
                if a < b and a in edges.get(b, {}) and frozenset((a, b)) not in ALLOWED_PAIRS:
                    found.append(f"{a}/ and {b}/ include each other ({path}, {edges[b][a]})")
        self.assertEqual(found, [], "move the shared piece into a folder below both")


if __name__ == "__main__":
    unittest.main()
