#include "app/kvo_obk.h"

#include "app/UMisc.h"
#include "app/UPodklad.h"
#include "base/Encoding.h"
#include "base/Files.h"
#include "games/matching/USpoj.h"
#include "games/pictures/UFoto.h"
#include "games/pictures/UObrazek.h"
#include "games/pictures/UObrazky.h"
#include "games/pictures/UPlocha.h"
#include "games/test/UTest.h"
#include "games/test/UTestSum.h"
#include "games/test/UTestSum2.h"
#include "games/truefalse/USpravne.h"
#include "results/UTabulka.h"
#include "rules/ResultsStore.h"
#include "screens/USelect.h"
#include "screens/USetup.h"
#include "toolkit/ExitTrace.h"
#include "toolkit/Form.h"
#include "ui/Messages.h"
#include "ui/UHelp.h"
#include "ui/UHint.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvo {

// ---------------------------------------------------------------- command line

ProgramOptions ParseOptions(int argc, const char* const* argv) {
    ProgramOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= argc) {
                o.error = std::string("chýba hodnota pre ") + what;
                return std::nullopt;
            }
            return std::string(argv[++i]);
        };
        if (a == "--windowed") {
            o.display = ProgramOptions::Display::Windowed;
        } else if (a == "--scale") {
            const auto v = value("--scale");
            if (!v) {
                return o;
            }
            o.display = ProgramOptions::Display::Scaled;
            if (*v == "auto") {
                o.scale = 0;
            } else {
                char* end = nullptr;
                const long n = std::strtol(v->c_str(), &end, 10);
                if (!end || *end != '\0' || n < 1 || n > 16) {
                    o.error = "--scale berie celé číslo od 1 do 16 alebo auto";
                    return o;
                }
                o.scale = static_cast<int>(n);
            }
        } else if (a == "--config-dir") {
            const auto v = value("--config-dir");
            if (!v) {
                return o;
            }
            o.configDir = *v;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else {
            o.error = "neznáma voľba " + a;
            return o;
        }
    }
    return o;
}

std::string UsageText() {
    return "Použitie: kvorana [VOĽBY]\n"
           "Kvorana Orbenik - geografická hra pre žiakov.\n\n"
           "  --windowed              hra v okne 640x480 (obrazovka sa neprepína)\n"
           "  --scale N|auto          celá obrazovka v jej vlastnom rozlíšení, obraz zväčšený N-krát\n"
           "                          (auto: na celú obrazovku)\n"
           "  --config-dir PRIEČINOK  priečinok so súborom KVORANA.INI\n"
           "  --help                  tento text\n"
           "  --version               verzia programu\n\n"
           "Bez volieb sa hra spustí na celú obrazovku v rozlíšení 640x480; ak sa obrazovka\n"
           "do neho prepnúť nedá, obraz sa zväčší na celú obrazovku ako pri --scale auto.\n";
}

std::string SingleInstanceLockPath(const std::string& folder) {
    if (!folder.empty()) {
        return folder + "/" + kAppTitle + ".lock";
    }
    const char* rt = std::getenv("XDG_RUNTIME_DIR");
    if (rt && *rt) {
        return std::string(rt) + "/" + kAppTitle + ".lock";
    }
    // The temporary folder is every user's: the name is the user's own, so that one pupil's game does not stop
    // another's on a shared machine.
    return std::string("/tmp/") + kAppTitle + "-" + std::to_string(::getuid()) + ".lock";
}

bool AcquireSingleInstanceLock(const std::string& folder) {
    const std::string path = SingleInstanceLockPath(folder);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        // Without a place for the lock the program still runs: a second copy cannot be detected then.
        return true;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid()) {
        // A file of that name made by another account proves nothing about this user's games.
        ::close(fd);
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    // The descriptor stays open (and the lock held) until the process ends.
    return true;
}

// ---------------------------------------------------------------- error handler and display mode

std::string MissingFileLine(const std::string& name) {
    std::string path = name;
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    // The name as found on the disk (any letter case) when the file is there: then it cannot be read or decoded.
    if (const auto found = tk::resolvePath(path)) {
        return "súbor sa nedá prečítať: " + *found;
    }
    return "súbor chýba: " + path;
}

namespace {

// The installation message's companion for the one who looks after the installation: which file it is.
void TellMissingFile(const std::string& name) {
    std::fprintf(stderr, "kvorana: %s\n", MissingFileLine(name).c_str());
    std::fflush(stderr);
}

} // namespace

void TExceptionHandler::HandleAppError(const std::exception& error) {
    const auto* missing = dynamic_cast<const tk::FileOpenError*>(&error);
    if (missing == nullptr) {
        // Any other failure only cuts its event short; it is written down so that it does not vanish.
        std::fprintf(stderr, "kvorana: %s\n", error.what());
        return;
    }
    TellMissingFile(missing->fileName());
    app_.messageBox(InstallationMessage(), kAppTitle, tk::MessageIcon::Error);
    app_.terminate();
}

void TScrResChanger::ApplyGameMode() {
    // A display that cannot switch to 640x480 (most of today's, and every Wayland desktop) needs no word: the
    // backend then enlarges the picture to fill the screen in the desktop's own mode.
    app_.backend().switchToGameMode();
    FirstSwitch = false;
}

void TScrResChanger::RestoreDesktopMode() {
    app_.backend().restoreDesktopMode();
}

// ---------------------------------------------------------------- the program

Screens::Screens() = default;

Screens::~Screens() {
    DestroyAll();
}

void Screens::DestroyAll() {
    wndPlocha.reset();
    wndObrazek.reset();
    wndFoto.reset();
    wndObrazky.reset();
    wndSpravne.reset();
    wndSpoj.reset();
    wndTestSum2.reset();
    wndTestSum.reset();
    wndTest.reset();
    wndTabulka.reset();
    wndHint.reset();
    wndSetup.reset();
    wndSelect.reset();
    wndHelp.reset();
    Podklad.reset();
}

Program::Program(tk::Backend& backend, ProgramOptions options)
    : app(backend), options_(std::move(options)), handler_(app) {}

Program::~Program() {
    screens.DestroyAll();
}

bool Program::Startup() {
    app.onError = [this](const std::exception& e) { handler_.HandleAppError(e); };
    app.setTitle(kAppTitle);

    const std::string folder = SettingsFolder(options_.configDir);
    const auto settings = ReadInstallationSettings(folder);
    if (!settings) {
        app.backend().nativeMessageBox(
            tk::MessageBoxInfo{InstallationMessage(), kAppTitle, tk::MessageIcon::Error, tk::MessageButtons::Ok});
        return false;
    }
    // The print library, loaded into this process, finds the same installation through this variable.
    ::setenv("KVORANA_CONFIG_DIR", folder.c_str(), 1);
    InitInstallation(app, state, *settings);
    tk::startStep("settings, pointers and sounds");

    app.setCursorHidden(true);

    if (!tk::fileExists(state.MediaRoot + "BMP\\title.bmp")) {
        TellMissingFile(state.MediaRoot + "BMP\\title.bmp");
        app.backend().nativeMessageBox(
            tk::MessageBoxInfo{InstallationMessage(), kAppTitle, tk::MessageIcon::Error, tk::MessageButtons::Ok});
        return false;
    }

    std::string error;
    if (!app.backend().openWindow(error)) {
        app.backend().nativeMessageBox(tk::MessageBoxInfo{tk::W("Okno hry sa nepodarilo otvoriť: ") + error, kAppTitle,
                                                          tk::MessageIcon::Error, tk::MessageButtons::Ok});
        return false;
    }
    tk::startStep("window opened");
    screens.wndHelp = std::make_unique<TwndHelp>(app, state);
    TwndHelp& help = *screens.wndHelp;
    tk::startStep("help window made");
    changer_ = std::make_unique<TScrResChanger>(app);
    changer_->FirstSwitch = true;
    app.onActivate = [this] { changer_->ApplyGameMode(); };
    app.onDeactivate = [this] { changer_->RestoreDesktopMode(); };
    changer_->ApplyGameMode();

    tk::startStep("display mode");
    screens.Podklad = std::make_unique<TPodklad>(app);
    app.repaintNow();
    tk::startStep("background window painted");

    app.guarded([&help] { help.ShowHelpPage(0); });
    app.repaintNow();
    help.setEnabled(false);
    tk::startStep("title page on screen");

    try {
        LoadContentFiles(state);
        contentLoaded_ = true;
    } catch (const tk::FileOpenError& missing) {
        // The results store was perhaps not read: it must not be written back over the pupils' results.
        TellMissingFile(missing.fileName());
        app.messageBox(InstallationMessage(), kAppTitle, tk::MessageIcon::Error);
        return false;
    }

    tk::startStep("content files read");
    CreateScreens();
    tk::startStep("screens made");
    // A display that breaks (a logout, a lost X connection) ends the program at once: the results that are not
    // on disk yet are written on the way out.
    app.backend().onDisplayLost = [this] { SaveAfterDisplayLost(); };
    WarnWhenResultsCannotBeKept();

    help.setEnabled(true);
    app.setCursorHidden(false);
    tk::startStep("ready");
    return true;
}

void Program::CreateScreens() {
    // Each screen is made, then loads its pictures; a failure goes to the error handler and the next screen is
    // still made. The screens reach each other only through the references given here.
    Screens& s = screens;
    TwndHelp& help = *s.wndHelp;
    s.wndSelect = std::make_unique<TwndSelect>(app, state, help);
    app.guarded([&s] { s.wndSelect->FormCreate(); });
    s.wndSetup = std::make_unique<TwndSetup>(app, state, help, games, *s.wndSelect);
    s.wndSelect->SetSetupScreen(*s.wndSetup);
    app.guarded([&s] { s.wndSetup->FormCreate(); });
    s.wndHint = std::make_unique<TwndHint>(app, state);
    app.guarded([&s] { s.wndHint->FormCreate(); });
    s.wndTabulka = std::make_unique<TwndTabulka>(app, state);
    app.guarded([&s] { s.wndTabulka->FormCreate(); });

    s.wndTest = std::make_unique<TwndTest>(app, state, help, *s.wndTabulka);
    app.guarded([&s] { s.wndTest->FormCreate(); });
    s.wndTestSum = std::make_unique<TwndTestSum>(app, state, help, *s.wndTabulka, *s.wndTest, *s.wndSetup);
    app.guarded([&s] { s.wndTestSum->FormCreate(); });
    s.wndTestSum2 = std::make_unique<TwndTestSum2>(app, state, help, *s.wndTabulka, *s.wndTest, *s.wndSetup);
    app.guarded([&s] { s.wndTestSum2->FormCreate(); });
    s.wndTest->SetReviews(*s.wndTestSum, *s.wndTestSum2);
    games.Register(GameKind::Test, *s.wndTest);

    const PagedGameLinks links{help, *s.wndHint, *s.wndTabulka, *s.wndSetup};
    s.wndSpoj = std::make_unique<TwndSpoj>(app, state, links);
    app.guarded([&s] { s.wndSpoj->FormCreate(); });
    games.Register(GameKind::Matching, *s.wndSpoj);
    s.wndSpravne = std::make_unique<TwndSpravne>(app, state, links);
    app.guarded([&s] { s.wndSpravne->FormCreate(); });
    games.Register(GameKind::TrueFalse, *s.wndSpravne);

    s.wndObrazky = std::make_unique<TwndObrazky>(app, state, links);
    app.guarded([&s] { s.wndObrazky->FormCreate(); });
    s.wndFoto = std::make_unique<TwndFoto>(app, state, *s.wndObrazky);
    app.guarded([&s] { s.wndFoto->FormCreate(); });
    s.wndObrazky->SetTaskScreen('O', *s.wndFoto);
    s.wndObrazek = std::make_unique<TwndObrazek>(app, state, *s.wndObrazky);
    app.guarded([&s] { s.wndObrazek->FormCreate(); });
    s.wndObrazky->SetTaskScreen('V', *s.wndObrazek);
    s.wndObrazky->SetTaskScreen('W', *s.wndObrazek);
    s.wndPlocha = std::make_unique<TwndPlocha>(app, state, *s.wndObrazky);
    app.guarded([&s] { s.wndPlocha->FormCreate(); });
    s.wndObrazky->SetTaskScreen('B', *s.wndPlocha);
    s.wndObrazky->SetTaskScreen('P', *s.wndPlocha);
    // The setup screen offers the picture game only when every kind of task has its screen.
    if (s.wndObrazky->HasAllTaskScreens()) {
        games.Register(GameKind::Pictures, *s.wndObrazky);
    }
    // What the screens decoded while they were made (to read a colour) waits on disk until they are shown.
    app.releaseHiddenPictures();
}

void Program::WarnWhenResultsCannotBeKept() {
    const auto why = ResultsNotWritable(state.DataRoot);
    if (!why) {
        return;
    }
    std::fprintf(stderr, "kvorana: výsledky sa nedajú uložiť: %s\n", why->c_str());
    state.ResultsWarningShown = true;
    app.messageBox(ResultsNotKeptMessage(), kAppTitle, tk::MessageIcon::Error);
}

void Program::SaveAfterDisplayLost() {
    if (!contentLoaded_) {
        return;
    }
    std::string error;
    if (!SaveResultsStore(state, error)) {
        std::fprintf(stderr, "kvorana: %s %s\n", tk::cp1250ToUtf8(ResultsLostMessage()).c_str(), error.c_str());
    }
}

void Program::ShowMainWindow() {
    app.setMainForm(screens.wndSelect.get());
    if (screens.wndSelect && !app.terminated()) {
        screens.wndSelect->showForm();
    }
}

void Program::Run() {
    ShowMainWindow();
    app.run();
}

void Program::Shutdown() {
    if (contentLoaded_) {
        // A table on screen lives only in the results screen: it goes back into the store first.
        if (screens.wndTabulka) {
            screens.wndTabulka->SaveTopicTable();
        }
        std::string error;
        if (!SaveResultsStore(state, error)) {
            // Said before the program ends: on the screen while it is there, and always on stderr.
            std::fprintf(stderr, "kvorana: %s %s\n", tk::cp1250ToUtf8(ResultsLostMessage()).c_str(), error.c_str());
            if (screens.wndSelect) {
                app.messageBox(ResultsLostMessage(), kAppTitle, tk::MessageIcon::Error);
            }
        }
        tk::exitStep("results store written");
    }
    app.backend().onDisplayLost = nullptr;
    app.setMainForm(nullptr);
    screens.DestroyAll();
    tk::exitStep("screens released");
    if (changer_) {
        changer_->RestoreDesktopMode();
        changer_.reset();
        tk::exitStep("desktop mode restored");
    }
}

} // namespace kvo
