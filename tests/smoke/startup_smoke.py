"""The real program in a real window: the title page, a click, a second copy, SIGTERM and the results store."""
import sys

from xsession import Game, Installation, XServer, wait_for

binary, demo = sys.argv[1], sys.argv[2]
xs = XServer()
inst = Installation(demo)
game = None
try:
    inst.write_content("tab.dat", b"[1-1-t]\n")
    game = Game(xs, binary, inst)
    window = wait_for("the game's window", lambda: xs.windows("Kvorana Orbenik"))[0]
    title = wait_for("the title page", lambda: xs.pixel(window, 320, 240))
    # The title page ignores clicks while loading; click until it closes.
    def closed():
        xs.click(window, 320, 240)
        return xs.pixel(window, 320, 240) != title
    wait_for("the title page to close on a click", closed, timeout=20, step=0.2)

    # A second copy ends at once, by itself, successfully.
    second = Game(xs, binary, inst)
    assert second.proc.wait(timeout=20) == 0, "a second copy must end with status 0"
    assert len(xs.windows("Kvorana Orbenik")) == 1, "the second copy showed a window"

    assert game.terminate() == 0, "SIGTERM ends the program in order"
    stored = inst.read_content("tab.dat")
    assert stored == b"[1-1-t]\r\n", "tab.dat was not written back: %r" % stored
    print("1 passed, 0 failed")
finally:
    if game and game.proc.poll() is None:
        game.proc.kill()
    xs.close()
    inst.close()
