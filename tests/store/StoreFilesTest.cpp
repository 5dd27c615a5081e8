// The results files in a data folder that several accounts and several copies of the game share: the locked
// rewrite of "tab.dat" (by rename, or in place where renaming is not allowed), links, owners, groups and modes,
// the one-write append of the log, full disks, and copies killed at every stage.
#include "LockHolder.h"
#include "TempDir.h"
#include "base/Files.h"
#include "core/ContentText.h"
#include "core/SharedFile.h"
#include "rules/ResultsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kvo;

namespace {

// The account a pupil's game runs as, when the tests run as root; the tests' own account otherwise.
constexpr uid_t kPupil = 65534;
constexpr gid_t kPupilGroup = 65534;
constexpr gid_t kLabGroup = 100; // a group the pupil account is not in

bool root() {
    return ::geteuid() == 0;
}

// Runs `body` in a child process, as the pupil's account when the tests run as root. Its result is the child's.
bool asPupil(const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (root() && (::setgroups(0, nullptr) != 0 || ::setgid(kPupilGroup) != 0 || ::setuid(kPupil) != 0)) {
            ::_exit(3);
        }
        ::_exit(body() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Folder {
    kvotest::TempDir temp{"kvorana-store"}; // folders made unwritable are made writable again to remove them
    fs::path root = temp.path();
    Folder() {
        fs::permissions(root, fs::perms::all); // the pupil's child must reach it
    }
    std::string path(const std::string& rel) const { return (root / rel).string(); }
    void write(const std::string& rel, const std::string& bytes) const {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    std::string read(const std::string& rel) const { return readWholeFile(path(rel)).value_or("<missing>"); }
    std::vector<std::string> names(const std::string& rel = ".") const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(root / rel)) {
            out.push_back(e.path().filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
};

struct stat statOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st;
}

std::string scrambled(std::string text) {
    scrambleBytes(text);
    return text;
}

// Replaces the contents of `path` under its lock; true when it worked and the file then holds `bytes`.
bool replaceAndCheck(const std::string& path, const std::string& bytes, bool* inPlace = nullptr) {
    std::string error;
    auto f = LockedFile::open(path, error);
    if (!f || !f->replace(bytes, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (inPlace) {
        *inPlace = f->rewroteInPlace();
    }
    return readWholeFile(path) == bytes;
}

} // namespace

// ---------------------------------------------------------------- the rewrite

TEST(StoreRewrite, ARenameKeepsOwnerGroupAndModeAndLeavesNoTemporaryFile) {
    Folder d;
    d.write("tab.dat", "old");
    ::chmod(d.path("tab.dat").c_str(), 0664);
    const gid_t group = root() ? kLabGroup : ::getegid();
    ASSERT_EQ(::chown(d.path("tab.dat").c_str(), static_cast<uid_t>(-1), group), 0);
    const auto before = statOf(d.path("tab.dat"));
    bool inPlace = true;
    ASSERT_TRUE(replaceAndCheck(d.path("tab.dat"), "new contents", &inPlace));
    const auto after = statOf(d.path("tab.dat"));
    EXPECT_FALSE(inPlace);
    EXPECT_NE(after.st_ino, before.st_ino) << "a new file was renamed over the old one";
    EXPECT_EQ(after.st_mode & 07777, 0664u) << "not the saving user's umask";
    EXPECT_EQ(after.st_gid, group);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(d.names(), std::vector<std::string>{"tab.dat"});
}

TEST(StoreRewrite, ASymlinkedStoreIsWrittenThroughToItsTarget) {
    Folder d;
    d.write("shared/real-tab.dat", "old");
    fs::create_directories(d.root / "data");
    fs::create_symlink("../shared/real-tab.dat", d.root / "data" / "tab.dat");
    ASSERT_TRUE(replaceAndCheck(d.path("data/tab.dat"), "through the link"));
    EXPECT_TRUE(fs::is_symlink(d.root / "data" / "tab.dat")) << "the link stays a link";
    EXPECT_EQ(d.read("shared/real-tab.dat"), "through the link");
    EXPECT_EQ(d.names("shared"), std::vector<std::string>{"real-tab.dat"});
}

TEST(StoreRewrite, AFolderThePupilMayNotWriteIsRewrittenInPlace) {
    Folder d;
    d.write("data/tab.dat", "the old and longer contents");
    ::chmod(d.path("data/tab.dat").c_str(), 0666);
    ::chmod(d.path("data").c_str(), 0555);
    const auto before = statOf(d.path("data/tab.dat"));
    const std::string path = d.path("data/tab.dat");
    EXPECT_TRUE(asPupil([&] {
        bool inPlace = false;
        return replaceAndCheck(path, "short", &inPlace) && inPlace;
    }));
    EXPECT_EQ(d.read("data/tab.dat"), "short") << "cut to the new length";
    EXPECT_EQ(statOf(path).st_ino, before.st_ino);
    EXPECT_TRUE(asPupil([&] { return replaceAndCheck(path, std::string(70000, 'x')); })) << "and grown";
}

TEST(StoreRewrite, AStickyFolderWithAnotherOwnersStoreIsRewrittenInPlace) {
    if (!root()) {
        GTEST_SKIP() << "needs root to make a file of another account";
    }
    Folder d;
    d.write("data/tab.dat", "teacher's");
    ::chmod(d.path("data/tab.dat").c_str(), 0666);
    ::chmod(d.path("data").c_str(), 01777);
    const std::string path = d.path("data/tab.dat");
    EXPECT_TRUE(asPupil([&] {
        bool inPlace = false;
        return replaceAndCheck(path, "pupil's results", &inPlace) && inPlace;
    }));
    EXPECT_EQ(d.read("data/tab.dat"), "pupil's results");
    EXPECT_EQ(statOf(path).st_uid, 0u) << "still the teacher's file";
    EXPECT_EQ(statOf(path).st_mode & 07777, 0666u);
    EXPECT_EQ(d.names("data"), std::vector<std::string>{"tab.dat"});
}

TEST(StoreRewrite, AStoreThePupilMayNotWriteIsNotReplaced) {
    if (!root()) {
        GTEST_SKIP() << "needs root to make a file of another account";
    }
    Folder d;
    d.write("data/tab.dat", "kept");
    ::chmod(d.path("data/tab.dat").c_str(), 0644);
    ::chmod(d.path("data").c_str(), 0777);
    const std::string path = d.path("data/tab.dat");
    EXPECT_TRUE(asPupil([&] {
        std::string error;
        return !LockedFile::open(path, error) && !error.empty() &&
               ResultsNotWritable(fs::path(path).parent_path().string() + "/").has_value();
    }));
    EXPECT_EQ(d.read("data/tab.dat"), "kept");
}

TEST(StoreRewrite, AFullDiskLeavesTheOldStoreWholeAndNoTemporaryFile) {
    Folder d;
    d.write("tab.dat", "old store");
    struct Seam {
        Seam() {
            sharedFileWrite = [](int, const void*, std::size_t size) -> ssize_t {
                errno = ENOSPC;
                return size > 4 ? static_cast<ssize_t>(size / 2) : -1;
            };
        }
        ~Seam() {
            sharedFileWrite = [](int fd, const void* p, std::size_t n) { return ::write(fd, p, n); };
        }
    } seam;
    std::string error;
    auto f = LockedFile::open(d.path("tab.dat"), error);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->replace("a new and longer store", error));
    EXPECT_NE(error.find(tk::systemErrorText(ENOSPC)), std::string::npos) << error;
    EXPECT_EQ(d.read("tab.dat"), "old store");
    EXPECT_EQ(d.names(), std::vector<std::string>{"tab.dat"});
}

TEST(StoreRewrite, AFailedWriteInPlacePutsTheOldBytesBack) {
    Folder d;
    d.write("data/tab.dat", "old store, old rows");
    ::chmod(d.path("data/tab.dat").c_str(), 0666);
    ::chmod(d.path("data").c_str(), 0555);
    const std::string path = d.path("data/tab.dat");
    EXPECT_TRUE(asPupil([&] {
        static int calls = 0;
        sharedFileWrite = [](int fd, const void* p, std::size_t n) -> ssize_t {
            if (++calls == 1) { // the new contents stop half way; putting the old back works
                if (::write(fd, p, n / 2) < 0) {
                    return -1;
                }
                errno = EIO;
                return -1;
            }
            return ::write(fd, p, n);
        };
        std::string error;
        auto f = LockedFile::open(path, error);
        return f && !f->replace("new store", error) && f->rewroteInPlace() &&
               readWholeFile(path) == std::string("old store, old rows");
    }));
}

TEST(StoreRewrite, LeftoversOfAKilledCopyAreRemovedByTheNextSave) {
    Folder d;
    d.write("tab.dat", "old");
    d.write(".tab.dat.kvo-Ab12Cd", "half a store");
    d.write(".tab.dat.keep", "not ours");
    ASSERT_TRUE(replaceAndCheck(d.path("tab.dat"), "new"));
    EXPECT_EQ(d.names(), (std::vector<std::string>{".tab.dat.keep", "tab.dat"}));
}

// ---------------------------------------------------------------- the lock

TEST(StoreLock, AHeldLockMakesTheOtherWaitAndAKilledHolderLeavesNoLock) {
    Folder d;
    d.write("tab.dat", "x");
    const std::string path = d.path("tab.dat");
    kvotest::LockHolder holder(path);
    ASSERT_TRUE(holder.holding());
    std::string error;
    EXPECT_FALSE(LockedFile::open(path, error, 300)) << "a lock held by another copy is waited for, not ignored";
    EXPECT_FALSE(error.empty());
    holder.kill();
    EXPECT_TRUE(LockedFile::open(path, error, 300)) << "the kernel dropped the killed copy's lock";
}

// ---------------------------------------------------------------- the log

TEST(ResultsLog, AShortWriteIsCutBackToTheOldEnd) {
    Folder d;
    d.write("Vysledky.dat", "record 1\r\n");
    struct Seam {
        Seam() {
            sharedFileWrite = [](int fd, const void* p, std::size_t n) -> ssize_t {
                const ssize_t w = ::write(fd, p, n / 3);
                errno = ENOSPC;
                return w;
            };
        }
        ~Seam() {
            sharedFileWrite = [](int fd, const void* p, std::size_t n) { return ::write(fd, p, n); };
        }
    } seam;
    std::string error;
    EXPECT_FALSE(appendWhole(d.path("Vysledky.dat"), "record 2, four lines long\r\n", error));
    EXPECT_EQ(d.read("Vysledky.dat"), "record 1\r\n") << "no half record for the next one to run into";
    EXPECT_FALSE(error.empty());
}

TEST(ResultsLog, AMissingLogInASetgidFolderGetsTheFoldersGroupAndGroupWrite) {
    Folder d;
    fs::create_directories(d.root / "lab");
    const gid_t group = root() ? kLabGroup : ::getegid();
    ASSERT_EQ(::chown(d.path("lab").c_str(), root() ? kPupil : static_cast<uid_t>(-1), group), 0);
    ASSERT_EQ(::chmod(d.path("lab").c_str(), 02775), 0);
    const std::string log = d.path("lab/Vysledky.dat");
    EXPECT_TRUE(asPupil([&] {
        ::umask(022); // a pupil's usual umask, which alone would lock the classmates out
        std::string error;
        return appendWhole(log, "first\r\n", error);
    }));
    const auto st = statOf(log);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_TRUE(st.st_mode & S_IWGRP) << std::oct << st.st_mode;
    EXPECT_FALSE(st.st_mode & S_IWOTH) << std::oct << st.st_mode;
    EXPECT_EQ(d.read("lab/Vysledky.dat"), "first\r\n");
}

TEST(ResultsLog, AMissingLogInAFolderEveryoneWritesCanBeWrittenByEveryone) {
    Folder d;
    fs::create_directories(d.root / "lab");
    ASSERT_EQ(::chmod(d.path("lab").c_str(), 01777), 0);
    const std::string log = d.path("lab/Vysledky.dat");
    EXPECT_TRUE(asPupil([&] {
        ::umask(022);
        std::string error;
        return appendWhole(log, "first\r\n", error);
    }));
    EXPECT_EQ(statOf(log).st_mode & 0666, 0666u);
    // Another account appends after the first.
    std::string error;
    EXPECT_TRUE(appendWhole(log, "second\r\n", error)) << error;
    EXPECT_EQ(d.read("lab/Vysledky.dat"), "first\r\nsecond\r\n");
}

// ---------------------------------------------------------------- the store's tables

TEST(ResultsStoreFiles, ACopyEntersItsResultIntoTheTablesAsTheyAreOnDiskNow) {
    Folder d;
    const std::string root = d.root.string() + "/";
    d.write("tab.dat", scrambled("[1-1-t]\r\nEva|5|0|1\r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n"));
    d.write("Vysledky.dat", "");
    // This copy read the store at start-up; another copy then entered "Ivo" into another table.
    const auto startUp = ReadStore(root);
    ASSERT_TRUE(startUp);
    d.write("tab.dat", scrambled(joinLines(*startUp) + "[2-1-s]\r\nIvo|4|1|2\r\n"));
    const StoreWrite w = WriteResults(root, {{"[1-1-t]", TResultRow{"Ada", 5, 0, 1}}}, "Meno: Ada\r\n");
    EXPECT_TRUE(w.storeWritten && w.logWritten) << w.error;
    const auto now = ReadStore(root);
    ASSERT_TRUE(now);
    EXPECT_EQ(*now, w.lines.value_or(LineList{}));
    const std::string text = joinLines(*now);
    EXPECT_NE(text.find("[2-1-s]\r\nIvo|4|1|2\r\n"), std::string::npos) << "the other copy's result stays";
    EXPECT_NE(text.find("[1-1-t]\r\nEva|5|0|1\r\nAda|5|0|1\r\n |0|0|0\r\n"), std::string::npos)
        << "placed by the rules, below an equal row: " << text;
    EXPECT_EQ(d.read("Vysledky.dat"), "Meno: Ada\r\n");
}

TEST(ResultsStoreFiles, ACopyThatEnteredNothingDoesNotRewriteTheStore) {
    Folder d;
    const std::string root = d.root.string() + "/";
    d.write("tab.dat", scrambled("[1-1-t]\n"));
    const auto before = statOf(d.path("tab.dat"));
    const StoreWrite w = WriteResults(root, {}, "");
    EXPECT_TRUE(w.storeWritten);
    EXPECT_EQ(statOf(d.path("tab.dat")).st_ino, before.st_ino);
    EXPECT_EQ(d.read("tab.dat"), scrambled("[1-1-t]\n")) << "not even its line ends change";
}

// ---------------------------------------------------------------- copies killed at every stage

class KilledCopy : public testing::TestWithParam<const char*> {};

TEST_P(KilledCopy, LeavesTheOldOrTheNewStoreNoLockAndNothingThatTripsTheNextSave) {
    Folder d;
    const std::string root = d.root.string() + "/";
    const std::string old = "[1-1-t]\r\nEva|5|0|1\r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n \r\n";
    d.write("tab.dat", scrambled(old));
    d.write("Vysledky.dat", "R0\r\n");
    static const char* killAt = nullptr;
    killAt = GetParam();
    const pid_t pid = ::fork();
    if (pid == 0) {
        sharedFileStage = [](const char* stage) {
            if (std::string(stage) == killAt) {
                ::kill(::getpid(), SIGKILL);
            }
        };
        if (std::string(killAt) == "mid-write") {
            // Killed in the middle of writing the new store: half of it is on disk.
            sharedFileWrite = [](int fd, const void* p, std::size_t n) -> ssize_t {
                if (n > 40) {
                    if (::write(fd, p, n / 2) < 0) {
                        ::_exit(2);
                    }
                    ::kill(::getpid(), SIGKILL);
                }
                return ::write(fd, p, n);
            };
        }
        WriteResults(root, {{"[1-1-t]", TResultRow{"Ada", 9, 0, 1}}}, "R1\r\n");
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the copy died at " << killAt;
    const std::string store = joinLines(ReadStore(root).value_or(LineList{"<unreadable>"}));
    std::string placed = "[1-1-t]\r\nAda|9|0|1\r\nEva|5|0|1\r\n";
    for (int i = 0; i < 8; ++i) {
        placed += " |0|0|0\r\n";
    }
    EXPECT_TRUE(store == old || store == placed) << "a broken store: " << store;
    const std::string log = d.read("Vysledky.dat");
    EXPECT_TRUE(log == "R0\r\n" || log == "R0\r\nR1\r\n") << log;
    // The next copy saves at once (no stale lock), and cleans up what the killed one left.
    const StoreWrite w = WriteResults(root, {{"[1-1-t]", TResultRow{"Ivo", 8, 1, 2}}}, "R2\r\n");
    EXPECT_TRUE(w.storeWritten && w.logWritten) << w.error;
    EXPECT_NE(joinLines(ReadStore(root).value_or(LineList{})).find("Ivo|8|1|2"), std::string::npos);
    EXPECT_EQ(d.names(), (std::vector<std::string>{"Vysledky.dat", "tab.dat"}));
}

INSTANTIATE_TEST_SUITE_P(Stages, KilledCopy, testing::Values("locked", "appended", "mid-write", "written", "renamed"),
                         [](const auto& tc) {
                             std::string n = tc.param;
                             n.erase(std::remove(n.begin(), n.end(), '-'), n.end());
                             return n;
                         });
