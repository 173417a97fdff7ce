"""The game as the only client of a bare X server, as under a bare xinit or
xvfb-run: such a server resets when its last client leaves, and one started
with -terminate ends then, so a start that leaves it clientless for a moment
(between the display check's connection and the window's) finds no display.
Each start gets a fresh `Xvfb -terminate` that nothing else connects to
until the title shows; the title is read from the server's framebuffer file
(-fbdir), which takes no connection. Every start must reach the title,
Escape then ends it with status 0 and nothing on stderr, and the server ends
with its last client."""
import os
import shutil
import struct
import subprocess
import tempfile
import time

import numpy

import pictures
from player import TITLE, WIDTH, HEIGHT, game_environment
from scenario import START_TIMEOUT, Scenario, shows

STARTS = 3
# Where the window opens with no window manager (e2e_window checks it): the
# server is read without connecting to it, so it cannot be asked.
ORIGIN_X, ORIGIN_Y = 100, 100


class BareServer:
    """An Xvfb with -terminate and its screen in a file: read without
    connecting, so the game is its first and only client."""

    def __init__(self, folder):
        number_read, number_write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(number_write), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp", "-terminate", "-fbdir", folder],
            pass_fds=(number_write,), stderr=subprocess.DEVNULL)
        os.close(number_write)
        # Written once the server takes connections; nothing if it fails.
        with os.fdopen(number_read) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.framebuffer = os.path.join(folder, "Xvfb_screen0")

    def grab(self):
        """The game's window area as rows of (red, green, blue), like
        player.Screen.grab, from the XWD file that is the server's screen."""
        with open(self.framebuffer, "rb") as screen:
            data = screen.read()
        # XWD header: 25 big-endian 32-bit fields, then the colour map.
        fields = struct.unpack(">25I", data[:100])
        header_size, byte_order, bits_per_pixel = fields[0], fields[7], fields[11]
        bytes_per_line, colours = fields[12], fields[19]
        if bits_per_pixel != 32:
            raise RuntimeError("framebuffer of %d bits per pixel" % bits_per_pixel)
        rows = numpy.frombuffer(data, numpy.uint8, offset=header_size + 12 * colours,
                                count=bytes_per_line * (ORIGIN_Y + HEIGHT))
        pixels = rows.reshape(ORIGIN_Y + HEIGHT, bytes_per_line // 4, 4)[
            ORIGIN_Y:, ORIGIN_X:ORIGIN_X + WIDTH]
        # LSBFirst holds BGRX, MSBFirst XRGB.
        rgb = pixels[:, :, 2::-1] if byte_order == 0 else pixels[:, :, 1:]
        return rgb.astype(numpy.int16)

    def running(self):
        return self.process.poll() is None

    def stop(self):
        if self.running():
            self.process.kill()
        self.process.wait()


def start_once(sc, title, attempt, folder):
    server = BareServer(folder)
    environment = game_environment()
    environment["DISPLAY"] = server.display
    environment["XDG_CONFIG_HOME"] = os.path.join(folder, "config")
    environment["XDG_DATA_HOME"] = os.path.join(folder, "data")
    errors = tempfile.TemporaryFile()
    game = subprocess.Popen([sc.binary], cwd=sc.data, env=environment,
                            stdout=subprocess.DEVNULL, stderr=errors)
    try:
        shot = None
        deadline = time.monotonic() + START_TIMEOUT
        while time.monotonic() < deadline and game.poll() is None and server.running():
            candidate = server.grab()
            if shows(title)(candidate):
                shot = candidate
                break
            time.sleep(0.1)
        errors.seek(0)
        said = errors.read().decode(errors="replace")
        if not sc.expect(shot is not None, "start %d reaches the title (game %s, stderr %r)" % (
                attempt, "running" if game.poll() is None else "exited with %s" % game.returncode,
                said[-500:]), server.grab() if server.running() else None):
            return

        # Now a second client may come: the game holds its own connection.
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % TITLE],
                               env=environment, capture_output=True, text=True).stdout.split()
        sc.require(found, "start %d: its window is on the screen" % attempt)
        subprocess.run(["xdotool", "key", "--window", found[0], "Escape"], env=environment,
                       capture_output=True)
        try:
            status = game.wait(20)
        except subprocess.TimeoutExpired:
            status = None
        sc.expect(status == 0, "start %d: Escape ends it with status 0 (%s)" % (attempt, status))
        errors.seek(0)
        said = errors.read().decode(errors="replace")
        sc.expect(said == "", "start %d: nothing is printed on stderr: %r" % (attempt, said[-500:]))
        try:
            server.process.wait(20)
        except subprocess.TimeoutExpired:
            pass
        sc.expect(not server.running(),
                  "start %d: the server ended with its last client, so none other held it" % attempt)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        server.stop()


def play(sc):
    title = pictures.screen_picture(sc.data, "titlescreen.png")
    for attempt in range(1, STARTS + 1):
        folder = tempfile.mkdtemp(prefix="stampedo-bare-")
        try:
            start_once(sc, title, attempt, folder)
        finally:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    Scenario("bare-server").run(play)
