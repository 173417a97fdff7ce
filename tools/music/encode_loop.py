"""Encodes one loop of music as an MP3 that restarts without a seam.

An MP3 encoder sees silence before the first sample and after the last, so
the first and last milliseconds of a plain encode come out smeared, which
is heard as a faint tick each time the loop restarts. Here the encoder is
fed the loop with its own end before it and its own start after it
(CONTEXT samples each), and the LAME tag's encoder-delay and padding
fields are widened by CONTEXT so a gapless decoder (libmpg123, which the
game's audio library uses) trims that context off again: decoded, the file
is exactly the loop, sample for sample in length, with both edges encoded
as the middle of the music.

usage: encode_loop.py LOOP.wav OUT.mp3
"""
import os
import subprocess
import sys
import tempfile
import wave

CONTEXT = 2304            # two frames; keeps delay and padding under 4096
LAME = ["lame", "--quiet", "--noreplaygain", "--cbr", "-b", "128", "-q", "2", "-m", "j"]


def crc16(data):
    """CRC-16/ARC, the checksum the LAME tag carries over its first 190 bytes."""
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def widen_lame_tag(mp3, extra_delay, extra_padding):
    """Add to the encoder delay and padding recorded in the LAME tag."""
    data = bytearray(mp3)
    xing = max(data.find(b"Info", 0, 64), data.find(b"Xing", 0, 64))
    lame = data.find(b"LAME", xing, xing + 200)
    if xing < 0 or lame < 0 or lame != xing + 120:
        raise SystemExit("encode_loop: unexpected first frame; no LAME tag found")
    field = int.from_bytes(data[lame + 21:lame + 24], "big")
    delay = (field >> 12) + extra_delay
    padding = (field & 0xFFF) + extra_padding
    if delay > 0xFFF or padding > 0xFFF:
        raise SystemExit("encode_loop: context too long for the LAME tag")
    data[lame + 21:lame + 24] = ((delay << 12) | padding).to_bytes(3, "big")
    data[lame + 34:lame + 36] = crc16(bytes(data[:lame + 34])).to_bytes(2, "big")
    return bytes(data)


def main(src, dst):
    with wave.open(src, "rb") as w:
        params = w.getparams()
        frames = w.readframes(w.getnframes())
    step = params.sampwidth * params.nchannels
    if len(frames) < CONTEXT * step:
        raise SystemExit("encode_loop: loop shorter than the context")
    wrapped = frames[-CONTEXT * step:] + frames + frames[:CONTEXT * step]
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "wrapped.wav")
        mp3 = os.path.join(tmp, "out.mp3")
        with wave.open(wav, "wb") as w:
            w.setparams(params)
            w.writeframes(wrapped)
        subprocess.run(LAME + [wav, mp3], check=True)
        with open(mp3, "rb") as f:
            data = f.read()
    with open(dst, "wb") as f:
        f.write(widen_lame_tag(data, CONTEXT, CONTEXT))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
