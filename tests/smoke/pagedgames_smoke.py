"""A whole matching game and a whole true/false game by mouse in a real window: a real drag of one answer onto
another, the answer buttons, the check, continue and the recorded results. Screenshots of both screens are left in
the folder named by a third argument, when one is given."""
import os
import sys

from xsession import (KIND_BUTTONS, Game, Installation, XServer, changed, check_and_continue, click_until_changed,
                      close_title_page, failure_shot, set_up_game, wait_for)

binary, demo = sys.argv[1], sys.argv[2]
shots = sys.argv[3] if len(sys.argv) > 3 else None
xs = XServer()
inst = Installation(demo)
game = None




def items_hash(window):
    # The answers' column of the matching screen.
    return xs.pixels(window, [(x, y) for x in range(330, 550, 3) for y in (130, 136, 162, 168, 194, 200)])


def shot(window, name):
    if shots:
        os.makedirs(shots, exist_ok=True)
        xs.screenshot(window, os.path.join(shots, name))




try:
    log_before = inst.read("Vysledky.dat")
    game = Game(xs, binary, inst)
    w = wait_for("the game's window", lambda: xs.windows("Kvorana Orbenik"))[0]
    close_title_page(xs, w, inst)

    set_up_game(xs, w, (150, 287), (400, 330), "matching", "Smoke")                  # group 3, topic 4: Európa
    click_until_changed(xs, w, 560, 468, 440, 136, "the matching screen")

    # A real drag: item 1 pressed, moved in steps onto item 3, let go. The two exchange their answers.
    wait_for("the answers drawn", lambda: items_hash(w) == items_hash(w))
    before = items_hash(w)
    shot(w, "matching.png")
    def drag_one_onto_three():
        xs.run("xdotool", "mousemove", "--window", str(w), "440", "136")
        xs.run("xdotool", "mousedown", "1")
        for y in range(140, 201, 10):
            xs.run("xdotool", "mousemove", "--window", str(w), "440", str(y))
        xs.run("xdotool", "mouseup", "1")

    # A drag that came before the screen was ready is made again; a second exchange would undo the first, so the
    # drag is repeated only while nothing has changed.
    for attempt in range(4):
        drag_one_onto_three()
        try:
            wait_for("the answers of items 1 and 3 exchanged", lambda: items_hash(w) != before, timeout=4)
            break
        except AssertionError:
            if attempt == 3:
                raise
    check_and_continue(xs, w)

    click_until_changed(xs, w, 590, 40, 320, 140, "the setup screen again")                 # the table's back
    click_until_changed(xs, w, *KIND_BUTTONS["truefalse"], *KIND_BUTTONS["truefalse"], "true/false chosen")
    click_until_changed(xs, w, 560, 468, 576, 117, "the true/false screen")
    shot(w, "truefalse_before.png")
    for row in range(5):
        y = 117 + 36 * row
        empty = xs.pixel(w, 576, y)
        xs.click(w, 576, y)
        changed(xs, w, 576, y, empty, "the answer of row %d" % (row + 1))
    shot(w, "truefalse.png")
    check_and_continue(xs, w)

    assert game.terminate() == 0
    added = inst.read("Vysledky.dat")[len(log_before):].decode("cp1250")
    lines = added.split("\r\n")
    assert len(lines) == 9 and lines[8] == "", "eight new lines: %r" % added
    assert lines[0].startswith("Meno: Smoke"), lines[0]
    assert lines[1] == "Hra: Európa - Spájačky", lines[1]
    assert lines[2].startswith("Počet príkladov:  5 "), lines[2]
    assert lines[5] == "Hra: Európa - Správnosť", lines[5]
    assert lines[6].startswith("Počet príkladov:  5 "), lines[6]
    stored = inst.read_content("tab.dat").decode("cp1250")
    assert "[3-4-s]\r\nSmoke|" in stored and "[3-4-r]\r\nSmoke|" in stored, stored
    print("1 passed, 0 failed")
except Exception:
    failure_shot(xs, "pagedgames")
    raise
finally:
    if game and game.proc.poll() is None:
        game.proc.kill()
    xs.close()
    inst.close()
