"""Full screen on displays that cannot switch to 640x480 (Xvfb cannot): the picture fills the screen at once,
with no message to click away, and clicks reach the controls under them."""
import sys

from xsession import (Enlarged, Game, Installation, XServer, click_until_changed, close_title_page, failure_shot,
                      wait_for)

binary, demo = sys.argv[1], sys.argv[2]
passed = 0
for size, scale in (("1920x1080", 2.0), ("1366x768", 1.6)):
    xs = XServer(size + "x24")
    inst = Installation(demo)
    game = None
    try:
        game = Game(xs, binary, inst, windowed=False)
        window = wait_for("the game's window", lambda: xs.windows("Kvorana Orbenik"))[0]
        screen = Enlarged(xs, window)
        assert (screen.width, screen.height) == tuple(int(v) for v in size.split("x")), \
            "the window covers the screen: %dx%d" % (screen.width, screen.height)
        assert abs(screen.scale - scale) < 1e-9, screen.scale
        # The title page shows enlarged where the picture goes (a message box would hold it back).
        close_title_page(screen, window, inst)
        # Beside the picture the screen is black.
        if screen.left > 0:
            assert xs.pixel(window, screen.left // 2, screen.height // 2) == (0, 0, 0)
        # Clicks land on the control under them: group 3, then its fourth topic, opens the setup screen with its
        # white name field.
        click_until_changed(screen, window, 150, 287, 400, 330, "the topics of the group")
        click_until_changed(screen, window, 400, 330, 450, 428, "the setup screen")
        assert screen.pixel(window, 450, 428) == (255, 255, 255), screen.pixel(window, 450, 428)
        assert game.terminate() == 0
        passed += 1
    except Exception:
        failure_shot(xs, "fullscreen-" + size)
        raise
    finally:
        if game and game.proc.poll() is None:
            game.proc.kill()
        xs.close()
        inst.close()
print("%d passed, 0 failed" % passed)
