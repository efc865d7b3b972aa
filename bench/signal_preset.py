#!/usr/bin/env python3
"""Writes a preset file whose four memories hold one benchmark signal, stereo, 0 dBFS,
for the given seconds: sine, square, triangle or sawtooth (1000 Hz), white or pink
(noise), silence, logsweep (sine 20 Hz to 20 kHz, logarithmic) or modsine (1000 Hz
sine, 100 % sine modulation with a 0.1 s period).
Usage: signal_preset.py SECONDS PATH KIND"""
import struct
import sys

seconds, path, kind = sys.argv[1], sys.argv[2], sys.argv[3]
wave = {"sine": 0, "square": 1, "triangle": 2, "sawtooth": 3, "white": 4, "pink": 5, "silence": 6,
        "logsweep": 0, "modsine": 0}[kind]
sweep = kind == "logsweep"
modulated = kind == "modsine"
f0, f1 = ("20", "20000") if sweep else ("1000", "1000")


def text(s):
    return bytes([len(s)]) + s.encode("cp1252").ljust(255, b"\0")


# Loop, mono, Lefttick, RightTick; then Logarithmic/Bidirectional left and right,
# chkConstant left and right, ModulationOn left and right.
flags = bytes([0, 0, 1, 1])
sweeps = bytes([int(sweep), 0, int(sweep), 0, int(not sweep), int(not sweep), int(modulated), int(modulated)])
record = (text("bench") + text(f0) + text(f1) + text(f0) + text(f1) + text(seconds)
          + text("0") + text("0") + struct.pack("<ii", wave, wave) + flags + text("0")
          + sweeps + text("0.1") + text("0.1") + text("100") + text("100")
          + struct.pack("<ii", 0, 0) + text("0") + text("0"))
assert len(record) == 3868
with open(path, "wb") as f:
    f.write(bytes([20]) + b"QVX Preset File V3.6" + record * 4)
