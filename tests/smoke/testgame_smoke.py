"""A whole test game by mouse clicks in a real window: from the title page to the results table."""
import sys

from xsession import (Game, Installation, XServer, changed, check_and_continue, click_until_changed, close_title_page,
                      failure_shot, set_up_game, wait_for)

binary, demo = sys.argv[1], sys.argv[2]
xs = XServer()
inst = Installation(demo)
game = None




try:
    log_before = inst.read("Vysledky.dat")
    game = Game(xs, binary, inst)
    w = wait_for("the game's window", lambda: xs.windows("Kvorana Orbenik"))[0]
    close_title_page(xs, w, inst)

    set_up_game(xs, w, (150, 287), (400, 330), "test", "Smoke")                     # group 3, topic 4: Európa
    click_until_changed(xs, w, 560, 468, 300, 150, "the test screen")

    mark = (575, 235)
    for question in range(5):
        empty = xs.pixel(w, *mark)
        xs.click(w, 200, 234)
        chosen = changed(xs, w, *mark, empty, "the mark of answer %d" % (question + 1))
        changed(xs, w, *mark, chosen, "the next question or the review")

    check_and_continue(xs, w)

    assert game.terminate() == 0
    added = inst.read("Vysledky.dat")[len(log_before):].decode("cp1250")
    lines = added.split("\r\n")
    assert len(lines) == 5 and lines[4] == "", "four new lines: %r" % added
    assert lines[0].startswith("Meno: Smoke"), lines[0]
    assert lines[1] == "Hra: Európa - Test", lines[1]
    assert lines[2].startswith("Počet príkladov:  5 "), lines[2]
    assert lines[3] == "=" * 75
    stored = inst.read_content("tab.dat").decode("cp1250")
    assert "[3-4-t]\r\nSmoke|" in stored, stored
    print("1 passed, 0 failed")
except Exception:
    failure_shot(xs, "testgame")
    raise
finally:
    if game and game.proc.poll() is None:
        game.proc.kill()
    xs.close()
    inst.close()
