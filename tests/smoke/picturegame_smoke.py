"""A picture game of 5 by mouse in a real window, on a small installation of one map: the task list, a map task
opened from each row, a place clicked on the map, the check, continue and the recorded result."""
import sys

from xsession import (Game, Installation, XServer, changed, check_and_continue, close_title_page, display_colour,
                      failure_shot, set_up_game, wait_for)

binary, demo = sys.argv[1], sys.argv[2]
xs = XServer()
inst = Installation(demo, own_media=True)
game = None




def click_until_screen_changed(window, x, y, what):
    # As click_until_changed, watching the whole picture.
    before = xs.picture_hash(window)
    for attempt in range(6):
        xs.click(window, x, y)
        try:
            return wait_for(what, lambda: xs.picture_hash(window) != before, timeout=3)
        except AssertionError:
            if attempt == 5:
                raise


try:
    # Topic 13 (group 4, its second topic) has maps only: one W map of twelve places on a line.
    places = "".join("%03d 240 Miesto %d\r\n" % (60 + 40 * k, k) for k in range(12))
    inst.write_content("13.dat", ("[1]\r\nW\r\nmapa\r\nKlikni na\r\n" + places).encode("cp1250"))
    inst.write_bmp("BMP/mapy/mapa.bmp", 640, 480, (120, 160, 200))
    log_before = inst.read("Vysledky.dat")
    game = Game(xs, binary, inst)
    w = wait_for("the game's window", lambda: xs.windows("Kvorana Orbenik"))[0]
    close_title_page(xs, w, inst)

    set_up_game(xs, w, (150, 348), (400, 240), "pictures", "Smoke")                  # group 4, its second topic
    click_until_screen_changed(w, 560, 468, "the task list")

    list_colour = xs.pixel(w, 320, 300)
    map_colour = display_colour((120, 160, 200))

    def showing(colour):
        return lambda: xs.pixel(w, 320, 300) == colour

    for row in range(5):
        y = 116 + 36 * row
        xs.click(w, 200, y)
        wait_for("the map of row %d" % (row + 1), showing(map_colour))
        continue_before = xs.pixel(w, 600, 468)
        xs.click(w, 60, 240)                                                            # place 0
        changed(xs, w, 600, 468, continue_before, "continue after the click on the map")
        xs.click(w, 560, 468)
        wait_for("the task list again", showing(list_colour))

    check_and_continue(xs, w)

    assert game.terminate() == 0
    added = inst.read("Vysledky.dat")[len(log_before):].decode("cp1250")
    lines = added.split("\r\n")
    assert len(lines) == 5 and lines[4] == "", "four new lines: %r" % added
    assert lines[0].startswith("Meno: Smoke"), lines[0]
    assert lines[1] == "Hra: Svetové hospodárstvo - Obrázky", lines[1]
    assert lines[2].startswith("Počet príkladov:  5 "), lines[2]
    stored = inst.read_content("tab.dat").decode("cp1250")
    assert "[4-2-o]\r\nSmoke|" in stored, stored
    print("1 passed, 0 failed")
except Exception:
    failure_shot(xs, "picturegame")
    raise
finally:
    if game and game.proc.poll() is None:
        game.proc.kill()
    xs.close()
    inst.close()
