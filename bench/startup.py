"""Start-up figures of the real program under Xvfb (not run by CI).

    python3 bench/startup.py build/kvorana build/demo [runs]

Prints the medians over the runs: time to the first window, time until a click closes the title page (the
main window takes input), resident memory after start-up, and CPU use while idle and during the title page.
"""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "smoke"))
from xsession import Game, Installation, XServer  # noqa: E402

binary, demo = sys.argv[1], sys.argv[2]
runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
ticks = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0


def bmp_pixels(path, points):
    """Colours of a few points of an uncompressed 24-bit Windows bitmap."""
    import struct
    with open(path, "rb") as f:
        data = f.read()
    offset, width, height = struct.unpack("<I", data[10:14])[0], *struct.unpack("<ii", data[18:26])
    stride = (width * 3 + 3) & ~3
    out = []
    for x, y in points:
        at = offset + (height - 1 - y) * stride + x * 3
        out.append((data[at + 2], data[at + 1], data[at]))
    return out


POINTS = [(320, 240), (100, 100), (540, 400), (320, 60)]
TITLE = bmp_pixels(os.path.join(demo, "media", "BMP", "title.bmp"), POINTS)


def shows_title(w):
    return xs.pixels(w, POINTS) == TITLE


window_ms, title_ms, input_ms, rss, idle_cpu, title_cpu = [], [], [], [], [], []
xs = XServer()
try:
    for run in range(runs):
        inst = Installation(demo)
        game = Game(xs, binary, inst)
        start = game.started
        while not xs.windows("Kvorana Orbenik"):
            time.sleep(0.002)
        window_ms.append((time.monotonic() - start) * 1000)
        w = xs.windows("Kvorana Orbenik")[0]
        while not shows_title(w):
            time.sleep(0.002)
        title_ms.append((time.monotonic() - start) * 1000)
        if run == 0:
            # CPU during the title page's one-second timer, over five seconds.
            c0 = cpu_seconds(game.proc.pid)
            time.sleep(5)
            title_cpu.append((cpu_seconds(game.proc.pid) - c0) / 5 * 100)
        if run > 0:
            # Click until the title page closes: from then on the main window takes input.
            while True:
                xs.click(w, 320, 240)
                if not shows_title(w):
                    break
            input_ms.append((time.monotonic() - start) * 1000)
        else:
            xs.click(w, 320, 240)
        time.sleep(0.5)
        rss.append(rss_mb(game.proc.pid))
        if run == 0:
            c0 = cpu_seconds(game.proc.pid)
            time.sleep(5)
            idle_cpu.append((cpu_seconds(game.proc.pid) - c0) / 5 * 100)
        game.terminate()
        inst.close()
finally:
    xs.close()

print("runs: %d (the first run also measures the title page's CPU, so its input time is left out)" % runs)
print("first window:         median %.0f ms (min %.0f, max %.0f)" % (statistics.median(window_ms), min(window_ms), max(window_ms)))
print("title page on screen:  median %.0f ms (min %.0f, max %.0f)" % (statistics.median(title_ms), min(title_ms), max(title_ms)))
print("title closes on click: median %.0f ms (min %.0f, max %.0f)" % (statistics.median(input_ms), min(input_ms), max(input_ms)))
print("resident memory:      median %.1f MB" % statistics.median(rss))
print("CPU during title page: %.2f %% of a core" % title_cpu[0])
print("CPU while idle:        %.2f %% of a core" % idle_cpu[0])
