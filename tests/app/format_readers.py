#!/usr/bin/python3
"""Files of every sample format written by `qvx --render` read back in sox, ffmpeg
and Python's soundfile to the samples the file holds, which are the engine's sines
rounded to the format (within half a step of 16 or 24 bits, or of a float); soxi and
ffprobe report the format and the channel layout. A render past 4 GiB goes to a pipe
as RF64, whose first MiB both programs read with the length of the whole.
Usage: format_readers.py QVX"""
import json
import os
import subprocess
import sys
import tempfile

import numpy as np
import soundfile

QVX = sys.argv[1]
WORK = tempfile.mkdtemp()
ENV = dict(os.environ, XDG_CONFIG_HOME=os.path.join(WORK, "config"))  # the reset defaults
ENV.pop("DISPLAY", None)

# name: (sox encoding, bits, ffmpeg codec, soundfile subtype, numpy reading, full scale)
FORMATS = {
    "s16": ("Signed Integer PCM", 16, "pcm_s16le", "PCM_16", "int16", 32767),
    "s16-dither": ("Signed Integer PCM", 16, "pcm_s16le", "PCM_16", "int16", 32767),
    "s24": ("Signed Integer PCM", 24, "pcm_s24le", "PCM_24", "int24", 8388607),
    "f32": ("Floating Point PCM", 32, "pcm_f32le", "FLOAT", "float32", 1.0),
}
# Left 1000 Hz at 0 dBFS, right 440 Hz at -6 dBFS, both constant.
STEREO = ["--set", "cboChannels=stereo", "--set", "fInitRight=440", "--set", "AmplitudeRight=-6",
          "--set", "chkConstantRight=true"]
TONES = [(1000, 0), (440, -6)]


def run(*command, **options):
    return subprocess.run(command, env=ENV, check=True, capture_output=True, **options).stdout


def render(path, fmt, rate, extra=()):
    return run(QVX, "--render", path, "--rate", str(rate), "--format", fmt, "--set", "Duration=0.2", *extra)


def chunks(data):
    """The chunks of a RIFF or RF64 file by id; RF64 sizes come from ds64."""
    assert data[:4] in (b"RIFF", b"RF64") and data[8:12] == b"WAVE", data[:12]
    found, at, ds64 = {}, 12, {}
    while at + 8 <= len(data):
        cid, size = data[at:at + 4], int.from_bytes(data[at + 4:at + 8], "little")
        if cid == b"ds64":
            ds64["data"] = int.from_bytes(data[at + 16:at + 24], "little")
        if size == 0xFFFFFFFF and cid == b"data":
            size = ds64["data"]
        found[cid] = (at + 8, size)
        at += 8 + size + (size & 1)
    return found


def samples_of(data, reading):
    """The interleaved samples of the data chunk, from the bytes alone."""
    start, size = chunks(data)[b"data"]
    body = np.frombuffer(data, np.uint8, min(size, len(data) - start), start)
    if reading != "int24":
        return body.view("<" + ("i2" if reading == "int16" else "f4")).astype(np.float64)
    b = body.reshape(-1, 3).astype(np.int32)
    return ((b[:, 0] | b[:, 1] << 8 | b[:, 2] << 16) << 8 >> 8).astype(np.float64)


def check_engine_values(values, fmt, rate, channels):
    """Each sample is the engine's value (its frequency and level as floats, the phase
    one step on at the first frame) rounded to the format."""
    full = FORMATS[fmt][5]
    frames = values.reshape(-1, channels)
    n = np.arange(1, len(frames) + 1)
    step = 2.0 ** -25 if full == 1.0 else 0.5  # half a step of the format
    if fmt == "s16-dither":
        step = 1.5  # +-1 LSB of triangular dither besides the rounding
    for channel in range(channels):
        hz, db = TONES[channel]
        ideal = full * np.float32(10 ** (db / 20)) * np.sin(2 * np.pi * float(np.float32(hz / rate)) * n)
        error = np.abs(frames[:, channel] - ideal).max()
        assert error <= step, (fmt, rate, channel, error)


def check_reports(path, fmt, rate, channels, frames):
    encoding, bits, codec = FORMATS[fmt][:3]
    info = {k: run("soxi", k, path).decode().strip() for k in ("-r", "-c", "-b", "-e", "-s")}
    assert info == {"-r": str(rate), "-c": str(channels), "-b": str(bits), "-e": encoding,
                    "-s": str(frames)}, (fmt, info)
    stream = json.loads(run("ffprobe", "-v", "error", "-of", "json", "-show_streams", path))["streams"][0]
    # The plain 16-bit header holds no channel mask; the extensible one does.
    layout = None if bits == 16 else "mono" if channels == 1 else "stereo"
    assert (stream["codec_name"], stream["channels"], stream.get("channel_layout"), stream["sample_rate"]) == \
        (codec, channels, layout, str(rate)), (fmt, stream)


def check_readers(path, fmt, values):
    """sox, ffmpeg and soundfile decode to the samples of the bytes."""
    raw = {"int16": ("-e", "signed", "-b", "16"), "int24": ("-e", "signed", "-b", "24"),
           "float32": ("-e", "floating-point", "-b", "32")}[FORMATS[fmt][4]]
    reading = FORMATS[fmt][4]
    as_data = lambda body: samples_of(b"RIFF\0\0\0\0WAVEdata" + len(body).to_bytes(4, "little") + body, reading)
    by_sox = as_data(run("sox", path, "-t", "raw", *raw, "-"))
    by_ffmpeg = as_data(run("ffmpeg", "-v", "error", "-nostdin", "-i", path, "-f", FORMATS[fmt][2][4:], "-"))
    kind = "float32" if reading == "float32" else "int32"
    by_soundfile, _ = soundfile.read(path, dtype=kind)
    by_soundfile = by_soundfile.astype(np.float64).reshape(-1)
    if kind == "int32":
        by_soundfile /= 2 ** (32 - FORMATS[fmt][1])
    assert soundfile.info(path).subtype == FORMATS[fmt][3], soundfile.info(path)
    for name, decoded in (("ffmpeg", by_ffmpeg), ("soundfile", by_soundfile)):
        assert np.array_equal(decoded, values), (fmt, name)
    # sox carries every sample as a 32-bit integer: a float comes back within a step of its own.
    assert np.abs(by_sox - values).max() <= (2.0 ** -24 if kind == "float32" else 0), fmt


def check_format(fmt, rate, channels):
    path = os.path.join(WORK, f"{fmt}-{rate}-{channels}.wav")
    render(path, fmt, rate, STEREO if channels == 2 else ())
    data = open(path, "rb").read()
    values = samples_of(data, FORMATS[fmt][4])
    frames = len(values) // channels
    assert frames == rate // 5, frames
    check_engine_values(values, fmt, rate, channels)
    check_reports(path, fmt, rate, channels, frames)
    check_readers(path, fmt, values)
    # The same bytes through a pipe.
    assert render("-", fmt, rate, STEREO if channels == 2 else ()) == data


def check_rf64():
    """Past 4 GiB at 192 kHz stereo float: RF64 whose ds64 sizes the readers take.
    Only the first MiB is kept (the reader then goes away: the render ends with an error)."""
    seconds = 2800  # 4.3e9 bytes of samples
    qvx = subprocess.Popen([QVX, "--render", "-", "--rate", "192000", "--format", "f32", "--set",
                            f"Duration={seconds}", *STEREO], env=ENV, stdout=subprocess.PIPE,
                           stderr=subprocess.PIPE)
    head = qvx.stdout.read(1 << 20)
    qvx.stdout.close()
    errors = qvx.stderr.read().decode()
    qvx.wait()
    path = os.path.join(WORK, "rf64-head.wav")
    open(path, "wb").write(head)
    assert head[:4] == b"RF64" and head[4:8] == b"\xff\xff\xff\xff", head[:8]
    frames = seconds * 192000
    assert chunks(head)[b"data"][1] == frames * 8
    assert run("soxi", "-s", path).decode().strip() == str(frames)
    assert run("soxi", "-e", path).decode().strip() == "Floating Point PCM"
    probe = json.loads(run("ffprobe", "-v", "error", "-of", "json", "-show_streams", "-show_format", path))
    stream = probe["streams"][0]
    assert (stream["codec_name"], stream["channel_layout"]) == ("pcm_f32le", "stereo"), stream
    assert abs(float(probe["format"]["duration"]) - seconds) < 0.01, probe["format"]
    # The samples there are those of a short render.
    short = os.path.join(WORK, "rf64-short.wav")
    render(short, "f32", 192000, STEREO)
    first = samples_of(open(short, "rb").read(), "float32")
    assert np.array_equal(samples_of(head, "float32")[:len(first)], first)
    assert "standard output" in errors, errors


for fmt in FORMATS:
    check_format(fmt, 192000, 2)
    check_format(fmt, 88200, 1)
check_rf64()
print("format_readers: sox, ffmpeg and soundfile read every format back")
