#!/usr/bin/python3
"""A 997 Hz sine at -90 dBFS rendered by `qvx --render` at 48000 Hz: in 24 bits and
in float its THD+N is within 1 dB of the same sine rounded ideally to the format;
in 16 bits with TPDF dither no harmonic reaches -130 dBFS in a 2^20-point spectrum
and the noise is the rounding's plus the dither's (1/4 LSB^2), evenly spread, while
plain 16 bits has harmonics above -130 dBFS.
Usage: format_quality.py QVX"""
import os
import subprocess
import sys
import tempfile

import numpy as np

QVX = sys.argv[1]
WORK = tempfile.mkdtemp()
ENV = dict(os.environ, XDG_CONFIG_HOME=os.path.join(WORK, "config"))
ENV.pop("DISPLAY", None)
RATE, HZ, DB, POINTS = 48000, 997, -90, 1 << 20
CYCLES = float(np.float32(HZ / RATE))  # the engine's frequency: cycles per sample as a float
N = np.arange(1, POINTS + 1)  # the phase is one step on at the first frame


def render(fmt):
    path = os.path.join(WORK, fmt + ".wav")
    subprocess.run([QVX, "--render", path, "--rate", str(RATE), "--format", fmt, "--set", f"fInitLeft={HZ}",
                    "--set", f"AmplitudeLeft={DB}", "--set", "chkConstantLeft=true", "--set", "Duration=22"],
                   env=ENV, check=True, capture_output=True)
    data = open(path, "rb").read()
    start = data.index(b"data") + 8
    if fmt == "s24":
        b = np.frombuffer(data, np.uint8, 3 * POINTS, start).reshape(-1, 3).astype(np.int32)
        return ((b[:, 0] | b[:, 1] << 8 | b[:, 2] << 16) << 8 >> 8).astype(np.float64)
    return np.frombuffer(data, "<f4" if fmt == "f32" else "<i2", POINTS, start).astype(np.float64)


def fit_residual(x):
    """The sine at the known frequency fitted by least squares, and what is left."""
    basis = np.stack([np.sin(2 * np.pi * CYCLES * N), np.cos(2 * np.pi * CYCLES * N), np.ones(POINTS)], 1)
    coefficients, *_ = np.linalg.lstsq(basis, x, rcond=None)
    fitted = basis @ coefficients
    return fitted, x - fitted


def thd_n(x):  # [dB]
    fitted, rest = fit_residual(x)
    return 10 * np.log10(np.mean(rest ** 2) / np.mean((fitted - fitted.mean()) ** 2))


def ideal(fmt):
    exact = np.float32(10 ** (DB / 20)) * np.sin(2 * np.pi * CYCLES * N)
    if fmt == "f32":
        return exact.astype(np.float32).astype(np.float64)
    return np.round(exact * 8388607.0)


def spectrum_dbfs(x, full):
    """Blackman-Harris window, scaled so that a sine of amplitude `full` peaks at 0 dB."""
    k = np.arange(POINTS) * 2 * np.pi / POINTS
    w = 0.35875 - 0.48829 * np.cos(k) + 0.14128 * np.cos(2 * k) - 0.01168 * np.cos(3 * k)
    amplitude = np.abs(np.fft.rfft(x * w)) * 2 / w.sum() / full
    return 20 * np.log10(np.maximum(amplitude, 1e-30))


def highest_harmonic(x):  # [dBFS] the highest of harmonics 2 to 24 kHz, each its peak within 3 bins
    spectrum = spectrum_dbfs(x, 32767.0)
    levels = []
    for h in range(2, int(RATE / 2 / HZ) + 1):
        at = round(h * CYCLES * POINTS)
        levels.append(spectrum[at - 3:at + 4].max())
    return max(levels)


for fmt in ("s24", "f32"):
    got, best = thd_n(render(fmt)), thd_n(ideal(fmt))
    assert abs(got - best) <= 1.0, (fmt, got, best)
    print(f"format_quality: {fmt} THD+N {got:.2f} dB, ideal {best:.2f} dB")

dithered = render("s16-dither")
level = highest_harmonic(dithered)
assert level < -130, level
_, noise = fit_residual(dithered)
power = np.mean(noise ** 2)
assert abs(10 * np.log10(power / 0.25)) < 0.5, power  # 1/12 rounding + 1/6 triangular, in LSB^2
# White: the noise's power in four bands of the spectrum alike within 0.5 dB.
bands = [np.mean(np.abs(b) ** 2) for b in np.array_split(np.fft.rfft(noise)[1:], 4)]
assert 10 * np.log10(max(bands) / min(bands)) < 0.5, bands
print(f"format_quality: s16 with TPDF dither: highest harmonic {level:.1f} dBFS, noise {power:.3f} LSB^2")

plain = highest_harmonic(render("s16"))
assert plain > -130, plain
print(f"format_quality: s16 without dither: highest harmonic {plain:.1f} dBFS")
