#!/usr/bin/python3
"""Measures tones in a raw 16-bit little-endian stereo recording.

    levels_check.py FILE RATE FROM_S TO_S LEFT_HZ RIGHT_HZ

Prints the level [dBFS] of LEFT_HZ in the left and RIGHT_HZ in the right
channel between the two times (a Goertzel filter over the whole stretch)."""
import math
import struct
import sys

path, rate, start, end, left_hz, right_hz = sys.argv[1], int(sys.argv[2]), *map(float, sys.argv[3:7])
with open(path, "rb") as f:
    f.seek(int(start * rate) * 4)
    data = f.read(int((end - start) * rate) * 4)
samples = struct.unpack("<%dh" % (len(data) // 2), data[: len(data) // 4 * 4])


def level(channel, hertz):
    x = samples[channel::2]
    w = 2 * math.pi * hertz / rate
    s1 = s2 = 0.0
    coefficient = 2 * math.cos(w)
    for v in x:
        s1, s2 = v / 32768 + coefficient * s1 - s2, s1
    power = s1 * s1 + s2 * s2 - coefficient * s1 * s2
    amplitude = 2 * math.sqrt(max(power, 0)) / len(x)
    return 20 * math.log10(max(amplitude, 1e-9))


print("%.2f %.2f" % (level(0, left_hz), level(1, right_hz)))
