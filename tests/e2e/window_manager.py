"""Debian's openbox on the private screen, for the scenarios that need a
window manager: started on entering a `with` block, once it manages the
screen (its work area, the last thing it sets up, is on the root window),
and stopped on leaving it. pause() and resume() stop and continue it, as a
window manager that hangs would be."""
import signal
import subprocess
import time


class WindowManager:
    def __init__(self, sc, arguments=()):
        self.sc = sc
        self.arguments = list(arguments)
        self.process = None

    def __enter__(self):
        self.process = subprocess.Popen(["openbox", "--sm-disable"] + self.arguments,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 20
        managing = False
        while not managing and time.monotonic() < deadline:
            found = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"],
                                   capture_output=True, text=True)
            managing = "window id" in found.stdout and "_NET_WORKAREA(CARDINAL)" in found.stdout
            if not managing:
                time.sleep(0.1)
        if not managing:
            self.stop()
        self.sc.require(managing, "openbox manages the screen")
        return self

    def __exit__(self, *_):
        self.stop()

    def pause(self):
        self.process.send_signal(signal.SIGSTOP)

    def resume(self):
        self.process.send_signal(signal.SIGCONT)

    def state(self):
        """How the process stands, in the kernel's words, for a failure's log."""
        if self.process.poll() is not None:
            return "exited with %s" % self.process.returncode
        try:
            with open("/proc/%d/status" % self.process.pid) as status:
                return next(line.strip() for line in status if line.startswith("State:"))
        except (OSError, StopIteration):
            return "state unknown"

    def stop(self):
        if self.process is not None:
            self.resume()
            self.process.terminate()
            self.process.wait(10)
            self.process = None
