"""The real game started from a data folder with a part missing or damaged,
one row of the table below per run:
  nofont        no fonts/: the one failure that stops the game; it says why
                on stderr, exactly, naming the file by its full path, and
                exits with status 1
  font-gone     the font a link to a file that has gone (as when the font's
                package is removed): the line names where the link leads
  font-fifo     a named pipe in place of the font: the same failure, at once
                (the game must not wait for a writer)
  font-half     the font cut to half its length: FreeType may still open it
                and draw nothing (as it does with the game's font), which
                fails the same way with its own line
  font-blank    the font with its outlines blanked out: that line, surely
  font-random   random bytes in place of the font: the same failure
  font-widths   the font cut short in its last table, the glyph widths: it
                draws every letter, with no width to move on; its own line
  nopictures    no images/: every picture is a blank white square, and the
                game still plays to the end: the bull escapes behind white
                squares and "game over" shows in black
  picture-junk  200 MB of junk in place of a sprite: the game starts and no
                more than the first few kilobytes of it are read
  nomusic       no audio/: the game plays in silence, as ever
  music-fifo    a named pipe in place of the music: silence, no waiting
  music-half    the music cut to half its length: the half plays, and loops
  music-random  random bytes in place of the music: silence
  music-junk    a short tune with junk in its middle: it plays through the
                damage and round the loop
Except for the font's one line, nothing is printed on stderr, at start-up or
later: the music rows record what would be heard through SDL's disk driver
into a pipe that the test reads, well past the damage and the loop."""
import os
import random
import re
import shutil
import struct
import subprocess
import tempfile
import threading
import time

import numpy

import lettering
import pictures
from scenario import START_TIMEOUT, Scenario, clock, expect_text, shows, walk_into_play


def font_line(cause, how=""):
    """The font's failure line; {font} stands for the font's full path."""
    return "stampedo: the font {font}" + how + " cannot be used: " + cause + "\n"


NOT_A_FONT = "FT_New_Face failed (there is probably a problem with your font file)"
FONT_MESSAGE = font_line(NOT_A_FONT)
INK_MESSAGE = font_line("it draws nothing for some of the game's letters")
WIDTHS_MESSAGE = font_line("it gives some of the game's letters no width, or more than an em")
GONE_TARGET = "/nonexistent/fonts/BecauseWeMentor-Regular.otf"
FAST_CLOCK = clock(4)
FONT = "fonts/handwriting.ttf"
MUSIC = "audio/backgroundmusic.mp3"
SPRITE = "images/bull1.png"
TUNE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound", "fixtures", "tones.mp3")

# Some 24 s of 16-bit stereo at 44100 Hz: past the end of half the music,
# and many times round the short tune.
HEARD_BYTES = 24 * 44100 * 4
JUNK_BYTES = 200 * 1024 * 1024
READ_LIMIT = 4096  # what the game may read of a junk picture


def junk(size, seed):
    return random.Random(seed).randbytes(size)


# Ways to spoil a data file: each writes `path` from the real file at `real`.
def fifo(path, real):
    os.mkfifo(path)


def half(path, real):
    with open(real, "rb") as whole:
        content = whole.read()
    with open(path, "wb") as cut:
        cut.write(content[:len(content) // 2])


def random_bytes(path, real):
    with open(path, "wb") as out:
        out.write(junk(os.path.getsize(real), 12))


# A TrueType face whose outlines are easy to blank; the game's own face
# keeps its outlines in a CFF table.
TRUETYPE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def blank_outlines(path, real):
    # Every outline in the glyf table zeroed: the font opens, each glyph loads
    # as nothing.
    with open(TRUETYPE, "rb") as font:
        content = bytearray(font.read())
    tables = struct.unpack(">H", content[4:6])[0]
    for record in range(12, 12 + 16 * tables, 16):
        tag, _, offset, length = struct.unpack(">4sIII", content[record:record + 16])
        if tag == b"glyf":
            content[offset:offset + length] = bytes(length)
    with open(path, "wb") as out:
        out.write(content)


def gone(path, real):
    os.symlink(GONE_TARGET, path)


def cut_in_widths(path, real):
    # The game's face keeps its glyph widths (hmtx) in its last table.
    with open(real, "rb") as font:
        content = font.read()
    tables = struct.unpack(">H", content[4:6])[0]
    for record in range(12, 12 + 16 * tables, 16):
        tag, _, offset, length = struct.unpack(">4sIII", content[record:record + 16])
        if tag == b"hmtx":
            assert offset + length == len(content), "hmtx is no longer the font's last table"
            content = content[:offset + 8]
    with open(path, "wb") as out:
        out.write(content)


def tune_with_junk(path, real):
    with open(TUNE, "rb") as tune:
        content = tune.read()
    middle = len(content) // 2
    with open(path, "wb") as out:
        out.write(content[:middle] + junk(1500, 13) + content[middle + 1500:])


def huge_junk(path, real):
    # 64 kB of random bytes, then zeros up to 200 MB without taking the disk.
    with open(path, "wb") as out:
        out.write(junk(64 * 1024, 14))
        out.truncate(JUNK_BYTES)


def data_folder(data, folders, spoilt):
    """A temporary data folder with links to the real folders named, in
    which the one file named by spoilt = (path, maker) is made by maker and
    the other files of its folder are links to the real ones."""
    place = tempfile.mkdtemp(prefix="stampedo-data-")
    spoilt_folder = os.path.dirname(spoilt[0]) if spoilt else None
    for folder in folders:
        if folder != spoilt_folder:
            os.symlink(os.path.join(data, folder), os.path.join(place, folder))
            continue
        os.mkdir(os.path.join(place, folder))
        for name in os.listdir(os.path.join(data, folder)):
            if os.path.join(folder, name) != spoilt[0]:
                os.symlink(os.path.join(data, folder, name), os.path.join(place, folder, name))
    if spoilt:
        path, maker = spoilt
        maker(os.path.join(place, path), os.path.join(data, path))
    return place


def font_fails(sc, data):
    status = sc.launch(data).wait_exit(START_TIMEOUT)
    sc.expect(status == 1, "the game exits with status 1 during start-up (%s)" % status)


def no_pictures(sc, data):
    blank = shows(numpy.full((pictures.HEIGHT, pictures.WIDTH, 3), 255, numpy.int16))
    game = sc.launch(data, faketime=FAST_CLOCK)
    game.wait_window(START_TIMEOUT)
    shot = game.wait_for(blank, START_TIMEOUT)
    sc.require(shot is not None, "the title screen shows blank white", game.grab())
    # Title, instructions and field all look alike now; only play moves the
    # bull on to its escape, which the game-over lettering then tells.
    game.move(400, 300)
    game.click()
    game.click()
    shot = game.wait_for(lettering.shown(lettering.GAME_OVER), 90)
    sc.require(shot is not None, "two presses reach play: the unseen bull escapes", game.grab())
    sc.keep(shot, "game-over")
    expect_text(sc, lettering.Reader(sc.data), shot, lettering.GAME_OVER, "game over", ["level 2", "0 roped"])
    left, top = lettering.GAME_OVER[1][:2]
    around = shot.copy()
    around[top:, left:] = 255
    sc.expect((around == 255).all(), "the field around the lettering is blank white", shot)
    escape_ends(sc, game)


def escape_ends(sc, game):
    game.key("Escape")
    sc.expect(game.wait_exit(20) == 0, "Escape ends the game with status 0")


def play_and_leave(sc, game):
    walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                   pictures.screen_picture(sc.data, "instructions.png"), pictures.Field(sc.data).shows)
    escape_ends(sc, game)


def no_music(sc, data):
    play_and_leave(sc, sc.launch(data))


class Listener:
    """What the game would play, read from SDL's disk driver through a named
    pipe: the driver writes as fast as it is read (no delay), so the test
    hears HEARD_BYTES quickly, and no file grows."""

    def __init__(self, folder):
        self.pipe = os.path.join(folder, "heard.raw")
        os.mkfifo(self.pipe)
        self.heard = bytearray()
        self.enough = threading.Event()
        self.reader = None
        threading.Thread(target=self.listen, daemon=True).start()

    def environment(self):
        return {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": self.pipe, "SDL_DISKAUDIODELAY": "0"}

    def listen(self):
        self.reader = os.open(self.pipe, os.O_RDONLY)  # waits for the game's output to open
        while len(self.heard) < HEARD_BYTES:
            chunk = os.read(self.reader, 1 << 16)
            if not chunk:
                break
            self.heard += chunk
        self.enough.set()
        # Then the rest is drained at a few times the pace of real sound
        # until the game has gone: a closed pipe would kill it, and a full
        # one would hold its exit (the output's file stays locked while a
        # write waits).
        while os.read(self.reader, 1 << 16):
            time.sleep(0.02)

    def samples(self):
        return numpy.frombuffer(bytes(self.heard[:HEARD_BYTES]), numpy.int16)

    def close(self):
        if self.reader is not None:
            os.close(self.reader)


def heard_again(samples, length):
    """Whether the first `length` samples of sound (left channel) come round
    again later, within a rounding step: the music has looped."""
    left = samples[0::2].astype(numpy.int32)
    sounding = numpy.flatnonzero(numpy.abs(left) > 1000)
    if len(sounding) == 0 or sounding[0] + length > len(left):
        return False
    start = sounding[0]
    opening = left[start:start + length]
    peak = int(numpy.argmax(numpy.abs(opening)))
    later = numpy.flatnonzero(numpy.abs(left[start + peak + 1:] - opening[peak]) <= 2) + start + 1
    for candidate in later:
        if candidate + length <= len(left) and numpy.abs(left[candidate:candidate + length] - opening).max() <= 2:
            return True
    return False


def music_plays(sounds):
    """Plays into the field with the music heard through the pipe; with
    `sounds` the music must loop, else all is silent."""
    def run(sc, data):
        listener = Listener(data)
        try:
            game = sc.launch(data, environment=listener.environment())
            walk_into_play(sc, pictures.screen_picture(sc.data, "titlescreen.png"),
                           pictures.screen_picture(sc.data, "instructions.png"), pictures.Field(sc.data).shows)
            sc.require(listener.enough.wait(120), "the game plays %d s of sound or silence" % (
                HEARD_BYTES // (44100 * 4)))
            samples = listener.samples()
            if sounds:
                sc.expect(heard_again(samples, 4410), "the music is heard, and heard again after its end")
            else:
                sc.expect(not samples.any(), "all is silent")
            escape_ends(sc, game)
        finally:
            listener.close()
    return run


def bytes_read(trace, name):
    """Bytes that read calls returned from files whose path ends in name,
    from an `strace -f -y -s 0` log (calls interrupted by another thread's
    included)."""
    total = 0
    pending = {}
    call = re.compile(r"^(\d+)\s+(?:read|pread64)\(\d+<([^>]*)>")
    resumed = re.compile(r"^(\d+)\s+<\.\.\. (?:read|pread64) resumed>")
    result = re.compile(r"= (-?\d+)[^=]*$")
    for line in trace.splitlines():
        started, finished = call.match(line), resumed.match(line)
        if started and line.endswith("<unfinished ...>"):
            pending[started.group(1)] = started.group(2)
            continue
        path = started.group(2) if started else pending.pop(finished.group(1), "") if finished else ""
        returned = result.search(line)
        if path.endswith(name) and returned:
            total += max(0, int(returned.group(1)))
    return total


def picture_junk(sc, data):
    trace = os.path.join(data, "reads.log")
    game = sc.launch(data, wrapper=["strace", "-f", "-y", "-qq", "-s", "0", "-e", "trace=read,pread64",
                                    "-e", "signal=none", "-o", trace])
    game.wait_window(START_TIMEOUT)
    shot = game.wait_for(shows(pictures.screen_picture(sc.data, "titlescreen.png")), START_TIMEOUT)
    sc.require(shot is not None, "the title screen shows", game.grab())
    escape_ends(sc, game)
    with open(trace) as log:
        read = bytes_read(log.read(), SPRITE)
    sc.expect(0 < read <= READ_LIMIT, "the game read %d bytes of the %d MB of junk" % (read, JUNK_BYTES >> 20))


ALL = ["images", "fonts", "audio"]
# Each row: the data folders the game gets, the file spoilt in them (and
# how), how the game must behave, and all it may print on stderr (or a
# choice of such).
CASES = {
    "nofont": (["images", "audio"], None, font_fails, font_line(NOT_A_FONT, " (no such file)")),
    "font-gone": (ALL, (FONT, gone), font_fails,
                  font_line(NOT_A_FONT, " (a link to %s, which is missing)" % GONE_TARGET)),
    "font-fifo": (ALL, (FONT, fifo), font_fails, FONT_MESSAGE),
    # Half a font may lose tables it needs or only outlines, by its layout.
    "font-half": (ALL, (FONT, half), font_fails, (INK_MESSAGE, FONT_MESSAGE)),
    "font-blank": (ALL, (FONT, blank_outlines), font_fails, INK_MESSAGE),
    "font-random": (ALL, (FONT, random_bytes), font_fails, FONT_MESSAGE),
    "font-widths": (ALL, (FONT, cut_in_widths), font_fails, WIDTHS_MESSAGE),
    "nopictures": (["fonts", "audio"], None, no_pictures, ""),
    "picture-junk": (ALL, (SPRITE, huge_junk), picture_junk, ""),
    "nomusic": (["images", "fonts"], None, no_music, ""),
    "music-fifo": (ALL, (MUSIC, fifo), music_plays(False), ""),
    "music-half": (ALL, (MUSIC, half), music_plays(True), ""),
    "music-random": (ALL, (MUSIC, random_bytes), music_plays(False), ""),
    "music-junk": (ALL, (MUSIC, tune_with_junk), music_plays(True), ""),
}


def play(sc):
    case = sc.arguments[0]
    sc.require(case in CASES, "a known case: %s" % ", ".join(CASES))
    folders, spoilt, run, printed = CASES[case]
    data = data_folder(sc.data, folders, spoilt)
    try:
        run(sc, data)
        # Only once the game has ended is all its stderr there to read.
        if not sc.game.running():
            errors = sc.game.error_output()
            font = os.path.join(os.path.realpath(data), FONT)
            lines = printed if isinstance(printed, tuple) else (printed,)
            allowed = [line.format(font=font) for line in lines]
            sc.expect(errors in allowed, "stderr holds exactly %s: %r" % (
                " or ".join(map(repr, allowed)), errors[-500:]))
    finally:
        sc.game.stop()
        shutil.rmtree(data)


if __name__ == "__main__":
    Scenario("failures", extra=["CASE"]).run(play)
