"""Reads the game's trace (`stampedo --trace FILE`): one line per frame of
the game's own state, `name=value` fields separated by spaces, which a
scenario follows while the game runs instead of guessing the state from
screenshots. HACKING.md lists the fields. A frame reads as a dict whose
values are typed: points (`bull=12.5,30`) as (x, y) tuples of floats in
world units, the flags as bools, clock, level and roped as ints, dt and
speed as floats, screen and timing as strings."""
import os
import time

FLAGS = {"escaping", "bull-roped", "tied", "paused"}
WHOLE = {"clock", "level", "roped"}
TEXT = {"screen", "timing"}


def parse(line):
    """One trace line as a dict of typed values."""
    frame = {}
    for field in line.split():
        name, _, value = field.partition("=")
        if name in FLAGS:
            frame[name] = value == "1"
        elif name in WHOLE:
            frame[name] = int(value)
        elif name in TEXT:
            frame[name] = value
        elif "," in value:
            x, y = value.split(",")
            frame[name] = (float(x), float(y))
        else:
            frame[name] = float(value)
    return frame


def read(path):
    """Every frame of a finished trace, in order."""
    with open(path) as lines:
        return [parse(line) for line in lines if line.endswith("\n")]


class Follower:
    """Follows a trace as the game writes it: only whole lines count (the
    game flushes a line at a time), and the file may not exist yet."""

    def __init__(self, path):
        self.path = path
        self.file = None
        self.partial = ""
        self.last = None  # the latest frame seen
        self.count = 0    # frames seen so far
        self.poll = 0.005  # seconds between looks while waiting

    def new_frames(self):
        """The frames written since the last call, in order."""
        if self.file is None:
            if not os.path.exists(self.path):
                return []
            self.file = open(self.path)
        self.partial += self.file.read()
        *lines, self.partial = self.partial.split("\n")
        frames = [parse(line) for line in lines if line]
        if frames:
            self.last = frames[-1]
            self.count += len(frames)
        return frames

    def latest(self):
        """The latest frame written, or None before the first."""
        self.new_frames()
        return self.last

    def wait_for(self, condition, timeout, running=lambda: True):
        """The first new frame for which condition(frame) holds, or None when
        the time is up or running() says the game has gone."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and running():
            for frame in self.new_frames():
                if condition(frame):
                    return frame
            time.sleep(self.poll)
        return None

    def close(self):
        if self.file is not None:
            self.file.close()
