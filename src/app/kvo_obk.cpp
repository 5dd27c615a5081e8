#include "app/kvo_obk.h"

#include "app/UMisc.h"
#include "app/UPodklad.h"
#include "games/test/UTest.h"
#include "games/test/UTestSum.h"
#include "results/UTabulka.h"
#include "screens/USelect.h"
#include "screens/USetup.h"
#include "base/Encoding.h"
#include "base/Files.h"
#include "toolkit/Form.h"
#include "ui/UHelp.h"
#include "ui/UHint.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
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
           "  --windowed          hra v okne 640x480 (obrazovka sa neprepína)\n"
           "  --scale N|auto      celá obrazovka v jej vlastnom rozlíšení, obraz zväčšený N-krát\n"
           "  --config-dir PRIEČINOK  priečinok so súborom KVORANA.INI\n"
           "  --help              tento text\n"
           "  --version           verzia programu\n\n"
           "Bez volieb sa hra spustí na celú obrazovku v rozlíšení 640x480.\n";
}

bool AcquireSingleInstanceLock(const std::string& folder) {
    std::string dir = folder;
    if (dir.empty()) {
        const char* rt = std::getenv("XDG_RUNTIME_DIR");
        dir = rt && *rt ? rt : "/tmp";
    }
    const std::string path = dir + "/" + kAppTitle + ".lock";
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Without a place for the lock the program still runs: a second copy cannot be detected then.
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

void TExceptionHandler::HandleAppError(const std::exception& error) {
    if (std::string(error.what()).find("Cannot open file") == std::string::npos) {
        return; // any other failure only cuts its event short
    }
    app_.messageBox(InstallationMessage(), kAppTitle, tk::MessageIcon::Error);
    app_.terminate();
}

void TScrResChanger::ApplyGameMode() {
    const bool switched = app_.backend().switchToGameMode();
    if (!switched && FirstSwitch) {
        FirstSwitch = false;
        app_.messageBox(tk::W("Grafická karta neumožňuje okamžité prepnutie rozlíšenia monitora.\n\r"
                              "Bude zachované aktuálne rozlíšenie."),
                        kAppTitle, tk::MessageIcon::Information);
    }
    FirstSwitch = false;
}

void TScrResChanger::RestoreDesktopMode() {
    app_.backend().restoreDesktopMode();
}

// ---------------------------------------------------------------- the program

Program::Program(tk::Backend& backend, ProgramOptions options)
    : app(backend), options_(std::move(options)), handler_(app) {}

Program::~Program() {
    DestroyScreens();
    delete changer_;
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
    InitInstallation(app, *settings);

    app.setCursorHidden(true);
    wndHelp = new TwndHelp(app);

    if (!tk::fileExists(Game().MediaRoot + "BMP\\title.bmp")) {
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
    changer_ = new TScrResChanger(app);
    changer_->FirstSwitch = true;
    app.onActivate = [this] { changer_->ApplyGameMode(); };
    app.onDeactivate = [this] { changer_->RestoreDesktopMode(); };
    changer_->ApplyGameMode();

    Podklad = new TPodklad(app);
    app.repaintNow();

    app.guarded([] { wndHelp->ShowHelpPage(0); });
    app.repaintNow();
    wndHelp->setEnabled(false);

    try {
        LoadContentFiles();
        contentLoaded_ = true;
    } catch (const tk::FileOpenError&) {
        // The results store was perhaps not read: it must not be written back over the pupils' results.
        app.messageBox(InstallationMessage(), kAppTitle, tk::MessageIcon::Error);
        return false;
    }

    CreateScreens();

    wndHelp->setEnabled(true);
    app.setCursorHidden(false);
    return true;
}

void Program::CreateScreens() {
    // Each screen is made, then loads its pictures; a failure goes to the error handler and the next
    // screen is still made.
    wndSelect = new TwndSelect(app);
    app.guarded([] { wndSelect->FormCreate(); });
    wndSetup = new TwndSetup(app);
    app.guarded([] { wndSetup->FormCreate(); });
    wndHint = new TwndHint(app);
    app.guarded([] { wndHint->FormCreate(); });
    wndTabulka = new TwndTabulka(app);
    app.guarded([] { wndTabulka->FormCreate(); });
    wndTest = new TwndTest(app);
    app.guarded([] { wndTest->FormCreate(); });
    wndTestSum = new TwndTestSum(app);
    app.guarded([] { wndTestSum->FormCreate(); });
    wndTestSum2 = new TwndTestSum2(app);
    app.guarded([] { wndTestSum2->FormCreate(); });
}

void Program::DestroyScreens() {
    delete wndTestSum2;
    wndTestSum2 = nullptr;
    delete wndTestSum;
    wndTestSum = nullptr;
    delete wndTest;
    wndTest = nullptr;
    delete wndTabulka;
    wndTabulka = nullptr;
    delete wndHint;
    wndHint = nullptr;
    delete wndSetup;
    wndSetup = nullptr;
    delete wndSelect;
    wndSelect = nullptr;
    delete wndHelp;
    wndHelp = nullptr;
    delete Podklad;
    Podklad = nullptr;
}

void Program::ShowMainWindow() {
    app.setMainForm(wndSelect);
    if (wndSelect && !app.terminated()) {
        wndSelect->showForm();
    }
}

void Program::Run() {
    ShowMainWindow();
    app.run();
}

void Program::Shutdown() {
    if (contentLoaded_) {
        // A table on screen lives only in the results screen: it goes back into the store first.
        if (wndTabulka) {
            wndTabulka->SaveTopicTable();
        }
        SaveResultsStore();
    }
    DestroyScreens();
    if (changer_) {
        changer_->RestoreDesktopMode();
        delete changer_;
        changer_ = nullptr;
    }
}

} // namespace kvo
