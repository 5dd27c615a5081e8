"""A real X session for smoke tests: Xvfb, the game in a real window, screenshots and mouse clicks.

Every wait polls for a condition and has a deadline; nothing waits a fixed time.
"""
import os
import sys
import shutil
import signal
import struct
import subprocess
import tempfile
import time

KEY = 0xB5  # the content files' scrambling key


def scramble(data: bytes) -> bytes:
    return bytes(b ^ KEY for b in data)


def wait_for(what, condition, timeout=20.0, step=0.05):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(step)
    raise AssertionError("timed out waiting for " + what)


class Installation:
    """A private copy of the demo installation's data with the demo's media."""

    def __init__(self, demo_dir, own_media=False):
        self.root = tempfile.mkdtemp(prefix="kvorana-smoke-")
        self.etc = os.path.join(self.root, "etc")
        self.data = os.path.join(self.root, "data")
        self.runtime = os.path.join(self.root, "run")
        os.makedirs(self.etc)
        os.makedirs(self.runtime, mode=0o700)
        shutil.copytree(os.path.join(demo_dir, "data"), self.data)
        media = os.path.join(demo_dir, "media")
        if own_media:
            # A private copy, so that a test can add pictures of its own.
            shutil.copytree(media, os.path.join(self.root, "media"))
            media = os.path.join(self.root, "media")
        self.media = media
        with open(os.path.join(self.etc, "KVORANA.INI"), "w") as f:
            f.write("[OBK]\nCD=%s/\nHD=%s/\n" % (media, self.data))

    def write_content(self, name, text: bytes):
        with open(os.path.join(self.data, name), "wb") as f:
            f.write(scramble(text))

    def write_bmp(self, rel, width, height, rgb):
        """A one-colour 24-bit Windows bitmap below the (private) media folder."""
        row = bytes((rgb[2], rgb[1], rgb[0])) * width
        row += b"\0" * ((4 - len(row) % 4) % 4)
        pixels = row * height
        header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
        path = os.path.join(self.media, *rel.split("/"))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(header + info + pixels)

    def read_content(self, name) -> bytes:
        with open(os.path.join(self.data, name), "rb") as f:
            return scramble(f.read())

    def read(self, name) -> bytes:
        with open(os.path.join(self.data, name), "rb") as f:
            return f.read()

    def close(self):
        shutil.rmtree(self.root, ignore_errors=True)


class XServer:
    def __init__(self, size="640x480x24"):
        r, w = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(w), "-screen", "0", size, "-nolisten", "tcp", "-noreset"],
            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        with os.fdopen(r, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise AssertionError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display, SDL_AUDIODRIVER="dummy")

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env, capture_output=True, text=True, check=check)

    def windows(self, name):
        r = self.run("xdotool", "search", "--name", name, check=False)
        return [w for w in r.stdout.split() if w]

    def picture_hash(self, window):
        """A hash of the window's whole picture: it changes when anything on it changes."""
        import hashlib
        raw = subprocess.run(["xwd", "-silent", "-id", str(window)], env=self.env, capture_output=True,
                             check=True).stdout
        return hashlib.sha1(raw[struct.unpack(">I", raw[:4])[0]:]).hexdigest()

    def pixels(self, window, points):
        """The colours (r, g, b) of some pixels of a window, read through one xwd call."""
        raw = subprocess.run(["xwd", "-silent", "-id", str(window)], env=self.env, capture_output=True,
                             check=True).stdout
        f = struct.unpack(">25I", raw[:100])
        header_size, bpp, bytes_per_line, ncolors = f[0], f[11], f[12], f[19]
        byte_order = f[7]
        out = []
        for x, y in points:
            offset = header_size + ncolors * 12 + y * bytes_per_line + x * (bpp // 8)
            value = int.from_bytes(raw[offset:offset + bpp // 8], "little" if byte_order == 0 else "big")
            out.append(((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF))
        return out

    def pixel(self, window, x, y):
        """The colour (r, g, b) of one pixel of a window."""
        return self.pixels(window, [(x, y)])[0]

    def screenshot(self, window, path):
        """Writes the window's picture as a PNG file (for people to look at)."""
        import zlib
        raw = subprocess.run(["xwd", "-silent", "-id", str(window)], env=self.env, capture_output=True,
                             check=True).stdout
        f = struct.unpack(">25I", raw[:100])
        header_size, width, height, bpp, bytes_per_line, ncolors = f[0], f[4], f[5], f[11], f[12], f[19]
        big = f[7] != 0
        base = header_size + ncolors * 12
        rows = []
        for y in range(height):
            row = bytearray(b"\0")
            line = raw[base + y * bytes_per_line: base + (y + 1) * bytes_per_line]
            for x in range(width):
                v = int.from_bytes(line[x * bpp // 8:(x + 1) * bpp // 8], "big" if big else "little")
                row += bytes(((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF))
            rows.append(bytes(row))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                      chunk(b"IDAT", zlib.compress(b"".join(rows))) + chunk(b"IEND", b""))

    def click(self, window, x, y):
        self.run("xdotool", "mousemove", "--window", str(window), str(x), str(y))
        self.run("xdotool", "mousedown", "1")
        self.run("xdotool", "mouseup", "1")

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Game:
    def __init__(self, xserver, binary, installation, *extra, windowed=True, runtime=None, environment=None,
                 **popen):
        """environment: variables to set (None removes one); popen: more arguments of Popen (user=, group=)."""
        # Another runtime folder is another user's session: its single-instance lock is its own.
        env = dict(xserver.env, XDG_RUNTIME_DIR=runtime or installation.runtime)
        for name, value in (environment or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        self.started = time.monotonic()
        mode = ["--windowed"] if windowed else []
        self.proc = subprocess.Popen([binary, *mode, "--config-dir", installation.etc, *extra], env=env,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, **popen)

    def terminate(self, timeout=20):
        self.proc.send_signal(signal.SIGTERM)
        return self.proc.wait(timeout=timeout)


class Enlarged:
    """A full-screen game window seen in the picture's own 640x480 coordinates: the helpers here take it in
    place of the X server. The picture is placed as the game places it: enlarged by the largest whole factor
    when that is 2 or more, else by the exact factor that fills the screen, and centred."""

    def __init__(self, xs, window):
        self.xs = xs
        geometry = xs.run("xdotool", "getwindowgeometry", str(window)).stdout
        self.width, self.height = (int(v) for v in geometry.split("Geometry:")[1].split()[0].split("x"))
        fit = max(1.0, min(self.width / 640, self.height / 480))
        self.scale = float(int(fit)) if fit >= 2 else fit
        self.left = (self.width - round(640 * self.scale)) // 2
        self.top = (self.height - round(480 * self.scale)) // 2

    def at(self, x, y):
        """The window point in the middle of the picture's pixel (x, y)."""
        return int(self.left + (x + 0.5) * self.scale), int(self.top + (y + 0.5) * self.scale)

    def pixel(self, window, x, y):
        return self.xs.pixel(window, *self.at(x, y))

    def pixels(self, window, points):
        return self.xs.pixels(window, [self.at(x, y) for x, y in points])

    def click(self, window, x, y):
        self.xs.click(window, *self.at(x, y))

    def run(self, *args, check=True):
        return self.xs.run(*args, check=check)

    def screenshot(self, window, path):
        self.xs.screenshot(window, path)

    def windows(self, name):
        return self.xs.windows(name)


def changed(xs, window, x, y, before, what, timeout=20):
    """Waits until the pixel (x, y) differs from `before`; gives the new colour."""
    return wait_for(what, lambda: xs.pixel(window, x, y) != before and xs.pixel(window, x, y), timeout=timeout)


def click_until_changed(xs, window, x, y, px, py, what):
    """Clicks until the pixel (px, py) changes. On a loaded machine a click can come before the screen is ready
    for it; it is given again after a while, so only clicks that are harmless when repeated may be used."""
    before = xs.pixel(window, px, py)
    for attempt in range(6):
        xs.click(window, x, y)
        try:
            return changed(xs, window, px, py, before, what, timeout=3)
        except AssertionError:
            if attempt == 5:
                raise


def display_colour(rgb):
    """The colour the game shows for a picture's colour: its pictures are held in the 16 bits per pixel of its
    display mode (5 bits red, 6 green, 5 blue)."""
    r, g, b = rgb[0] >> 3, rgb[1] >> 2, rgb[2] >> 3
    return ((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2))


def bmp_pixel(path, x, y):
    """The colour (r, g, b) of a pixel of a 24-bit Windows bitmap file (rows stored bottom up)."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack("<I", data[10:14])[0]
    width, height = struct.unpack("<ii", data[18:26])
    row = (width * 3 + 3) & ~3
    at = offset + (height - 1 - y) * row + x * 3
    return (data[at + 2], data[at + 1], data[at])


def close_title_page(xs, window, installation):
    """Waits until the title page is on screen (its picture's own colour, not a frame before it) and closes it
    with a click."""
    title = display_colour(bmp_pixel(os.path.join(installation.media, "BMP", "title.bmp"), 320, 240))
    wait_for("the title page", lambda: xs.pixel(window, 320, 240) == title)

    def title_closed():
        xs.click(window, 320, 240)
        return xs.pixel(window, 320, 240) != title
    wait_for("the title page to close", title_closed, step=0.2)


# The game kinds' buttons on the setup screen.
KIND_BUTTONS = {"test": (380, 280), "matching": (540, 284), "truefalse": (540, 357), "pictures": (387, 357)}


def set_up_game(xs, window, group, topic, kind, name):
    """From the topic selection: a group and a topic (points to click), a game of 5 of a kind, the name typed;
    waits until continue has rolled in."""
    # The group's topics appear, the one to click among them.
    click_until_changed(xs, window, *group, *topic, "the topics of the group")
    click_until_changed(xs, window, *topic, 450, 428, "the setup screen (its white name field)")
    click_until_changed(xs, window, 155, 273, 155, 273, "the count 5 chosen")
    click_until_changed(xs, window, *KIND_BUTTONS[kind], *KIND_BUTTONS[kind], "the kind chosen")
    xs.click(window, 450, 428)
    continue_before = xs.pixel(window, 600, 468)
    xs.run("xdotool", "type", "--delay", "20", name)
    changed(xs, window, 600, 468, continue_before, "the continue button to roll in")


def check_and_continue(xs, window):
    """Checks the page and follows continue to the results table. A second press of check does nothing, so it
    may be given again."""
    click_until_changed(xs, window, 318, 40, 600, 468, "the continue button after the check")
    click_until_changed(xs, window, 560, 468, 320, 140, "the results table")


def failure_shot(xs, name):
    """After a failure: the game's window as a PNG in the temporary folder, named on stderr."""
    try:
        windows = xs.windows("Kvorana Orbenik")
        if windows:
            path = os.path.join(tempfile.gettempdir(), "kvorana-smoke-%s-failure.png" % name)
            xs.screenshot(windows[0], path)
            print("screenshot of the failure: " + path, file=sys.stderr)
    except Exception as e:  # the failure itself matters more
        print("no screenshot: %s" % e, file=sys.stderr)
