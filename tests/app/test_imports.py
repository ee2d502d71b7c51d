#!/usr/bin/env python3
"""corvane.exe imports nothing that Windows XP SP3 lacks: its import table, DLL by DLL and function
by function, against app/allowed_imports.txt.

The loader of an older Windows refuses a program that imports one function its DLLs do not export
("entry point not found") before a line of ours runs, and Wine cannot show it: Wine's DLLs export
their later functions whatever Windows version they pretend to be. A function that only later
Windows have is bound at run time (GetProcAddress) where it is used, never imported."""
import os
import shutil
import struct
import subprocess
import sys
import unittest

SOURCE = os.environ.get("CORVANE_SOURCE") or os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ALLOWED = os.path.join(SOURCE, "app", "allowed_imports.txt")


def program_path():
    win_bin = os.environ.get("CORVANE_WIN_BIN") or os.path.join(SOURCE, "build", "win32", "bin")
    return os.path.join(win_bin, "corvane.exe")


class PeFormatError(Exception):
    pass


def read_imports(path):
    """The import table of a PE file as {DLL name: [function names]}; a function imported by
    ordinal appears as "#N"."""
    return read_pe(path)[0]


def read_pe(path):
    """The import table (as read_imports gives it) and the Windows version the file's header asks
    for as (major, minor): its subsystem version, which the loader compares with its own."""
    with open(path, "rb") as f:
        data = f.read()

    def u16(offset):
        return struct.unpack_from("<H", data, offset)[0]

    def u32(offset):
        return struct.unpack_from("<I", data, offset)[0]

    def u64(offset):
        return struct.unpack_from("<Q", data, offset)[0]

    if data[:2] != b"MZ":
        raise PeFormatError(f"{path}: no MZ header")
    pe = u32(0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        raise PeFormatError(f"{path}: no PE signature")
    coff = pe + 4
    sections_count = u16(coff + 2)
    optional_size = u16(coff + 16)
    optional = coff + 20
    magic = u16(optional)
    if magic == 0x10B:  # PE32
        directories, thunk_size, ordinal_flag = optional + 96, 4, 1 << 31
    elif magic == 0x20B:  # PE32+
        directories, thunk_size, ordinal_flag = optional + 112, 8, 1 << 63
    else:
        raise PeFormatError(f"{path}: unknown optional header {magic:#x}")
    subsystem_version = (u16(optional + 48), u16(optional + 50))
    import_rva = u32(directories + 8)  # directory 1: the import table
    sections = []
    for i in range(sections_count):
        s = optional + optional_size + 40 * i
        virtual_size, virtual_address, raw_size, raw_offset = struct.unpack_from("<IIII", data, s + 8)
        sections.append((virtual_address, max(virtual_size, raw_size), raw_offset))

    def offset_of(rva):
        for start, size, raw in sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise PeFormatError(f"{path}: address {rva:#x} lies in no section")

    def text_at(rva):
        start = offset_of(rva)
        return data[start:data.index(b"\0", start)].decode("ascii")

    imports = {}
    if import_rva == 0:
        return imports, subsystem_version
    descriptor = offset_of(import_rva)
    while True:
        lookup, _, _, name_rva, first_thunk = struct.unpack_from("<IIIII", data, descriptor)
        if name_rva == 0:
            break
        functions = imports.setdefault(text_at(name_rva), [])
        thunk = offset_of(lookup or first_thunk)
        while True:
            entry = u32(thunk) if thunk_size == 4 else u64(thunk)
            if entry == 0:
                break
            if entry & ordinal_flag:
                functions.append(f"#{entry & 0xFFFF}")
            else:
                functions.append(text_at((entry & 0x7FFFFFFF) + 2))  # past the two-byte hint
            thunk += thunk_size
        descriptor += 20
    return imports, subsystem_version


def read_allowed(path):
    """The allow-list: "[DLL]" lines open a DLL's section, each other line names one function;
    "#" starts a comment. DLL names compare without case, as Windows compares them."""
    allowed = {}
    functions = None
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            if line.startswith("[") and line.endswith("]"):
                functions = allowed.setdefault(line[1:-1].strip().lower(), set())
            elif functions is None:
                raise ValueError(f"{path}:{number}: {line!r} before the first [DLL] line")
            else:
                functions.add(line)
    return allowed


def unlisted(imports, allowed):
    """Every import the allow-list does not name, as "DLL!function", in the table's order."""
    found = []
    for dll, functions in imports.items():
        listed = allowed.get(dll.lower(), set())
        found += [f"{dll}!{name}" for name in functions if name not in listed]
    return found


class ImportTable(unittest.TestCase):
    def setUp(self):
        self.program = program_path()
        if not os.path.exists(self.program):
            self.fail(f"{self.program} is not built")
        self.imports, self.subsystem_version = read_pe(self.program)

    def test_every_import_is_on_the_allow_list(self):
        allowed = read_allowed(ALLOWED)
        missing = unlisted(self.imports, allowed)
        if missing:
            self.fail("\n".join(
                [f"{self.program} imports what {os.path.relpath(ALLOWED, SOURCE)} does not allow:"] +
                [f"  {name}" for name in missing] +
                ["Each entry there must be exported by Windows XP SP3, the oldest Windows this program runs on.",
                 "Check the oldest Windows that has a function (its documentation's minimum supported client)",
                 "before adding it; one that XP lacks is bound at run time with GetProcAddress where it is used."]))

    def test_the_header_asks_for_no_windows_after_xp(self):
        # XP's loader refuses a program whose subsystem version is above its own 5.1 ("not a
        # valid Win32 application"), as it refuses a missing import.
        self.assertLessEqual(self.subsystem_version, (5, 1),
                             f"{self.program} asks for Windows {self.subsystem_version[0]}.{self.subsystem_version[1]} "
                             "(MajorSubsystemVersion); Windows XP is 5.1")

    def test_the_table_read_is_the_one_objdump_reads(self):
        # A reader that missed a DLL or a function would let its imports pass unchecked.
        objdump = shutil.which("i686-w64-mingw32-objdump") or shutil.which("objdump")
        if objdump is None:
            self.skipTest("no objdump")
        dump = subprocess.run([objdump, "-p", self.program], capture_output=True, text=True, check=True).stdout
        expected = {}
        functions = None
        for line in dump.splitlines():
            if line.startswith("\tDLL Name: "):
                functions = expected.setdefault(line.split(": ", 1)[1].strip(), [])
            elif not line.startswith("\t"):
                functions = None
            elif functions is not None and not line.startswith("\tvma:"):
                # "<vma>\t<hint or ordinal>  <name>"; a function imported by ordinal has no name
                fields = line.split()
                functions.append(fields[2] if len(fields) >= 3 else f"#{fields[1]}")
        self.assertEqual(self.imports, expected)
        self.assertIn("KERNEL32.dll", self.imports)


if __name__ == "__main__":
    unittest.main(verbosity=2)
