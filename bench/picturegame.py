"""Resident memory of the real program through a whole picture game of 20 tasks under Xvfb (not run by CI).

    python3 bench/picturegame.py build/kvorana build/demo [runs] [--topic GROUP TOPIC] [--wrap "COMMAND ..."]

The pupil's road by mouse: the title page, a topic (Amerika by default: maps of every kind and photos), the
picture game of 20, each of the 20 tasks opened from the task list and answered (a place of its map or a photo's
caption), the check after each page of 10, continue, and the results table. The program's resident memory
(VmRSS) is sampled after start-up and after every task; the peak (VmHWM) is read at the results table. Prints the
medians over the runs. --wrap runs the program under another one (a heap profiler:
--wrap "heaptrack -o /tmp/kvorana-game"); the memory read is then the wrapper's child's.
"""
import os
import re
import shlex
import statistics
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "smoke"))
from xsession import Installation, XServer, bmp_pixel, display_colour, scramble, wait_for  # noqa: E402

argv = sys.argv[1:]
wrap = []
if "--wrap" in argv:
    i = argv.index("--wrap")
    wrap = shlex.split(argv[i + 1])
    del argv[i:i + 2]
group, topic_in_group = 3, 3
if "--topic" in argv:
    i = argv.index("--topic")
    group, topic_in_group = int(argv[i + 1]), int(argv[i + 2])
    del argv[i:i + 3]
binary, demo = argv[0], argv[1]
runs = int(argv[2]) if len(argv) > 2 else 3

OFFSETS = [0, 0, 3, 6, 11, 15]
GROUP_TOPS = {3: [140, 205, 260, 315, 370, 425], 4: [140, 219, 287, 355]}
topic_number = OFFSETS[group] + topic_in_group
group_point = (150, 140 + 61 * (group - 1) + 26)
topic_point = (400, GROUP_TOPS.get(group, [140, 241, 333])[topic_in_group - 1] + 20)
CONTINUE = (560, 468)
CHECK = (318, 40)
CAPTIONS = [(100, 440), (310, 440), (520, 440)]
CONTINUE_AREA = [(x, y) for x in range(530, 616, 12) for y in (462, 468, 474)]


def read_bmp(path):
    """Width, height and a pixel reader (r, g, b) of an uncompressed 24-bit Windows bitmap."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack("<I", data[10:14])[0]
    width, height = struct.unpack("<ii", data[18:26])
    stride = (width * 3 + 3) & ~3

    def pixel(x, y):
        at = offset + (abs(height) - 1 - y) * stride + x * 3 if height > 0 else offset + y * stride + x * 3
        return data[at + 2], data[at + 1], data[at]
    return width, abs(height), pixel


def find_file(folder, name):
    for entry in os.listdir(folder):
        if entry.lower() == name.lower():
            return os.path.join(folder, entry)
    return None


def topic_maps():
    """The topic's map sections: (the map files as shown, the places' points)."""
    path = os.path.join(demo, "data", "%d.dat" % topic_number)
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        lines = scramble(f.read()).decode("cp1250").split("\r\n")
    maps = []
    folder = find_file(os.path.join(demo, "media", "BMP"), "mapy")
    i = 0
    while i < len(lines):
        if re.fullmatch(r"\[\d+\]", lines[i]) and i + 2 < len(lines):
            kind, name = lines[i + 1].split()[0], lines[i + 2]
            shown = find_file(folder, name + ("_e.bmp" if kind == "V" else ".bmp"))
            points = []
            i += 4
            while i < len(lines) and not lines[i].startswith("["):
                # "X Y name", or for a map that reveals its places "LEFT TOP WIDTH HEIGHT X Y name"
                numbers = re.match(r"\s*((?:\d+\s+)+)", lines[i])
                if numbers:
                    n = [int(v) for v in numbers.group(1).split()]
                    points.append((n[4], n[5]) if kind == "V" and len(n) >= 6 else (n[0], n[1]))
                i += 1
            if shown:
                maps.append((read_bmp(shown), points))
            continue
        i += 1
    return maps


MAPS = topic_maps()
SAMPLES = [(x, y) for x in range(40, 640, 80) for y in range(100, 440, 60)]


def near(a, b):
    return all(abs(p - q) <= 8 for p, q in zip(a, b))  # a picture shown in 16 bits per pixel is close, not equal


def candidates(xs, w):
    """Where to click on the open task screen: the places of the maps most like the one it shows (the topic's maps
    share their colours, so the best few are tried), then the photo's captions."""
    seen = xs.pixels(w, SAMPLES)
    scored = []
    for (width, height, pixel), points in MAPS:
        score = sum(1 for (x, y), c in zip(SAMPLES, seen) if x < width and y < height and near(pixel(x, y), c))
        scored.append((score, points))
    scored.sort(key=lambda s: -s[0])
    out = [p for score, points in scored if score >= len(SAMPLES) // 2 for p in points]
    return list(dict.fromkeys(out + CAPTIONS))


def close_title_page(xs, w, inst):
    """As the smoke tests' own, for builds that show the title in the display's 16 bits and for older ones that
    show it exactly."""
    exact = bmp_pixel(os.path.join(inst.media, "BMP", "title.bmp"), 320, 240)
    titles = (exact, display_colour(exact))
    wait_for("the title page", lambda: xs.pixel(w, 320, 240) in titles, timeout=60)
    wait_for("the title page to close", lambda: (xs.click(w, 320, 240) or True) and
             xs.pixel(w, 320, 240) not in titles, step=0.2)


def rss(pid, key):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024
    return 0.0


def game_pid(proc):
    """The program's own process: the wrapper's child when it runs under one."""
    if not wrap:
        return proc.pid
    exe = os.path.realpath(binary)

    def found():
        for pid in [int(p) for p in os.listdir("/proc") if p.isdigit()]:
            try:
                if os.path.realpath("/proc/%d/exe" % pid) == exe and pid != proc.pid:
                    with open("/proc/%d/stat" % pid) as f:
                        fields = f.read().rsplit(")", 1)[1].split()
                    if int(fields[1]) == proc.pid or pid == proc.pid:
                        return pid
            except OSError:
                pass
        return None
    return wait_for("the program under its wrapper", found, timeout=60)


def settled(xs, w, points):
    """The points once two reads a moment apart agree (the screen has finished changing)."""
    last = xs.pixels(w, points)
    while True:
        time.sleep(0.3)
        now = xs.pixels(w, points)
        if now == last:
            return now
        last = now


def similar(seen, look):
    """Most of the points as they were (the task list: its marks and progress figure change)."""
    return sum(1 for a, b in zip(seen, look) if a == b) >= len(look) * 9 // 10


def click_and_wait(xs, w, x, y, points, what, timeout=3.0, tries=6):
    """Clicks until the pixels `points` change (a click on a loaded machine can come before the screen is ready)."""
    before = xs.pixels(w, points)
    for attempt in range(tries):
        xs.click(w, x, y)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if xs.pixels(w, points) != before:
                return
            time.sleep(0.05)
    raise AssertionError("no change after clicks: " + what)


def play(xs):
    inst = Installation(demo)
    env = dict(xs.env, XDG_RUNTIME_DIR=inst.runtime)
    proc = subprocess.Popen(wrap + [binary, "--windowed", "--config-dir", inst.etc], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    samples = []
    try:
        pid = game_pid(proc)
        w = wait_for("the game's window", lambda: xs.windows("Kvorana Orbenik"), timeout=60)[0]
        close_title_page(xs, w, inst)
        time.sleep(1.0)
        after_start = rss(pid, "VmRSS")
        whole = [(x, y) for x in range(20, 640, 50) for y in range(20, 480, 50)]
        click_and_wait(xs, w, *group_point, [topic_point], "the topics of the group")
        click_and_wait(xs, w, *topic_point, [(450, 428)], "the setup screen")
        click_and_wait(xs, w, 155, 429, [(155, 429)], "the count 20")
        click_and_wait(xs, w, 387, 357, [(387, 357)], "the picture game")
        xs.click(w, 450, 428)
        before = xs.pixels(w, CONTINUE_AREA)
        xs.run("xdotool", "type", "--delay", "20", "Pamat")
        wait_for("continue on the setup screen", lambda: xs.pixels(w, CONTINUE_AREA) != before)
        click_and_wait(xs, w, *CONTINUE, whole, "the task list")
        for page in range(2):
            list_look = settled(xs, w, whole)
            for row in range(10):
                click_and_wait(xs, w, 200, 116 + 36 * row, whole, "task %d of page %d" % (row + 1, page + 1))
                before = xs.pixels(w, CONTINUE_AREA)
                answered = False
                for attempt in range(3):
                    for x, y in candidates(xs, w):
                        xs.click(w, x, y)
                        deadline = time.monotonic() + (0.4 if attempt == 0 else 2.0)
                        while time.monotonic() < deadline and not answered:
                            answered = xs.pixels(w, CONTINUE_AREA) != before
                            time.sleep(0.05)
                        if answered:
                            break
                    if answered:
                        break
                if not answered:
                    raise AssertionError("task %d of page %d could not be answered" % (row + 1, page + 1))
                time.sleep(0.6)  # the continue button rolls in
                wait_for("the task list", lambda: (xs.click(w, *CONTINUE) or True) and
                         similar(xs.pixels(w, whole), list_look), timeout=30, step=0.5)
                samples.append(rss(pid, "VmRSS"))
            click_and_wait(xs, w, *CHECK, CONTINUE_AREA, "continue after the check")
            time.sleep(0.6)
            click_and_wait(xs, w, *CONTINUE, whole, "the next page or the results table")
        samples.append(rss(pid, "VmRSS"))
        peak = rss(pid, "VmHWM")
        return after_start, max(samples), peak
    except Exception:
        windows = xs.windows("Kvorana Orbenik")
        if windows:
            xs.screenshot(windows[0], "/tmp/kvorana-picturegame-failure.png")
            print("screenshot of the failure: /tmp/kvorana-picturegame-failure.png", file=sys.stderr)
        raise
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
        inst.close()


xs = XServer()
results = []
try:
    for run in range(runs):
        results.append(play(xs))
        print("run %d: after start-up %.1f MB, largest sample in the game %.1f MB, peak %.1f MB" % (
            run + 1, *results[-1]), flush=True)
finally:
    xs.close()
print("picture game of 20 (topic %d), median of %d runs: resident after start-up %.1f MB, during the game up to "
      "%.1f MB, peak (VmHWM) %.1f MB; load average %s" % (
          topic_number, runs, statistics.median(r[0] for r in results), statistics.median(r[1] for r in results),
          statistics.median(r[2] for r in results), " ".join(open("/proc/loadavg").read().split()[:3])))
