#!/usr/bin/env python3
"""Writes a preset file whose four memories hold one test signal: a constant
1000 Hz sine at 0 dBFS for the given seconds, stereo or mono.
Usage: sine_preset.py SECONDS PATH [mono]"""
import struct
import sys

seconds, path = sys.argv[1], sys.argv[2]
mono = len(sys.argv) > 3 and sys.argv[3] == "mono"


def text(s):
    return bytes([len(s)]) + s.encode("cp1252").ljust(255, b"\0")


record = (text("bench") + text("1000") + text("1000") + text("1000") + text("1000") + text(seconds)
          + text("0") + text("0") + struct.pack("<ii", 0, 0) + bytes([0, int(mono), 1, 1]) + text("0")
          + bytes([0, 0, 0, 0, 1, 1, 0, 0]) + text("1") + text("1") + text("100") + text("100")
          + struct.pack("<ii", 0, 0) + text("0") + text("0"))
assert len(record) == 3868
with open(path, "wb") as f:
    f.write(bytes([20]) + b"QVX Preset File V3.6" + record * 4)
