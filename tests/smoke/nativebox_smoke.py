"""The message box shown before the window exists (no settings file): it goes with the program, on SIGTERM and on
kill -9, and the process that shows it never holds the single-instance lock."""
import fcntl
import os
import signal
import sys

from xsession import Game, Installation, XServer, wait_for

binary, demo = sys.argv[1], sys.argv[2]


def descendants(pid):
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                parents.setdefault(int(fields[1]), []).append(int(entry))
            except (OSError, IndexError):
                pass
    out, todo = [], [pid]
    while todo:
        for child in parents.get(todo.pop(), []):
            out.append(child)
            todo.append(child)
    return out


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"
    except OSError:
        return False


def box_shown(xs):
    # The box's title is a UTF-8 property that xdotool's name search does not read; xwininfo does.
    tree = xs.run("xwininfo", "-root", "-tree", check=False).stdout
    return '"Kvorana Orbenik"' in tree


def lock_is_free(path):
    with open(path, "a") as f:
        try:
            fcntl.flock(f, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            return False
        fcntl.flock(f, fcntl.LOCK_UN)
        return True


xs = XServer()
inst = Installation(demo)
games = []
passed = 0
try:
    os.remove(os.path.join(inst.etc, "KVORANA.INI"))
    lock = os.path.join(inst.runtime, "Kvorana Orbenik.lock")
    for how in (signal.SIGTERM, signal.SIGKILL):
        game = Game(xs, binary, inst)
        games.append(game)
        wait_for("the message box", lambda: box_shown(xs))
        helpers = wait_for("the box's process", lambda: descendants(game.proc.pid))
        assert not lock_is_free(lock), "the program holds the lock while its box is up"
        game.proc.send_signal(how)
        game.proc.wait(timeout=20)
        wait_for("the box's processes to end", lambda: not any(alive(p) for p in helpers))
        wait_for("the box to close", lambda: not box_shown(xs))
        assert lock_is_free(lock), "the lock is left held after the program ended"
        passed += 1
    print("%d passed, 0 failed" % passed)
finally:
    for g in games:
        if g.proc.poll() is None:
            g.proc.kill()
    xs.close()
    inst.close()
