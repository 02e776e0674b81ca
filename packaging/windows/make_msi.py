#!/usr/bin/env python3
# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds the Windows Installer package from fraction-drill.wxs with wixl, then puts right what
wixl gets wrong:

- wixl names the code page only in the summary information, so the database's strings have
  none and every Cyrillic text is stored empty. A _ForceCodepage table gives the database the
  source's code page, and the texts are set again.
- The summary information holds its texts in UTF-8 while it declares the code page, a package
  code of chance and the time of the build. It is written again: its texts in its code page,
  the package code from the source, and SOURCE_DATE_EPOCH as its times, if that is set.
- The program in the package's cabinet carries its file's time: the copy packed is given
  SOURCE_DATE_EPOCH too.

usage: make_msi.py WXS ARCH OUTPUT FILE... [-- SIGN_COMMAND...]
where ARCH is x64 or x86, each FILE is one that the source names by its file name (wixl takes
them from the folder where it runs), and SIGN_COMMAND, if given, signs the file named after it
in place.
"""

import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

WIX = "{http://schemas.microsoft.com/wix/2006/wi}"

# Where wixl stores each attribute that may hold text outside ASCII: the table, the column, the
# key's column, and the key, given the element.
TEXT_PLACES = {
    ("Product", "Name"): ("Property", "Value", "Property", lambda element: "ProductName"),
    ("Product", "Manufacturer"): ("Property", "Value", "Property",
                                  lambda element: "Manufacturer"),
    ("Shortcut", "Name"): ("Shortcut", "Name", "Shortcut", lambda element: element.get("Id")),
    ("Shortcut", "Description"): ("Shortcut", "Description", "Shortcut",
                                  lambda element: element.get("Id")),
    ("Condition", "Message"): ("LaunchCondition", "Description", "Condition",
                               lambda element: element.text),
    ("MajorUpgrade", "DowngradeErrorMessage"): ("LaunchCondition", "Description", "Condition",
                                                lambda element: "NOT WIX_DOWNGRADE_DETECTED"),
}
# Attributes that wixl copies into the summary information only, which is written again below.
SUMMARY_ONLY = {("Package", "Description"), ("Package", "Comments"), ("Package", "Manufacturer")}

# The summary information's properties that are written again, and their types.
PID_CODEPAGE, PID_TEMPLATE, PID_REVISION, PID_CREATED, PID_SAVED = 1, 7, 9, 12, 13
VT_I2, VT_I4, VT_LPSTR, VT_FILETIME = 2, 3, 30, 64
FILETIME_1970 = 116444736000000000  # 1970 in 100 ns since 1601
END_OF_CHAIN = 0xFFFFFFFA


def sql_text(value):
    if "'" in value:
        raise SystemExit(f"make_msi.py: a quote cannot be set by msibuild: {value}")
    return f"'{value}'"


def non_ascii_updates(wxs_root):
    """SQL updates that set each text outside ASCII as it stands in the source, each with its
    table and the text."""
    updates = []
    for element in wxs_root.iter():
        name = element.tag.removeprefix(WIX)
        for attribute, value in element.attrib.items():
            if value.isascii() or (name, attribute) in SUMMARY_ONLY:
                continue
            place = TEXT_PLACES.get((name, attribute))
            if place is None:
                raise SystemExit(f"make_msi.py: wixl would store {name}/@{attribute} empty, "
                                 f"and this script does not know where to set it: {value}")
            table, column, key_column, key = place
            updates.append((f"UPDATE `{table}` SET `{column}` = {sql_text(value)} "
                            f"WHERE `{key_column}` = {sql_text(key(element))}", table, value))
    return updates


class CompoundFile:
    """Just enough of the compound file format to rewrite one small stream in place."""

    def __init__(self, data):
        self.data = data
        self.sector = 1 << struct.unpack_from("<H", data, 0x1E)[0]
        self.mini_sector = 1 << struct.unpack_from("<H", data, 0x20)[0]
        fat_sectors, directory_start = struct.unpack_from("<II", data, 0x2C)
        self.cutoff, mini_fat_start, _, _, difat_sectors = struct.unpack_from("<IIIII", data,
                                                                              0x38)
        if difat_sectors or fat_sectors > 109:
            raise SystemExit("make_msi.py: the package is larger than this script reads")
        self.fat = []
        for sector in struct.unpack_from(f"<{fat_sectors}I", data, 0x4C):
            self.fat += struct.unpack_from(f"<{self.sector // 4}I", data, self.offset(sector))
        self.mini_fat = []
        for sector in self.chain(mini_fat_start):
            self.mini_fat += struct.unpack_from(f"<{self.sector // 4}I", data,
                                                self.offset(sector))
        self.entries = {}
        for sector in self.chain(directory_start):
            for entry in range(self.offset(sector), self.offset(sector) + self.sector, 128):
                length = struct.unpack_from("<H", data, entry + 64)[0]
                name = data[entry:entry + max(length - 2, 0)].decode("utf-16-le")
                self.entries[name] = entry
        self.mini_stream = list(self.chain(self.start(self.entries["Root Entry"])))

    def offset(self, sector):
        return (sector + 1) * self.sector

    def chain(self, sector, fat=None):
        fat = self.fat if fat is None else fat
        while sector < END_OF_CHAIN:
            yield sector
            sector = fat[sector]

    def start(self, entry):
        return struct.unpack_from("<I", self.data, entry + 116)[0]

    def pieces(self, name):
        """The file's places that hold the stream, each with its length, and its size."""
        entry = self.entries[name]
        size = struct.unpack_from("<I", self.data, entry + 120)[0]
        if size >= self.cutoff:
            return [(self.offset(sector), self.sector)
                    for sector in self.chain(self.start(entry))], size
        places = []
        for mini in self.chain(self.start(entry), self.mini_fat):
            position = mini * self.mini_sector
            places.append((self.offset(self.mini_stream[position // self.sector])
                           + position % self.sector, self.mini_sector))
        return places, size

    def read(self, name):
        pieces, size = self.pieces(name)
        return b"".join(self.data[offset:offset + length] for offset, length in pieces)[:size]

    def rewrite(self, name, stream):
        """The stream replaced by one no larger than the sectors that it has."""
        pieces, size = self.pieces(name)
        if len(stream) > sum(length for _, length in pieces) or \
                (size < self.cutoff) != (len(stream) < self.cutoff):
            raise SystemExit(f"make_msi.py: the new {name!r} does not fit in place")
        padded = stream.ljust(sum(length for _, length in pieces), b"\0")
        at = 0
        for offset, length in pieces:
            self.data[offset:offset + length] = padded[at:at + length]
            at += length
        struct.pack_into("<I", self.data, self.entries[name] + 120, len(stream))


def read_property_set(stream):
    """The properties of a property set's one section, in order, as (id, type, value)."""
    section = struct.unpack_from("<I", stream, 44)[0]
    count = struct.unpack_from("<I", stream, section + 4)[0]
    properties = []
    for index in range(count):
        pid, offset = struct.unpack_from("<II", stream, section + 8 + 8 * index)
        at = section + offset
        kind = struct.unpack_from("<I", stream, at)[0]
        if kind == VT_I2:
            value = struct.unpack_from("<h", stream, at + 4)[0]
        elif kind == VT_I4:
            value = struct.unpack_from("<i", stream, at + 4)[0]
        elif kind == VT_FILETIME:
            value = struct.unpack_from("<Q", stream, at + 4)[0]
        elif kind == VT_LPSTR:
            length = struct.unpack_from("<I", stream, at + 4)[0]
            value = stream[at + 8:at + 8 + length].rstrip(b"\0").decode("utf-8")
        else:
            raise SystemExit(f"make_msi.py: a summary property of type {kind}")
        properties.append((pid, kind, value))
    return stream[:section], properties


def write_property_set(head, properties, codepage):
    values = []
    for _pid, kind, value in properties:
        if kind == VT_I2:
            values.append(struct.pack("<Ihh", kind, value, 0))
        elif kind == VT_I4:
            values.append(struct.pack("<Ii", kind, value))
        elif kind == VT_FILETIME:
            values.append(struct.pack("<IQ", kind, value))
        else:
            text = value.encode(f"cp{codepage}") + b"\0"
            text += b"\0" * (-len(text) % 4)
            values.append(struct.pack("<II", kind, len(text)) + text)
    table_size = 8 + 8 * len(properties)
    table = b""
    offset = table_size
    for (pid, _kind, _value), value in zip(properties, values):
        table += struct.pack("<II", pid, offset)
        offset += len(value)
    return head + struct.pack("<II", offset, len(properties)) + table + b"".join(values)


def fix_summary(path, package_code, template, epoch):
    with open(path, "rb") as package:
        compound = CompoundFile(bytearray(package.read()))
    name = "\x05SummaryInformation"
    head, properties = read_property_set(compound.read(name))
    codepage = next(value for pid, _kind, value in properties if pid == PID_CODEPAGE)
    fixed = []
    for pid, kind, value in properties:
        if pid == PID_REVISION:
            value = package_code
        elif pid == PID_TEMPLATE:
            value = template
        elif pid in (PID_CREATED, PID_SAVED) and epoch is not None:
            value = FILETIME_1970 + epoch * 10_000_000
        fixed.append((pid, kind, value))
    compound.rewrite(name, write_property_set(head, fixed, codepage))
    with open(path, "wb") as package:
        package.write(compound.data)


def main():
    arguments = sys.argv[1:]
    split = arguments.index("--") if "--" in arguments else len(arguments)
    arguments, sign_command = arguments[:split], arguments[split + 1:]
    if len(arguments) < 4 or arguments[1] not in ("x64", "x86"):
        raise SystemExit(__doc__)
    wxs, arch, output, *files = arguments
    wxs, output = os.path.abspath(wxs), os.path.abspath(output)
    root = ElementTree.parse(wxs).getroot()
    product = root.find(f"{WIX}Product")
    package = product.find(f"{WIX}Package")
    codepage = product.get("Codepage")
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    epoch = int(epoch) if epoch else None
    environment = dict(os.environ, TZ="UTC")

    with tempfile.TemporaryDirectory(dir=os.path.dirname(output)) as work:
        for file in files:
            packed = os.path.join(work, os.path.basename(file))
            shutil.copy2(file, packed)
            if epoch is not None:
                os.utime(packed, (epoch, epoch))
        made = os.path.join(work, "package.msi")
        subprocess.run(["wixl", "-a", arch, "-o", made, wxs], cwd=work, env=environment,
                       check=True)
        force_codepage = os.path.join(work, "_ForceCodepage.idt")
        with open(force_codepage, "w", newline="") as table:
            table.write(f"\r\n\r\n{codepage}\t_ForceCodepage\r\n")
        subprocess.run(["msibuild", made, "-i", force_codepage], env=environment, check=True)
        for update, table, value in non_ascii_updates(root):
            subprocess.run(["msibuild", made, "-q", update], env=environment, check=True)
            # An update that finds no row changes nothing and says nothing.
            exported = subprocess.run(["msiinfo", "export", made, table], env=environment,
                                      check=True, capture_output=True).stdout.decode("utf-8")
            if value not in exported:
                raise SystemExit(f"make_msi.py: no row of {table} took the text {value}")
        fix_summary(made, package.get("Id").upper().join("{}"),
                    f"{'x64' if arch == 'x64' else 'Intel'};{package.get('Languages')}", epoch)
        if sign_command:
            subprocess.run([*sign_command, made], check=True)
        os.replace(made, output)


if __name__ == "__main__":
    main()
