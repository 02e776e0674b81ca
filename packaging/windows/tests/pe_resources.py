# SPDX-FileCopyrightText: The fraction-drill authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading a Windows executable's resources from Linux: wrestool (icoutils) takes them out, and
the icon directory and the version tree are read here, byte by byte.
"""

import re
import struct
import subprocess
from dataclasses import dataclass, field

RT_GROUP_ICON = 14
RT_VERSION = 16
RT_MANIFEST = 24

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

# The PE header's machine field, by the name that manifests and installers give the architecture.
MACHINES = {0x014C: "x86", 0x8664: "amd64"}


def architecture(exe):
    """The architecture an executable is for, read from its PE header: "x86" or "amd64"."""
    with open(exe, "rb") as program:
        data = program.read(4096)
    if data[:2] != b"MZ":
        raise ValueError(f"{exe} is not a Windows executable")
    (pe_offset,) = struct.unpack_from("<I", data, 0x3C)
    if data[pe_offset:pe_offset + 4] != b"PE\0\0":
        raise ValueError(f"{exe} has no PE header")
    (machine,) = struct.unpack_from("<H", data, pe_offset + 4)
    if machine not in MACHINES:
        raise ValueError(f"{exe} is for machine {machine:#06x}")
    return MACHINES[machine]


def icon_id(resources_h):
    """The icon's resource id, as the program loads it, from the header that names it."""
    with open(resources_h, encoding="utf-8") as header:
        match = re.search(r"#define\s+FRACTION_DRILL_ICON\s+(\d+)", header.read())
    if not match:
        raise LookupError(f"no FRACTION_DRILL_ICON in {resources_h}")
    return int(match.group(1))


def resource(exe, kind, name=None, raw=True):
    """The bytes of one resource of the given type (and name); raw=False has wrestool rebuild
    an icon group into a whole .ico file."""
    command = ["wrestool", "-x", f"--type={kind}"]
    if name is not None:
        command.append(f"--name={name}")
    if raw:
        command.append("--raw")
    data = subprocess.run(command + [exe], check=True, capture_output=True).stdout
    if not data:
        raise LookupError(f"{exe} has no resource of type {kind} named {name}")
    return data


@dataclass
class IconImage:
    width: int
    height: int
    bit_count: int
    data: bytes

    @property
    def is_png(self):
        return self.data.startswith(PNG_SIGNATURE)

    def argb_rows(self):
        """A BMP-stored image's pixels as ARGB integers, top row first."""
        header_size, width, double_height, _, bit_count = struct.unpack_from("<IiiHH", self.data)
        if self.is_png or bit_count != 32:
            raise ValueError("only 32-bit BMP images are read here")
        height = double_height // 2  # the AND mask's rows are counted too
        stride = width * 4
        rows = []
        for y in range(height):
            start = header_size + y * stride
            row = [int.from_bytes(self.data[start + 4 * x:start + 4 * x + 4], "little")
                   for x in range(width)]
            rows.append(row)
        rows.reverse()  # stored bottom-up
        return rows


def icon_images(ico):
    """The images of an .ico file; a width or height of 0 in the directory means 256."""
    reserved, kind, count = struct.unpack_from("<HHH", ico)
    if reserved != 0 or kind != 1:
        raise ValueError("not an icon file")
    images = []
    for index in range(count):
        width, height, _, _, _, bit_count, size, offset = struct.unpack_from(
            "<BBBBHHII", ico, 6 + 16 * index)
        images.append(IconImage(width or 256, height or 256, bit_count, ico[offset:offset + size]))
    return images


@dataclass
class VersionNode:
    key: str
    value: object  # str for text values, bytes for binary ones
    children: list = field(default_factory=list)

    def child(self, key):
        for node in self.children:
            if node.key == key:
                return node
        raise KeyError(f"{self.key} has no {key}: {[node.key for node in self.children]}")


def _aligned(offset):
    return (offset + 3) & ~3


def _version_node(data, offset):
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    end = offset + length
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    position = _aligned(key_end + 2)
    if kind == 1:  # text, its length in characters
        size = 2 * value_length
        value = data[position:position + size].decode("utf-16-le").rstrip("\0")
    else:
        size = value_length
        value = data[position:position + size]
    position = _aligned(position + size)
    node = VersionNode(key, value)
    while position < end:
        child, position = _version_node(data, position)
        node.children.append(child)
    return node, _aligned(end)


def version_tree(data):
    """The VS_VERSIONINFO tree of a version resource."""
    return _version_node(data, 0)[0]


def fixed_file_version(root):
    """FILEVERSION and PRODUCTVERSION of the VS_FIXEDFILEINFO, each as four numbers."""
    signature, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", root.value)
    if signature != 0xFEEF04BD:
        raise ValueError(f"no VS_FIXEDFILEINFO: signature {signature:#x}")

    def split(ms, ls):
        return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

    return split(file_ms, file_ls), split(product_ms, product_ls)
