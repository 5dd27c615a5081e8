"""The real program in a real window: the title page, a click, a second copy, SIGTERM and the results store."""
import sys

from xsession import Game, Installation, XServer, close_title_page, wait_for

binary, demo = sys.argv[1], sys.argv[2]
xs = XServer()
inst = Installation(demo)
game = None
try:
    inst.write_content("tab.dat", b"[1-1-t]\n")
    game = Game(xs, binary, inst)
    window = wait_for("the game's window", lambda: xs.windows("Kvorana Orbenik"))[0]
    # The title page ignores clicks while loading; it is clicked until it closes.
    close_title_page(xs, window, inst)

    # A second copy ends at once, by itself, successfully.
    second = Game(xs, binary, inst)
    assert second.proc.wait(timeout=20) == 0, "a second copy must end with status 0"
    assert len(xs.windows("Kvorana Orbenik")) == 1, "the second copy showed a window"

    assert game.terminate() == 0, "SIGTERM ends the program in order"
    stored = inst.read_content("tab.dat")
    assert stored == b"[1-1-t]\n", "a copy that entered no result rewrote tab.dat: %r" % stored
    print("1 passed, 0 failed")
finally:
    if game and game.proc.poll() is None:
        game.proc.kill()
    xs.close()
    inst.close()
