"""Debian's openbox on the private screen, for the scenarios that need a
window manager: started on entering a `with` block, once it manages the
screen, and stopped on leaving it."""
import subprocess
import time


class WindowManager:
    def __init__(self, sc):
        self.sc = sc
        self.process = None

    def __enter__(self):
        self.process = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        managing = False
        while not managing and time.monotonic() < deadline:
            found = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                   capture_output=True, text=True)
            managing = "window id" in found.stdout
            if not managing:
                time.sleep(0.1)
        if not managing:
            self.stop()
        self.sc.require(managing, "openbox manages the screen")
        return self

    def __exit__(self, *_):
        self.stop()

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            self.process.wait(10)
            self.process = None
