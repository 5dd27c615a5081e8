"""Start-up figures of the real program under Xvfb, side by side with KGeography when it is installed (not run by
CI).

    python3 bench/startup.py build/kvorana build/demo [runs] [--baseline OTHER_BUILD/kvorana] [--no-kgeography]
                             [--steps] [--user NAME]

For each program, the medians over the runs: time to the first mapped window, resident memory (VmRSS) three
seconds after the window is mapped, and the peak resident memory (VmHWM) until then. The window counts as mapped
when the X server reports it (a MapNotify seen by a client that listens on the root window from before the
start). For the game also the time until the title page is on screen and until a click closes it (the main
window takes input), and the CPU use while idle and during the title page (first run). --baseline measures
another build of the game the same way (an older commit, for a before-and-after table). KGeography runs with a
fresh home folder, so every run is its first.
--user NAME: both programs run as that ordinary user, as pupils run them (the script then runs as root). The
game keeps one home folder over its runs, as a pupil's account does; its first start there is given apart.
--steps: where the game's start-up spends its time (the program's own trace, KVORANA_TRACE_START), the median of
each step over the runs, and the rest of the time to the first window: starting the process and loading the
program and its libraries before `main`, and the X server mapping the window (the time to the first window less
the trace's time to "window opened").
"""
import os
import pwd
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "smoke"))
from xsession import Game, Installation, XServer, display_colour  # noqa: E402

args = [a for a in sys.argv[1:] if not a.startswith("--")]
baseline = None
if "--baseline" in sys.argv:
    baseline = sys.argv[sys.argv.index("--baseline") + 1]
    args.remove(baseline)
user = None
if "--user" in sys.argv:
    user = sys.argv[sys.argv.index("--user") + 1]
    args.remove(user)
binary, demo = args[0], args[1]
runs = int(args[2]) if len(args) > 2 else 5
kgeography = shutil.which("kgeography") if "--no-kgeography" not in sys.argv else None
steps = "--steps" in sys.argv
if steps:
    os.environ["KVORANA_TRACE_START"] = "1"
ticks = os.sysconf("SC_CLK_TCK")
SETTLE = 3.0


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / ticks


def status_mb(pid, key):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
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
TITLE_EXACT = bmp_pixels(os.path.join(demo, "media", "BMP", "title.bmp"), POINTS)
# A build that shows its pictures in the 16 bits of the display mode, or one that shows them exactly.
TITLES = [[display_colour(c) for c in TITLE_EXACT], TITLE_EXACT]


class MapWatch:
    """The times at which the X server maps top-level windows, seen as they happen by xev on the root window."""

    def __init__(self, xs):
        self.proc = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"], env=xs.env,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.maps = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        # xev listens once a probe window's map is seen.
        while True:
            probe = subprocess.Popen(["xmessage", "-timeout", "1", "probe"], env=xs.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            probe.wait()
            with self.lock:
                if self.maps:
                    break

    def _read(self):
        for line in self.proc.stdout:
            if line.startswith("MapNotify"):
                now = time.monotonic()
                with self.lock:
                    self.maps.append(now)

    def first_after(self, start, give_up):
        """The first map at or after `start`, waiting until `give_up()` is true."""
        while True:
            with self.lock:
                later = [t for t in self.maps if t >= start]
            if later:
                return later[0]
            if give_up():
                raise RuntimeError("no window was mapped")
            time.sleep(0.001)

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def as_user():
    """Popen arguments that run a program as the --user, or as this script's user."""
    if not user:
        return {}
    return dict(user=user, group=pwd.getpwnam(user).pw_gid)


def give_to_user(path):
    if user:
        entry = pwd.getpwnam(user)
        for root, dirs, files in os.walk(path):
            for name in [root] + [os.path.join(root, n) for n in dirs + files]:
                os.lchown(name, entry.pw_uid, entry.pw_gid)


def mapped(xs, name):
    r = xs.run("xdotool", "search", "--onlyvisible", "--name", name, check=False)
    return [w for w in r.stdout.split() if w]


def trace_steps(stderr_text):
    """The start-up trace's steps: (name, ms since main, ms of the step)."""
    out = []
    for line in stderr_text.splitlines():
        parts = line.split()
        if len(parts) >= 7 and parts[:2] == ["kvorana:", "start"]:
            out.append((" ".join(parts[6:]), float(parts[2]), float(parts[4])))
    return out


def measure_game(xs, watch, program):
    window_ms, title_ms, input_ms, rss, peak, idle_cpu, title_cpu = [], [], [], [], [], [], []
    step_runs = []
    first_ms = None
    # One home folder for all the runs, as a pupil's account has (libX11 keeps its compose table there).
    home = tempfile.mkdtemp(prefix="kvorana-home-")
    give_to_user(home)
    for run in range(runs + 1):
        inst = Installation(demo)
        give_to_user(inst.root)
        game = Game(xs, program, inst, environment=dict(HOME=home, XDG_CACHE_HOME=None, XCOMPOSECACHE=None),
                    **as_user())
        start = game.started
        at = watch.first_after(start, lambda: game.proc.poll() is not None)
        while not mapped(xs, "Kvorana Orbenik"):
            time.sleep(0.002)
        if run == 0:
            # The first start in the new home folder: given apart, and not among the medians.
            first_ms = (at - start) * 1000
            game.terminate()
            if steps:
                game.proc.stderr.read()
            inst.close()
            continue
        window_ms.append((at - start) * 1000)
        shown = time.monotonic()
        w = mapped(xs, "Kvorana Orbenik")[0]
        while xs.pixels(w, POINTS) not in TITLES:
            time.sleep(0.002)
        title_ms.append((time.monotonic() - start) * 1000)
        time.sleep(max(0.0, SETTLE - (time.monotonic() - shown)))
        rss.append(status_mb(game.proc.pid, "VmRSS"))
        peak.append(status_mb(game.proc.pid, "VmHWM"))
        if run == 1:
            # CPU during the title page's one-second timer, over five seconds.
            c0 = cpu_seconds(game.proc.pid)
            time.sleep(5)
            title_cpu.append((cpu_seconds(game.proc.pid) - c0) / 5 * 100)
            xs.click(w, 320, 240)
            time.sleep(0.5)
            c0 = cpu_seconds(game.proc.pid)
            time.sleep(5)
            idle_cpu.append((cpu_seconds(game.proc.pid) - c0) / 5 * 100)
        else:
            # Click until the title page closes: from then on the main window takes input.
            clicked = time.monotonic()
            while xs.pixels(w, POINTS) in TITLES:
                xs.click(w, 320, 240)
            input_ms.append((time.monotonic() - clicked) * 1000)
        game.terminate()
        if steps:
            step_runs.append(trace_steps(game.proc.stderr.read().decode("utf-8", "replace")))
        inst.close()
    shutil.rmtree(home, ignore_errors=True)
    return dict(window=window_ms, title=title_ms, input=input_ms, rss=rss, peak=peak, title_cpu=title_cpu,
                idle_cpu=idle_cpu, steps=step_runs, first=first_ms)


def measure_kgeography(xs, watch):
    window_ms, rss, peak = [], [], []
    for _ in range(runs):
        home = tempfile.mkdtemp(prefix="kgeo-home-")
        os.chmod(home, 0o700)
        give_to_user(home)
        env = dict(xs.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_RUNTIME_DIR=home, QT_QPA_PLATFORM="xcb")
        start = time.monotonic()
        proc = subprocess.Popen([kgeography], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                **as_user())
        try:
            # Its first window is the map chooser ("Choose Map to Use — KGeography"); nothing else runs on this
            # X server, so the first window mapped after the start is KGeography's.
            at = watch.first_after(start, lambda: proc.poll() is not None or time.monotonic() - start > 60)
            window_ms.append((at - start) * 1000)
            while not mapped(xs, "."):
                time.sleep(0.002)
            time.sleep(SETTLE)
            rss.append(status_mb(proc.pid, "VmRSS"))
            peak.append(status_mb(proc.pid, "VmHWM"))
        finally:
            proc.send_signal(signal.SIGTERM)
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
            shutil.rmtree(home, ignore_errors=True)
    return dict(window=window_ms, rss=rss, peak=peak)


def med(values):
    return statistics.median(values) if values else float("nan")


results = []
xs = XServer()
watch = MapWatch(xs)
try:
    results.append(("Kvorana Orbenik", measure_game(xs, watch, binary)))
    if baseline:
        results.append(("Kvorana Orbenik (baseline)", measure_game(xs, watch, baseline)))
    if kgeography:
        results.append(("KGeography", measure_kgeography(xs, watch)))
finally:
    watch.close()
    xs.close()

print("runs: %d each, medians; resident memory %.0f s after the window is mapped; as %s" %
      (runs, SETTLE, "user " + user if user else "this script's user"))
print("%-28s %12s %10s %10s" % ("program", "window (ms)", "RSS (MB)", "peak (MB)"))
for name, r in results:
    print("%-28s %12.0f %10.1f %10.1f" % (name, med(r["window"]), med(r["rss"]), med(r["peak"])))
if kgeography:
    k = results[-1][1]
    for name, r in results[:-1]:
        print("%s against KGeography: start-up %.2f, resident memory %.2f" %
              (name, med(r["window"]) / med(k["window"]), med(r["rss"]) / med(k["rss"])))
for name, r in results:
    if r.get("steps") and all(r["steps"]):
        names = [s[0] for s in r["steps"][0]]
        print("%s: start-up steps, medians (ms since main, ms of the step):" % name)
        for i, step in enumerate(names):
            at = [run[i][1] for run in r["steps"] if i < len(run)]
            took = [run[i][2] for run in r["steps"] if i < len(run)]
            print("  %8.1f %8.1f  %s" % (med(at), med(took), step))
        opened = [dict((s[0], s[1]) for s in run).get("window opened") for run in r["steps"]]
        if all(v is not None for v in opened):
            print("  before main and mapping the window: %.1f ms" % (med(r["window"]) - med(opened)))
for name, r in results:
    if r.get("first") is not None:
        print("%s: first start in a new home folder (not among the medians): window %.0f ms" % (name, r["first"]))
for name, r in results:
    if "title" in r:
        print("%s: title page on screen %.0f ms, title closes %.0f ms after the first click, CPU %.2f %% during "
              "the title page, %.2f %% idle" % (name, med(r["title"]), med(r["input"]), r["title_cpu"][0],
                                                  r["idle_cpu"][0]))
