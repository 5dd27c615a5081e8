#!/usr/bin/env python3
"""The Debian package installed for real: its files, the pupils' group and the shared data folder, the game started
from the installed files with no --config-dir by two pupils of the group (ended with SIGTERM; a game that entered nothing leaves tab.dat alone),
a teacher of the group who makes own map tasks by place names without root, an upgrade that keeps a school's results,
changed files and the teacher's maps, and a purge that leaves nothing behind.

Needs root. It installs into a throwaway root: an overlay of this machine's own file system in a private mount
namespace, so that nothing it does reaches the machine. Where the kernel refuses the overlay it installs on the
machine itself and purges the package and removes its test accounts at the end (it refuses to when the package is
already installed there).

usage: install_test.py PACKAGE.deb... (kvorana and kvorana-data; debug symbol packages are left out)
"""
import grp
import os
import pwd
import signal
import stat
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "smoke"))
from xsession import XServer, bmp_pixel, display_colour, wait_for  # noqa: E402

DATA = "/var/lib/kvorana/data"
MEDIA = "/usr/share/kvorana/media"
PUPILS = ("kvotest-ziak1", "kvotest-ziak2")
TEACHER = "kvotest-ucitel"
# A teacher's own maps of topic 16: the towns of one kraj and the states around Slovakia, by their names only.
TEACHER_MAPS = """[sekcia]
druh = W
mapa = ucitel_mesta_kraja
vyrez = 48.6 49.6 19.8 22.6
otazka = Klikni na mesto
vrstvy = hranice rieky kraje
miesto = Prešov
miesto = Bardejov
miesto = Humenné
miesto = Svidník
miesto = Levoča

[sekcia]
druh = B
mapa = ucitel_susedia
vyrez = stredna_europa
otazka = Klikni na štát
miesto = Slovensko
miesto = Česko
miesto = Poľsko
miesto = Maďarsko
miesto = Rakúsko
"""
CONTENT = ("test.dat", "spoj.dat", "spr.dat", "obr.dat")

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL: " + message)
    return condition


def run(*args, **kw):
    return subprocess.run(list(args), check=True, capture_output=True, text=True, **kw)


def mode(path):
    return stat.S_IMODE(os.lstat(path).st_mode)


def group_of(path):
    return grp.getgrgid(os.lstat(path).st_gid).gr_name


def owner_of(path):
    return pwd.getpwuid(os.lstat(path).st_uid).pw_name


# ---------------------------------------------------------------- the throwaway root


def enter_overlay():
    """Moves this process into a private mount namespace whose root is an overlay of the machine's root with a
    tmpfs on top. Returns False when the kernel does not allow it."""
    import ctypes
    libc = ctypes.CDLL(None, use_errno=True)
    CLONE_NEWNS = 0x00020000
    MS_REC, MS_PRIVATE, MS_BIND = 0x4000, 0x40000, 0x1000
    if libc.unshare(CLONE_NEWNS) != 0:
        return False

    def mount(src, target, fstype, flags, data):
        if libc.mount(src.encode(), target.encode(), fstype.encode() if fstype else None, flags,
                      data.encode() if data else None) != 0:
            raise OSError(ctypes.get_errno(), "mount " + target)

    try:
        mount("none", "/", None, MS_REC | MS_PRIVATE, None)
        base = tempfile.mkdtemp(prefix="kvorana-root-")
        mount("tmpfs", base, "tmpfs", 0, "mode=0755")
        for d in ("upper", "work", "root"):
            os.mkdir(os.path.join(base, d))
        root = os.path.join(base, "root")
        mount("overlay", root, "overlay", 0, "lowerdir=/,upperdir=%s/upper,workdir=%s/work" % (base, base))
    except OSError as e:
        print("no overlay: %s" % e)
        return False
    for sub in ("proc", "sys", "dev", "dev/pts", "dev/shm", "run"):
        if os.path.isdir("/" + sub) and os.path.isdir(os.path.join(root, sub)):
            mount("/" + sub, os.path.join(root, sub), None, MS_BIND | MS_REC, None)
    os.chroot(root)
    os.chdir("/")
    # A fresh /tmp and /run/user, so that no other program's sockets or locks are seen.
    mount("tmpfs", "/tmp", "tmpfs", 0, "mode=1777")
    return True


# ---------------------------------------------------------------- the game as a pupil


def pupil_env(xs, user):
    home = pwd.getpwnam(user).pw_dir
    runtime = tempfile.mkdtemp(prefix="kvorana-run-")
    info = pwd.getpwnam(user)
    os.chown(runtime, info.pw_uid, info.pw_gid)
    os.chmod(runtime, 0o700)
    env = {k: v for k, v in xs.env.items() if not k.startswith(("KVORANA_", "XDG_"))}
    env.update(HOME=home, USER=user, LOGNAME=user, XDG_RUNTIME_DIR=runtime)
    return env


def play_nothing(xs, user):
    """The installed game started by `user` with no --config-dir; once its title page is on screen it is ended
    with SIGTERM. Returns the exit status."""
    gid = str(pwd.getpwnam(user).pw_gid)
    proc = subprocess.Popen(["setpriv", "--reuid", user, "--regid", gid, "--init-groups", "--",
                             "/usr/bin/kvorana", "--windowed"],
                            env=pupil_env(xs, user), stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        def shown():
            if proc.poll() is not None:
                raise AssertionError("%s: the game ended at once: %s" % (user, proc.stderr.read().decode(errors="replace")))
            return xs.windows("Kvorana Orbenik")
        window = wait_for("the installed game's window", shown, timeout=60)
        title = display_colour(bmp_pixel(os.path.join(MEDIA, "BMP", "title.bmp"), 320, 240))
        wait_for("the title page", lambda: xs.pixel(window[0], 320, 240) == title, timeout=60)
        proc.send_signal(signal.SIGTERM)
        status = proc.wait(timeout=30)
        err = proc.stderr.read().decode(errors="replace")
        check(status == 0, "%s: the game ended with %s after SIGTERM: %s" % (user, status, err))
        return status
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()


# ---------------------------------------------------------------- the checks


def check_installed_files():
    for path in ("/usr/bin/kvorana", "/usr/bin/kvorana-content"):
        check(os.access(path, os.X_OK), path + " is a program")
    with open("/etc/kvorana/KVORANA.INI") as f:
        ini = f.read()
    check("CD=%s/" % MEDIA in ini and "HD=%s/" % DATA in ini, "KVORANA.INI names the media and the data folder")
    check(os.path.isfile(os.path.join(MEDIA, "BMP", "title.bmp")), "the media folder holds the title picture")
    for sub in ("cur/arrow.cur", "sound/click.wav", "BMP/mapy", "BMP/foto"):
        check(os.path.exists(os.path.join(MEDIA, sub)), "the media folder holds " + sub)
    library = os.path.join(MEDIA, "Vypis.dll")
    check(os.path.islink(library) and os.path.isfile(library), "Vypis.dll is a link to the print library")
    with open(library, "rb") as f:
        check(f.read(4) == b"\x7fELF", "the print library is a shared object")
    conffiles = run("dpkg-query", "--showformat=${Conffiles}", "--show", "kvorana").stdout
    for path in ("/etc/kvorana/KVORANA.INI", "/etc/kvorana/Znamky.dat"):
        check(path in conffiles, path + " is a conffile")
    for path in ("/usr/share/applications/sk.kvorana.orbenik.desktop",
                 "/usr/share/metainfo/sk.kvorana.orbenik.metainfo.xml",
                 "/usr/share/icons/hicolor/48x48/apps/kvorana.png",
                 "/usr/share/icons/hicolor/256x256/apps/kvorana.png",
                 "/usr/share/man/man1/kvorana.1.gz", "/usr/share/man/sk/man1/kvorana-content.1.gz"):
        check(os.path.isfile(path), path + " is installed")
    for path in ("/usr/share/kvorana/geodata/mesta.tsv", "/usr/share/kvorana/geodata/countries50m.topo.json",
                 "/usr/share/kvorana/mapy/16.txt"):
        check(os.path.isfile(path), path + " is installed for the teacher's maps")
    for path in ("/usr/share/doc/kvorana/README.Debian", "/usr/share/doc/kvorana/copyright",
                 "/usr/share/doc/kvorana-data/copyright"):
        check(os.path.isfile(path) or os.path.isfile(path + ".gz"), path + " is installed")
    with open("/usr/share/doc/kvorana/copyright") as f:
        text = f.read()
    for source in ("GPL-3+", "CC-BY-SA-4.0", "GeoNames", "Natural Earth", "GSHHG", "NASA"):
        check(source in text, "the copyright file names " + source)


def teacher_makes_maps():
    """The teacher, in the group and not root, makes own maps with the installed tool and no --config-dir."""
    info = pwd.getpwnam(TEACHER)
    source = os.path.join(info.pw_dir, "16.txt")
    with open(source, "w", encoding="utf-8") as f:
        f.write(TEACHER_MAPS)
    os.chown(source, info.pw_uid, info.pw_gid)
    env = {"PATH": "/usr/bin:/bin", "HOME": info.pw_dir, "USER": TEACHER, "LOGNAME": TEACHER, "LANG": "C.UTF-8"}
    r = subprocess.run(["setpriv", "--reuid", TEACHER, "--regid", str(info.pw_gid), "--init-groups", "--",
                        "/usr/bin/kvorana-content", "mapy", source], capture_output=True, text=True, env=env,
                       cwd=info.pw_dir)
    if not check(r.returncode == 0, "the teacher's kvorana-content mapy: " + r.stdout + r.stderr):
        return {}
    own = os.path.join(DATA, "mapy")
    check(os.path.isdir(own) and group_of(own) == "kvorana" and mode(own) & 0o2070 == 0o2070,
          "the teacher's map folder is the group's, group-writable and setgid: %o" % mode(own))
    pictures = {}
    for name in ("ucitel_mesta_kraja.bmp", "ucitel_susedia.bmp"):
        path = os.path.join(own, name)
        if check(os.path.isfile(path) and not os.path.islink(path), path + " is written"):
            check(owner_of(path) == TEACHER and group_of(path) == "kvorana", path + " is the teacher's, in the group")
            check(mode(path) & 0o044 == 0o044, path + " is readable by the pupils")
            with open(path, "rb") as f:
                pictures[path] = f.read()
        check(not os.path.exists(os.path.join(MEDIA, "BMP", "mapy", name)), name + " is not in the package's media")
    topic = os.path.join(DATA, "16.dat")
    check(os.path.isfile(topic) and not os.path.islink(topic), "16.dat is the teacher's own file now")
    with open(topic, "rb") as f:
        plain = bytes(b ^ 0xB5 for b in f.read())
    check(b"ucitel_mesta_kraja" in plain and b"ucitel_susedia" in plain, "16.dat holds the teacher's sections")
    check(b"t16_mesta" in plain, "16.dat keeps the topic's own sections")
    with open(topic, "rb") as f:
        pictures[topic] = f.read()
    # Bad input is refused and writes nothing.
    with open(source, "w", encoding="utf-8") as f:
        f.write(TEACHER_MAPS.replace("miesto = Levoča", "miesto = Kvoranovo"))
    r = subprocess.run(["setpriv", "--reuid", TEACHER, "--regid", str(info.pw_gid), "--init-groups", "--",
                        "/usr/bin/kvorana-content", "mapy", source], capture_output=True, text=True, env=env,
                       cwd=info.pw_dir)
    check(r.returncode == 1 and (source + ":11:") in r.stderr, "an unknown place is told on its line: " + r.stderr)
    for path, data in pictures.items():
        with open(path, "rb") as f:
            check(f.read() == data, path + " is left as it was after bad input")
    return pictures


def check_data_folder(expect_tab_owner="root", expect_folder_mode=0o2770, expect_log_mode=0o660):
    check(os.path.isdir(DATA), "the data folder exists")
    check(group_of(DATA) == "kvorana", "the data folder belongs to the group kvorana")
    check(mode(DATA) == expect_folder_mode,
          "the data folder is the group's alone and setgid (mode %o, expected %o)" % (mode(DATA), expect_folder_mode))
    for name in CONTENT + ("Znamky.dat",):
        path = os.path.join(DATA, name)
        check(os.path.isfile(path), name + " can be read in the data folder")
    for name in CONTENT:
        target = os.path.realpath(os.path.join(DATA, name))
        check(target == os.path.join("/usr/share/kvorana/data", name), name + " is the installed content file")
    check(os.path.realpath(os.path.join(DATA, "Znamky.dat")) == "/etc/kvorana/Znamky.dat",
          "Znamky.dat is the conffile")
    for name in ("tab.dat", "Vysledky.dat"):
        path = os.path.join(DATA, name)
        check(os.path.isfile(path) and not os.path.islink(path), name + " is a file")
        check(group_of(path) == "kvorana", name + " belongs to the group kvorana")
        expected = expect_log_mode if name == "Vysledky.dat" else 0o660
        check(mode(path) == expected, "%s is the group's alone (mode %o, expected %o)" % (name, mode(path), expected))
    check(owner_of(os.path.join(DATA, "tab.dat")) == expect_tab_owner,
          "tab.dat was written by " + expect_tab_owner)
    leftovers = [n for n in os.listdir(DATA) if n.startswith(".")]
    check(not leftovers, "no temporary files are left in the data folder: %s" % leftovers)


def main():
    debs = [os.path.abspath(a) for a in sys.argv[1:] if "-dbgsym_" not in a]
    if not debs:
        print(__doc__)
        return 2
    if os.geteuid() != 0:
        print("SKIPPED: the installation test needs root")
        return 77
    packages = {}
    for deb in debs:
        with open(deb, "rb") as f:
            packages[os.path.basename(deb)] = f.read()

    # KVORANA_INSTALL_TEST_ON_MACHINE=1 installs on the machine even where an overlay could be had (to test that way).
    on_machine = os.environ.get("KVORANA_INSTALL_TEST_ON_MACHINE") == "1" or not enter_overlay()
    if on_machine:
        installed = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "kvorana"], capture_output=True, text=True)
        if "install ok installed" in installed.stdout:
            print("SKIPPED: no overlay here, and kvorana is already installed on this machine")
            return 77
        print("Installing on this machine, and purging afterwards")
    else:
        print("Installing into a throwaway overlay of this machine's root")
    # The package files, inside the root the test works in.
    folder = tempfile.mkdtemp(prefix="kvorana-deb-")
    debs = []
    for name, data in packages.items():
        debs.append(os.path.join(folder, name))
        with open(debs[-1], "wb") as f:
            f.write(data)

    xs = None
    try:
        env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
        r = subprocess.run(["dpkg", "-i", *debs], capture_output=True, text=True, env=env)
        if not check(r.returncode == 0, "dpkg -i: " + r.stdout + r.stderr):
            return 1
        check_installed_files()
        check(grp.getgrnam("kvorana").gr_gid < 1000, "kvorana is a system group")
        check_data_folder()

        for user in PUPILS:
            run("useradd", "--create-home", "--groups", "kvorana", "--shell", "/bin/sh", user)
        xs = XServer()
        for user in PUPILS:
            play_nothing(xs, user)
            check_data_folder()
        check(os.path.getsize(os.path.join(DATA, "Vysledky.dat")) == 0, "nothing played, nothing logged")

        # The teacher's report of the installed game's log.
        r = subprocess.run(["/usr/bin/kvorana-content", "results", "--format", "csv"], capture_output=True, env=env)
        check(r.returncode == 0 and r.stdout.startswith("\ufeffMeno,".encode()),
              "kvorana-content results reads the installed log: %r %r" % (r.stdout[:40], r.stderr))

        # A teacher in the group makes own maps without root.
        run("useradd", "--create-home", "--groups", "kvorana", "--shell", "/bin/sh", TEACHER)
        teacher_files = teacher_makes_maps()

        # An upgrade keeps the school's results, its grade ranges and a teacher's own content file and maps.
        log = "Meno: Eva\r\n".encode()
        with open(os.path.join(DATA, "Vysledky.dat"), "ab") as f:
            f.write(log)
        with open("/etc/kvorana/Znamky.dat", "rb") as f:
            grades = f.read().replace(b"90|100|", b"95|100|")
        with open("/etc/kvorana/Znamky.dat", "wb") as f:
            f.write(grades)
        own = os.path.join(DATA, "spr.dat")
        os.remove(own)
        with open(own, "wb") as f:
            f.write(b"teacher's own")
        # A pupil's save replaces tab.dat with a file of the pupil's own: the upgrade must keep that file.
        os.chown(os.path.join(DATA, "tab.dat"), pwd.getpwnam(PUPILS[-1]).pw_uid, grp.getgrnam("kvorana").gr_gid)
        with open(os.path.join(DATA, "tab.dat"), "rb") as f:
            tab = f.read()
        os.remove(os.path.join(DATA, "test.dat"))  # a lost link comes back
        r = subprocess.run(["dpkg", "-i", "--force-confold", *debs], capture_output=True, text=True, env=env)
        check(r.returncode == 0, "reinstalling: " + r.stdout + r.stderr)
        with open(os.path.join(DATA, "Vysledky.dat"), "rb") as f:
            check(f.read() == log, "the upgrade kept Vysledky.dat")
        with open(os.path.join(DATA, "tab.dat"), "rb") as f:
            check(f.read() == tab, "the upgrade kept tab.dat")
        check(owner_of(os.path.join(DATA, "tab.dat")) == PUPILS[-1], "the upgrade left tab.dat alone")
        with open(os.path.join(DATA, "Znamky.dat"), "rb") as f:
            check(f.read() == grades, "the upgrade kept the changed Znamky.dat")
        with open(own, "rb") as f:
            check(f.read() == b"teacher's own", "the upgrade kept the teacher's own content file")
        check(os.path.islink(os.path.join(DATA, "test.dat")), "the upgrade brought a missing content link back")
        for path, data in teacher_files.items():
            with open(path, "rb") as f:
                check(f.read() == data, "the upgrade kept the teacher's " + path)

        # The administrator's own modes stay through a reinstallation.
        os.chmod(DATA, 0o3770)
        os.chmod(os.path.join(DATA, "Vysledky.dat"), 0o640)
        r = subprocess.run(["dpkg", "-i", "--force-confold", *debs], capture_output=True, text=True, env=env)
        check(r.returncode == 0, "reinstalling over the administrator's modes: " + r.stdout + r.stderr)
        check(mode(DATA) == 0o3770, "the reinstallation kept the folder's own mode (%o)" % mode(DATA))
        check(mode(os.path.join(DATA, "Vysledky.dat")) == 0o640, "the reinstallation kept the log's own mode")
        os.chmod(DATA, 0o2770)
        os.chmod(os.path.join(DATA, "Vysledky.dat"), 0o660)

        # A data folder mounted read-only (a network share) never makes the installation fail.
        os.remove(os.path.join(DATA, "spoj.dat"))
        ro = subprocess.run(["mount", "--bind", DATA, DATA], capture_output=True, text=True)
        if ro.returncode == 0 and subprocess.run(["mount", "-o", "remount,bind,ro", DATA]).returncode == 0:
            r = subprocess.run(["dpkg", "-i", "--force-confold", *debs], capture_output=True, text=True, env=env)
            check(r.returncode == 0, "installing over a read-only data folder: " + r.stdout + r.stderr)
            check("kvorana-setup-data:" in r.stderr, "the read-only folder is reported: " + r.stderr)
            print("read-only data folder, the installation says: " +
                  " / ".join(l for l in r.stderr.splitlines() if "kvorana" in l))
            subprocess.run(["umount", DATA])
            status = subprocess.run(["dpkg-query", "-W", "-f=${Status}", "kvorana"], capture_output=True, text=True)
            check(status.stdout == "install ok installed", "fully configured: " + status.stdout)
        else:
            print("SKIPPED the read-only mount: " + ro.stderr)
        r = subprocess.run(["dpkg", "-i", "--force-confold", *debs], capture_output=True, text=True, env=env)
        check(os.path.islink(os.path.join(DATA, "spoj.dat")), "the next installation on a writable folder made the link")

        # Purge: nothing of the package is left.
        r = subprocess.run(["dpkg", "--purge", "kvorana", "kvorana-data"], capture_output=True, text=True,
                           env=env)
        check(r.returncode == 0, "dpkg --purge: " + r.stdout + r.stderr)
        for path in ("/var/lib/kvorana", "/etc/kvorana", "/usr/share/kvorana", "/usr/bin/kvorana"):
            check(not os.path.lexists(path), path + " is gone after purge")
        check(not any(g.gr_name == "kvorana" for g in grp.getgrall()), "the group is gone after purge")
    finally:
        if xs:
            xs.close()
        if on_machine:
            for user in PUPILS + (TEACHER,):
                subprocess.run(["userdel", "--remove", user], capture_output=True)
            subprocess.run(["dpkg", "--purge", "kvorana", "kvorana-data"], capture_output=True)
    if failures:
        print("%d checks failed" % len(failures))
        return 1
    print("the package installs, runs, upgrades and purges cleanly")
    return 0


if __name__ == "__main__":
    sys.exit(main())
