// Start-up and shutdown of the whole program on the headless backend and the demo installation.
#include "TestInstall.h"
#include "app/UMisc.h"
#include "app/kvo_obk.h"
#include "base/Encoding.h"
#include "base/Files.h"
#include "toolkit/headless/HeadlessBackend.h"
#include "ui/Messages.h"
#include "ui/UHelp.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kvo;
using kvotest::TestInstall;

namespace {

ProgramOptions optionsFor(const TestInstall& install) {
    ProgramOptions o;
    o.configDir = install.etc;
    return o;
}

tk::Event quitEvent() {
    tk::Event e;
    e.type = tk::Event::Type::Quit;
    return e;
}

} // namespace

TEST(Program, StartsWithTheTitlePageThatClosesAfterElevenTicks) {
    TestInstall install;
    tk::HeadlessBackend backend;
    Program p(backend, optionsFor(install));
    ASSERT_TRUE(p.Startup());
    TwndHelp* wndHelp = p.screens.wndHelp.get();
    ASSERT_NE(wndHelp, nullptr);
    EXPECT_TRUE(wndHelp->visible());
    EXPECT_TRUE(wndHelp->enabled()) << "loading is done: the title page can be closed";
    EXPECT_TRUE(backend.inGameMode());
    EXPECT_TRUE(backend.messageBoxes().empty());
    const tk::Millis start = backend.now();
    bool shownAfterTen = false;
    backend.at(start + 10 * 1000 + 500, [&] { shownAfterTen = wndHelp->visible(); });
    backend.at(start + 11 * 1000 + 500, [&] {
        EXPECT_FALSE(wndHelp->visible());
        backend.push(quitEvent());
    });
    p.Run();
    EXPECT_TRUE(shownAfterTen);
    p.Shutdown();
}

TEST(Program, QuittingWithoutAResultLeavesTheStoreAlone) {
    TestInstall install;
    install.writeData("tab.dat", "[1-1-t]\nZiak|8|2|2\n", true);
    tk::HeadlessBackend backend;
    Program p(backend, optionsFor(install));
    ASSERT_TRUE(p.Startup());
    backend.push(quitEvent());
    p.Run();
    p.Shutdown();
    EXPECT_EQ(install.readScrambled("tab.dat"), "[1-1-t]\nZiak|8|2|2\n")
        << "another copy on the same data folder may have written it since";
    EXPECT_FALSE(backend.inGameMode()) << "the desktop's mode is back at exit";
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST(Program, AResultsFileThatCannotBeWrittenIsToldOnceAtStartUp) {
    TestInstall install;
    install.removeData("Vysledky.dat");
    std::filesystem::create_directories(install.root / "data" / "Vysledky.dat");
    tk::HeadlessBackend backend;
    backend.answerNextBox(tk::MessageResult::Ok);
    Program p(backend, optionsFor(install));
    testing::internal::CaptureStderr();
    ASSERT_TRUE(p.Startup()) << "the game can still be played";
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].text, ResultsNotKeptMessage());
    EXPECT_NE(said.find("Vysledky.dat"), std::string::npos) << said;
    backend.push(quitEvent());
    p.Run();
    p.Shutdown();
    EXPECT_EQ(backend.messageBoxes().size(), 1u);
}

TEST(Program, UnusableSettingsEndBeforeAnyWindow) {
    TestInstall install;
    install.writeSettings("[OBK]\nCD=" + install.media + "\nHD=/nowhere/\n");
    tk::HeadlessBackend backend;
    Program p(backend, optionsFor(install));
    EXPECT_FALSE(p.Startup());
    p.Shutdown();
    ASSERT_EQ(backend.nativeBoxes().size(), 1u);
    EXPECT_EQ(backend.nativeBoxes()[0].text, InstallationMessage());
    EXPECT_FALSE(backend.windowOpen());
}

TEST(Program, AMissingTitlePictureEndsBeforeAnythingIsSwitchedOrWritten) {
    TestInstall install(TestInstall::Media::Empty);
    install.writeData("tab.dat", "x", true);
    tk::HeadlessBackend backend;
    Program p(backend, optionsFor(install));
    EXPECT_FALSE(p.Startup());
    p.Shutdown();
    EXPECT_EQ(backend.nativeBoxes().size(), 1u);
    EXPECT_EQ(backend.gameModeRequests(), 0);
    EXPECT_EQ(install.readScrambled("tab.dat"), "x");
}

TEST(Program, AMissingContentFileIsReportedAndTheResultsAreNotOverwritten) {
    TestInstall install;
    install.removeData("spoj.dat");
    install.writeData("tab.dat", "[1-1-t]\nZiak|8|2|2\n", true);
    tk::HeadlessBackend backend;
    backend.answerNextBox(tk::MessageResult::Ok);
    Program p(backend, optionsFor(install));
    testing::internal::CaptureStderr();
    EXPECT_FALSE(p.Startup());
    const std::string said = testing::internal::GetCapturedStderr();
    p.Shutdown();
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].text, InstallationMessage());
    EXPECT_NE(said.find("súbor chýba: " + install.data + "spoj.dat"), std::string::npos) << said;
    EXPECT_EQ(install.readScrambled("tab.dat"), "[1-1-t]\nZiak|8|2|2\n");
}

// Some pictures are read only when they are needed (a group's topic buttons, the true/false game's unanswered
// look), but their files are checked while the screens are made: a missing one still ends the start with the
// installation message, before any play depends on it.
TEST(Program, APictureReadLaterIsStillCheckedAtStart) {
    for (const char* missing : {"BMP/select/r_07_1.bmp", "BMP/3bck_q.bmp"}) {
        SCOPED_TRACE(missing);
        TestInstall install(TestInstall::Media::DemoCopy);
        install.removeMedia(missing);
        install.writeData("tab.dat", "[1-1-t]\n", true);
        tk::HeadlessBackend backend;
        backend.answerNextBox(tk::MessageResult::Ok);
        Program p(backend, optionsFor(install));
        testing::internal::CaptureStderr();
        p.Startup();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(p.app.terminated());
        ASSERT_EQ(backend.messageBoxes().size(), 1u);
        EXPECT_EQ(backend.messageBoxes()[0].text, InstallationMessage());
        EXPECT_NE(said.find(std::filesystem::path(missing).filename().string()), std::string::npos) << said;
        p.Run();
        p.Shutdown();
        EXPECT_EQ(install.readScrambled("tab.dat"), "[1-1-t]\n");
    }
}

TEST(Program, AFileThatCannotBeUsedIsNamedWithItsPath) {
    TestInstall install(TestInstall::Media::Empty);
    install.writeBmp("BMP/foto/Broken.bmp", 4, 4, tk::kWhite);
    std::filesystem::resize_file(install.media + "BMP/foto/Broken.bmp", 10);
    const std::string media = install.media;
    const struct {
        std::string name;     // as the program forms it
        std::string expected; // the line on stderr
    } cases[] = {
        {media + "BMP\\mapy\\Europa.bmp", "súbor chýba: " + media + "BMP/mapy/Europa.bmp"},
        {media + "bmp\\foto\\broken.BMP", "súbor sa nedá prečítať: " + media + "BMP/foto/Broken.bmp"},
        {media + "BMP/foto/../foto/none.jpg", "súbor chýba: " + media + "BMP/foto/../foto/none.jpg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MissingFileLine(c.name), c.expected) << c.name;
    }
}

TEST(Program, ADisplayThatCannotSwitchPlaysOnWithoutAMessage) {
    // Most displays cannot switch to 640x480: the picture is then enlarged on the desktop's mode by the backend,
    // and there is nothing to tell the pupil (the message used to wait for a click before the title page).
    TestInstall install;
    tk::HeadlessBackend backend;
    backend.gameModeAvailable = false;
    Program p(backend, optionsFor(install));
    ASSERT_TRUE(p.Startup());
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_TRUE(p.screens.wndHelp->visible()) << "the title page is up at once";
    for (auto type : {tk::Event::Type::FocusLost, tk::Event::Type::FocusGained}) {
        tk::Event e;
        e.type = type;
        backend.push(e);
    }
    backend.push(quitEvent());
    p.Run();
    p.Shutdown();
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_EQ(backend.gameModeRequests(), 2);
}

TEST(Program, ActivationFollowsTheDisplayMode) {
    TestInstall install;
    tk::HeadlessBackend backend;
    Program p(backend, optionsFor(install));
    ASSERT_TRUE(p.Startup());
    tk::Event lost;
    lost.type = tk::Event::Type::FocusLost;
    backend.push(lost);
    p.app.processMessages();
    EXPECT_FALSE(backend.inGameMode());
    tk::Event gained;
    gained.type = tk::Event::Type::FocusGained;
    backend.push(gained);
    p.app.processMessages();
    EXPECT_TRUE(backend.inGameMode());
    p.Shutdown();
}

TEST(Program, AFileThatCannotBeOpenedInAHandlerEndsTheProgramInOrder) {
    TestInstall install;
    install.writeData("tab.dat", "[2-1-s]\n", true);
    tk::HeadlessBackend backend;
    Program p(backend, optionsFor(install));
    ASSERT_TRUE(p.Startup());
    backend.answerNextBox(tk::MessageResult::Ok);
    testing::internal::CaptureStderr();
    p.app.guarded([] { throw std::runtime_error("something else"); });
    // Regression guard: the failure was told apart by searching its text, so an error that merely mentioned
    // "Cannot open file" ended the program, and every other error vanished without a trace.
    p.app.guarded([] { throw std::runtime_error("Cannot open file, said a library"); });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(p.app.terminated()) << "other errors only cut their event short";
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_NE(said.find("something else"), std::string::npos) << "other errors are written to stderr: " << said;
    EXPECT_NE(said.find("said a library"), std::string::npos) << said;
    testing::internal::CaptureStderr();
    p.app.guarded([&] { throw tk::FileOpenError(install.media + "BMP\\mapy\\missing.bmp"); });
    const std::string named = testing::internal::GetCapturedStderr();
    EXPECT_NE(named.find("súbor chýba: " + install.media + "BMP/mapy/missing.bmp"), std::string::npos) << named;
    EXPECT_TRUE(p.app.terminated());
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].text, InstallationMessage());
    p.Run();
    p.Shutdown();
    EXPECT_EQ(install.readScrambled("tab.dat"), "[2-1-s]\n") << "nothing entered, nothing rewritten";
}

TEST(CommandLine, Options) {
    struct Case {
        std::vector<const char*> args;
        ProgramOptions::Display display;
        int scale;
        bool error;
    };
    const Case cases[] = {
        {{"kvorana"}, ProgramOptions::Display::GameMode, 0, false},
        {{"kvorana", "--windowed"}, ProgramOptions::Display::Windowed, 0, false},
        {{"kvorana", "--scale", "auto"}, ProgramOptions::Display::Scaled, 0, false},
        {{"kvorana", "--scale", "2"}, ProgramOptions::Display::Scaled, 2, false},
        {{"kvorana", "--scale", "0"}, ProgramOptions::Display::GameMode, 0, true},
        {{"kvorana", "--scale"}, ProgramOptions::Display::GameMode, 0, true},
        {{"kvorana", "--bogus"}, ProgramOptions::Display::GameMode, 0, true},
    };
    for (const auto& c : cases) {
        const auto o = ParseOptions(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(!o.error.empty(), c.error) << c.args.back();
        if (!c.error) {
            EXPECT_EQ(o.display, c.display);
            EXPECT_EQ(o.scale, c.scale);
        }
    }
    // The help text's descriptions stand in one column (counted in characters, not bytes).
    std::size_t column = 0;
    for (std::size_t at = 0, end = 0; at < UsageText().size(); at = end + 1) {
        end = UsageText().find('\n', at);
        const std::string line = UsageText().substr(at, end - at);
        if (line.rfind("  ", 0) != 0) {
            continue;
        }
        // An option's description follows a gap of two blanks or more; a continued line has only the indent.
        const std::size_t first = line.find_first_not_of(' ');
        const std::size_t gap = line[first] == '-' ? line.find_first_not_of(' ', line.find("  ", first)) : first;
        const std::size_t chars = tk::W(line.substr(0, gap)).size();
        if (column == 0) {
            column = chars;
        }
        EXPECT_EQ(chars, column) << line;
        if (end == std::string::npos) {
            break;
        }
    }
    EXPECT_GT(column, 0u);
    const char* withDir[] = {"kvorana", "--config-dir", "/x/etc"};
    EXPECT_EQ(ParseOptions(3, withDir).configDir, std::optional<std::string>("/x/etc"));
}

TEST(SingleInstance, TheTemporaryFolderFallbackIsPerUser) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string keep = saved ? saved : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(SingleInstanceLockPath(), "/tmp/Kvorana Orbenik-" + std::to_string(::getuid()) + ".lock");
    ::setenv("XDG_RUNTIME_DIR", "/run/user/7", 1);
    EXPECT_EQ(SingleInstanceLockPath(), "/run/user/7/Kvorana Orbenik.lock");
    if (saved) {
        ::setenv("XDG_RUNTIME_DIR", keep.c_str(), 1);
    } else {
        ::unsetenv("XDG_RUNTIME_DIR");
    }
}

TEST(SingleInstance, ALockFileOfAnotherAccountDoesNotStopTheGame) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to make a file of another account";
    }
    TestInstall install(TestInstall::Media::Empty);
    const std::string path = SingleInstanceLockPath(install.etc);
    std::ofstream(path) << "";
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork(); // another account's game holds its lock on the file
    if (other == 0) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        const char held = ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
        if (::write(ready[1], &held, 1) != 1) {
            ::_exit(1);
        }
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    EXPECT_TRUE(AcquireSingleInstanceLock(install.etc)) << "root's game is not another account's";
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(SingleInstance, ASecondLockOnTheSameFileIsRefused) {
    TestInstall install(TestInstall::Media::Empty);
    EXPECT_TRUE(AcquireSingleInstanceLock(install.etc));
    // flock locks belong to the open file description: a second open in the same process is refused too.
    EXPECT_FALSE(AcquireSingleInstanceLock(install.etc));
}
