"""A whole test game by mouse clicks in a real window: from the title page to the results table."""
import sys

from xsession import Game, Installation, XServer, wait_for

binary, demo = sys.argv[1], sys.argv[2]
xs = XServer()
inst = Installation(demo)
game = None


def changed(window, x, y, before, what, timeout=20):
    return wait_for(what, lambda: xs.pixel(window, x, y) != before and xs.pixel(window, x, y), timeout=timeout)


def click_until_changed(window, x, y, px, py, what):
    # On a loaded machine a click can come before the screen is ready for it; it is given again after a while.
    # Every click used here is harmless when repeated.
    before = xs.pixel(window, px, py)
    for attempt in range(6):
        xs.click(window, x, y)
        try:
            return changed(window, px, py, before, what, timeout=3)
        except AssertionError:
            if attempt == 5:
                raise


try:
    log_before = inst.read("Vysledky.dat")
    game = Game(xs, binary, inst)
    w = wait_for("the game's window", lambda: xs.windows("Kvorana Orbenik"))[0]
    title = wait_for("the title page", lambda: xs.pixel(w, 320, 240))

    def title_closed():
        xs.click(w, 320, 240)
        return xs.pixel(w, 320, 240) != title
    wait_for("the title page to close", title_closed, step=0.2)

    click_until_changed(w, 150, 287, 400, 330, "the topics of the continents")       # group 3
    click_until_changed(w, 400, 330, 300, 150, "the setup screen of Europe")          # topic 4: Európa
    click_until_changed(w, 155, 273, 155, 273, "the count 5 chosen")
    click_until_changed(w, 380, 280, 380, 280, "the test chosen")
    xs.click(w, 450, 428)
    continue_before = xs.pixel(w, 600, 468)
    xs.run("xdotool", "type", "--delay", "20", "Smoke")
    changed(w, 600, 468, continue_before, "the continue button to roll in")
    click_until_changed(w, 560, 468, 300, 150, "the test screen")

    mark = (575, 235)
    for question in range(5):
        empty = xs.pixel(w, *mark)
        xs.click(w, 200, 234)
        chosen = changed(w, *mark, empty, "the mark of answer %d" % (question + 1))
        changed(w, *mark, chosen, "the next question or the review")

    continue_before = xs.pixel(w, 600, 468)
    xs.click(w, 318, 40)                                                               # check
    changed(w, 600, 468, continue_before, "the continue button after the check")
    click_until_changed(w, 560, 468, 320, 140, "the results table")                     # continue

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
finally:
    if game and game.proc.poll() is None:
        game.proc.kill()
    xs.close()
    inst.close()
