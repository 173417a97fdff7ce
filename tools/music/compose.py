"""Synthesises the background music: a cheerful 16-bar country two-step in G.

Writes a 16-bit stereo 44100 Hz WAV of exactly one loop (32 s at 120 bpm).
Every note is mixed into the loop buffer modulo its length, so the tails of
the last bar ring on into the first: played back to back the loop has no
seam at all. Plucked strings, fiddle, upright bass, brushes and a
clip-clopping wood block, all additive synthesis with a fixed noise seed, so
the output is the same on every run.

usage: compose.py OUT.wav
"""
import sys
import wave

import numpy as np

RATE = 44100
BPM = 120
BEAT = 60.0 / BPM
BARS = 16
LOOP = int(round(BARS * 4 * BEAT * RATE))
PEAK = 10 ** (-3.0 / 20)          # leaves room for MP3 overshoot below -1 dBFS
# The file starts this long before the first downbeat, in the lull after the
# last bar's notes, where the MP3 coding noise on either side of the restart
# is a fifth of what it is on a beat.
LEAD = int(0.010 * RATE)

# One chord per bar: (bass root, bass fifth below/above, chord tones) in MIDI.
G, C, D, D7 = ((43, 50, (55, 59, 62, 67)), (48, 43, (55, 60, 64, 67)),
               (50, 45, (54, 57, 62, 66)), (50, 45, (54, 57, 60, 62)))
CHORDS = [G, G, C, G, G, G, D, D, G, G, C, C, G, D, G, D7]

# Fiddle tune: per bar, (beat, length in beats, MIDI note).
TUNE = [
    [(0, 1, 74), (1, .5, 71), (1.5, .5, 74), (2, 2, 79)],
    [(0, 1, 76), (1, 1, 74), (2, 1, 71), (3, 1, 67)],
    [(0, 1, 76), (1, .5, 72), (1.5, .5, 76), (2, 1, 79), (3, 1, 76)],
    [(0, 3, 74), (3, 1, 71)],
    [(0, .5, 67), (.5, .5, 69), (1, 1, 71), (2, 1, 74), (3, 1, 71)],
    [(0, 1, 79), (1, .5, 78), (1.5, .5, 76), (2, 2, 74)],
    [(0, 1, 69), (1, .5, 71), (1.5, .5, 72), (2, 1, 74), (3, 1, 78)],
    [(0, 2, 78), (2, 1, 76), (3, 1, 72)],
    [(0, .5, 71), (.5, .5, 74), (1, 1, 79), (2, 1, 74), (3, 1, 71)],
    [(0, 1, 74), (1, .5, 76), (1.5, .5, 74), (2, 2, 71)],
    [(0, 1, 72), (1, 1, 76), (2, 1, 79), (3, 1, 76)],
    [(0, .5, 76), (.5, .5, 74), (1, 1, 72), (2, 2, 69)],
    [(0, 1, 71), (1, 1, 74), (2, 2, 79)],
    [(0, 1, 78), (1, 1, 76), (2, 1, 74), (3, 1, 69)],
    [(0, 1, 67), (1, 1, 71), (2, 1, 74), (3, 1, 79)],
    [(0, 1.5, 78), (1.5, .5, 76), (2, .5, 74), (2.5, .5, 72), (3, 1, 69)],
]


def hz(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def at(bar, beat):
    return LEAD + int(round((bar * 4 + beat) * BEAT * RATE))


class Mix:
    """Stereo loop buffer; notes wrap round its end."""

    def __init__(self):
        self.buf = np.zeros((LOOP, 2))

    def add(self, start, mono, pan=0.0, gain=1.0):
        left = gain * np.cos((pan + 1) * np.pi / 4)
        right = gain * np.sin((pan + 1) * np.pi / 4)
        idx = (start + np.arange(len(mono))) % LOOP
        if len(mono) <= LOOP:
            # No sample index comes twice, so a plain indexed add does what
            # np.add.at does, sample for sample, many times faster.
            self.buf[idx, 0] += mono * left
            self.buf[idx, 1] += mono * right
        else:
            np.add.at(self.buf[:, 0], idx, mono * left)
            np.add.at(self.buf[:, 1], idx, mono * right)


def envelope(n, attack, release_at, release):
    t = np.arange(n) / RATE
    env = np.minimum(1.0, t / attack)
    tail = np.clip((t - release_at) / release, 0.0, 1.0)
    return env * (1.0 - tail)


def pluck(freq, seconds, brightness=1.0, decay=3.0):
    """Plucked string: harmonics that die away faster the higher they are."""
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for k in range(1, 16):
        if k * freq > 9000:
            break
        out += (brightness ** (k - 1) / k) * np.exp(-t * decay * (1 + 0.45 * k)) \
            * np.sin(2 * np.pi * k * freq * t + 0.3 * k)
    return out * np.minimum(1.0, t / 0.002)


def fiddle(freq, seconds):
    """Bowed string: bright harmonics, a soft bow attack, vibrato that grows in."""
    n = int((seconds + 0.08) * RATE)
    t = np.arange(n) / RATE
    vib = 1 + 0.006 * np.minimum(1.0, t / 0.25) * np.sin(2 * np.pi * 5.6 * t)
    phase = 2 * np.pi * freq * np.cumsum(vib) / RATE
    out = np.zeros(n)
    for k in range(1, 14):
        if k * freq > 8000:
            break
        out += (1.0 / k ** 1.5) * np.sin(k * phase)
    return out * envelope(n, 0.035, seconds - 0.02, 0.09)


def noise_burst(rng, seconds, decay, tone=0.0):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    white = rng.standard_normal(n)
    # A first difference tilts the noise towards the highs, like brushes on a skin.
    hiss = np.diff(white, prepend=0.0) * (1 - tone) + white * tone
    return hiss * np.exp(-t * decay)


def woodblock(freq, seconds=0.12):
    n = int(seconds * RATE)
    t = np.arange(n) / RATE
    return (np.sin(2 * np.pi * freq * t) + 0.4 * np.sin(2 * np.pi * 2.7 * freq * t)) \
        * np.exp(-t * 55) * np.minimum(1.0, t / 0.0008)


def compose():
    mix = Mix()
    rng = np.random.RandomState(1882)
    for bar, (root, fifth, chord) in enumerate(CHORDS):
        # Boom: alternating bass on 1 and 3, with a walk-up into chord changes.
        mix.add(at(bar, 0), pluck(hz(root), 0.9, 0.5, 4.0), 0.0, 0.45)
        mix.add(at(bar, 2), pluck(hz(fifth), 0.9, 0.5, 4.0), 0.0, 0.42)
        nxt = CHORDS[(bar + 1) % BARS][0]
        if nxt != root:
            step = 1 if nxt > root else -1
            mix.add(at(bar, 3), pluck(hz(nxt - 2 * step), 0.45, 0.5, 5.0), 0.0, 0.32)
            mix.add(at(bar, 3.5), pluck(hz(nxt - step), 0.45, 0.5, 5.0), 0.0, 0.32)
        # Chick: a quick strum on 2 and 4, plus a light off-beat banjo roll.
        for beat in (1, 3):
            for i, note in enumerate(chord):
                mix.add(at(bar, beat) + i * 190, pluck(hz(note), 0.5, 0.75, 7.0), -0.35, 0.15)
        for beat, idx in ((0.5, 3), (1.5, 1), (2.5, 2), (3.5, 3)):
            mix.add(at(bar, beat), pluck(hz(chord[idx] + 12), 0.35, 0.8, 9.0), -0.55, 0.09)
        # Tune.
        for beat, length, note in TUNE[bar]:
            mix.add(at(bar, beat), fiddle(hz(note), length * BEAT * 0.95), 0.3, 0.15)
        # Rhythm section: brushes on 2 and 4, shaker eighths, clip-clop hooves.
        for beat in (1, 3):
            mix.add(at(bar, beat), noise_burst(rng, 0.25, 22, 0.2), 0.1, 0.045)
        for eighth in range(8):
            accent = 1.0 if eighth % 2 else 0.6
            mix.add(at(bar, eighth / 2), noise_burst(rng, 0.06, 70), 0.45, 0.035 * accent)
        for beat, freq, pan in ((0, 1150, -0.6), (0.75, 900, -0.5), (2, 1150, 0.5),
                                (2.75, 900, 0.6)):
            mix.add(at(bar, beat), woodblock(freq), pan, 0.11)
    out = mix.buf
    # Remove any DC so the loop sits on zero, then set the level.
    out -= out.mean(axis=0)
    out *= PEAK / np.abs(out).max()
    return out


def write_wav(path, samples):
    pcm = np.clip(np.rint(samples * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    write_wav(sys.argv[1], compose())
