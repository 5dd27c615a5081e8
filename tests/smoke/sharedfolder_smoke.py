"""Three copies of the game, each on its own display as on three PCs of a lab, share one data folder. Each plays a
test of 5 into the same table; each result is on disk as soon as the table shows it. Then one copy gets SIGHUP,
one loses its display (its X server dies) and one gets SIGTERM: every result stays, in tab.dat and in the log."""
import os
import signal
import sys

from xsession import (Game, Installation, XServer, changed, check_and_continue, click_until_changed, close_title_page,
                      failure_shot, set_up_game, wait_for)

COPIES = 3

binary, demo = sys.argv[1], sys.argv[2]
inst = Installation(demo)
servers, games = [], []


def play_test(xs, w, name):
    set_up_game(xs, w, (150, 287), (400, 330), "test", name)                      # group 3, topic 4: Európa
    click_until_changed(xs, w, 560, 468, 300, 150, "the test screen")
    mark = (575, 235)
    for question in range(5):
        empty = xs.pixel(w, *mark)
        chosen = None
        for attempt in range(4):
            # A click that came before the screen was ready for it leaves no mark; only then is it given again.
            xs.click(w, 200, 234)
            try:
                chosen = changed(xs, w, *mark, empty, "the mark of answer %d" % (question + 1), timeout=6)
                break
            except AssertionError:
                if attempt == 3 or xs.pixel(w, *mark) != empty:
                    raise
        if question < 4:
            wait_for("the next question", lambda: xs.pixel(w, *mark) == empty)
        else:
            changed(xs, w, *mark, chosen, "the review")
    check_and_continue(xs, w)


try:
    log_before = inst.read("Vysledky.dat")
    windows = []
    for i in range(COPIES):
        xs = XServer()
        servers.append(xs)
        runtime = os.path.join(inst.root, "run%d" % i)
        os.makedirs(runtime, mode=0o700)
        games.append(Game(xs, binary, inst, runtime=runtime))
    for xs in servers:
        windows.append(wait_for("a game's window", lambda: xs.windows("Kvorana Orbenik"))[0])
    for xs, w in zip(servers, windows):
        close_title_page(xs, w, inst)

    names = ["Lab%d" % (i + 1) for i in range(COPIES)]
    for i, (xs, w) in enumerate(zip(servers, windows)):
        play_test(xs, w, names[i])
        # The table is on screen: the row is on disk already, beside the other copies' rows.
        stored = inst.read_content("tab.dat").decode("cp1250")
        for name in names[:i + 1]:
            assert "\r\n%s|" % name in stored, "%s is not on disk while its table is shown: %r" % (name, stored)

    games[0].proc.send_signal(signal.SIGHUP)
    assert games[0].proc.wait(timeout=20) == 0, "SIGHUP ends the program in order"
    servers[1].proc.kill()                                                          # the display is lost
    assert games[1].proc.wait(timeout=20) == 1, "a lost display ends the program with status 1"
    said = games[1].proc.stderr.read().decode()
    assert "spojenie s obrazovkou" in said, said
    assert games[2].terminate() == 0

    stored = inst.read_content("tab.dat").decode("cp1250")
    section = stored[stored.index("[3-4-t]\r\n"):].split("\r\n")[1:11]
    assert sorted(r.split("|")[0] for r in section if not r.startswith(" ")) == names, section
    records = inst.read("Vysledky.dat")[len(log_before):].decode("cp1250").split("\r\n")
    assert len(records) == 4 * COPIES + 1 and records[-1] == "", records
    for k in range(COPIES):
        assert records[4 * k].startswith("Meno: Lab"), records[4 * k]
        assert records[4 * k + 3] == "=" * 75, records[4 * k + 3]
    assert sorted(os.listdir(inst.data)) == sorted(os.listdir(os.path.join(demo, "data"))), "a stray file is left"
    print("1 passed, 0 failed")
except Exception:
    for xs in servers:
        if xs.proc.poll() is None:
            failure_shot(xs, "sharedfolder")
    raise
finally:
    for g in games:
        if g.proc.poll() is None:
            g.proc.kill()
    for xs in servers:
        xs.close()
    inst.close()
