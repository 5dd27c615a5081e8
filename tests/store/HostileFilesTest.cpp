// What a pupil can put into a data folder that the whole group writes, in place of "tab.dat" or "Vysledky.dat":
// a link of their own to a file the next player may write, a pipe, a device, a folder, a file with a second name,
// a store far too large. None of them may hang the game, make it read without end or write anywhere but the
// folder's own files; each is refused with a message and the result is kept for a later write. And a copy that
// waits in vain for another's lock writes neither file.
#include "LockHolder.h"
#include "core/ContentText.h"
#include "core/SharedFile.h"
#include "rules/ResultsStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace kvo;

namespace {

constexpr uid_t kOtherPupil = 65534;

bool root() {
    return ::geteuid() == 0;
}

struct Folder {
    fs::path root;
    Folder() {
        char tmpl[] = "/tmp/kvorana-hostile-XXXXXX";
        root = ::mkdtemp(tmpl);
        fs::create_directories(root / "data");
        fs::create_directories(root / "elsewhere");
    }
    ~Folder() { fs::remove_all(root); }
    std::string data() const { return (root / "data").string() + "/"; }
    std::string path(const std::string& rel) const { return (root / rel).string(); }
    void write(const std::string& rel, const std::string& bytes) const {
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    std::string read(const std::string& rel) const {
        std::ifstream in(root / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A symbolic link made by this account, then given to `owner` when that is another account.
    void link(const std::string& target, const std::string& rel, uid_t owner) const {
        fs::create_symlink(target, root / rel);
        if (owner != ::geteuid()) {
            ASSERT_EQ(::lchown(path(rel).c_str(), owner, static_cast<gid_t>(-1)), 0);
        }
    }
};

const std::string kEmptyStore = [] {
    std::string s = "[1-1-t]\r\n";
    for (int i = 0; i < 10; ++i) {
        s += " |0|0|0\r\n";
    }
    scrambleBytes(s);
    return s;
}();
const std::string kVictim = "the next player's own file\n";

struct Hostile {
    const char* name;
    const char* file;                   // "tab.dat" or "Vysledky.dat"
    bool needsRoot;                     // to make a link of another account or a device node
    std::function<void(Folder&)> plant; // puts the hostile thing in place of `file`
    const char* why;                    // what the message says
    bool seenAhead = true;              // the start-up look (ResultsNotWritable) reports it too
};

std::vector<Hostile> hostileFiles() {
    const uid_t other = kOtherPupil;
    return {
        {"a link of another pupil to a file the next player may write", "tab.dat", true,
         [other](Folder& d) { d.link(d.path("elsewhere/victim"), "data/tab.dat", other); }, "odkaz iného používateľa"},
        {"the folder owner's link to another pupil's link", "tab.dat", true,
         [other](Folder& d) {
             d.link(d.path("elsewhere/victim"), "data/inner", other);
             d.link("inner", "data/tab.dat", ::geteuid());
         },
         "odkaz iného používateľa"},
        {"a link of another pupil in place of the log", "Vysledky.dat", true,
         [other](Folder& d) { d.link(d.path("elsewhere/victim"), "data/Vysledky.dat", other); },
         "odkaz iného používateľa"},
        {"a pipe as the store", "tab.dat", false,
         [](Folder& d) { ASSERT_EQ(::mkfifo(d.path("data/tab.dat").c_str(), 0666), 0); }, "obyčajný súbor"},
        {"a pipe as the log", "Vysledky.dat", false,
         [](Folder& d) { ASSERT_EQ(::mkfifo(d.path("data/Vysledky.dat").c_str(), 0666), 0); }, ""},
        {"the folder owner's link to /dev/zero", "tab.dat", false,
         [](Folder& d) { d.link("/dev/zero", "data/tab.dat", ::geteuid()); }, "obyčajný súbor"},
        {"a device node like /dev/zero", "tab.dat", true,
         [](Folder& d) { ASSERT_EQ(::mknod(d.path("data/tab.dat").c_str(), S_IFCHR | 0666, makedev(1, 5)), 0); },
         "obyčajný súbor"},
        {"a folder as the store", "tab.dat", false, [](Folder& d) { fs::create_directory(d.path("data/tab.dat")); },
         ""},
        {"a store beyond 4 MB", "tab.dat", false,
         [](Folder& d) { d.write("data/tab.dat", kEmptyStore + std::string(kLargestResultsFile, '\x95')); },
         "väčší ako 4 MB", false},
        {"a second name of the next player's file (a hard link)", "tab.dat", false,
         [](Folder& d) { fs::create_hard_link(d.path("elsewhere/victim"), d.path("data/tab.dat")); }, "pevný odkaz"},
    };
}

TEST(HostileDataFolder, EachIsRefusedWithAMessageNothingHangsAndNothingIsWrittenElsewhere) {
    for (const Hostile& h : hostileFiles()) {
        SCOPED_TRACE(h.name);
        if (h.needsRoot && !root()) {
            std::printf("skipped without root: %s\n", h.name);
            continue;
        }
        Folder d;
        d.write("elsewhere/victim", kVictim);
        ::chmod(d.path("elsewhere/victim").c_str(), 0666);
        d.write("data/tab.dat", kEmptyStore);
        d.write("data/Vysledky.dat", "");
        fs::remove(d.path(std::string("data/") + h.file));
        h.plant(d);
        const bool store = std::string(h.file) == "tab.dat";

        if (h.seenAhead) {
            const auto ahead = ResultsNotWritable(d.data());
            ASSERT_TRUE(ahead) << "the start-up look says the results cannot be kept";
            EXPECT_NE(ahead->find(h.why), std::string::npos) << *ahead;
        }
        if (store) {
            std::string why;
            EXPECT_FALSE(ReadStore(d.data(), why)) << "the start-up read refuses it";
            EXPECT_NE(why.find(h.why), std::string::npos) << why;
            EXPECT_NE(why.find("tab.dat"), std::string::npos) << why;
        }

        const StoreWrite w = WriteResults(d.data(), {{"[1-1-t]", TResultRow{"Ada", 5, 0, 1}}}, "Meno: Ada\r\n", 300);
        EXPECT_FALSE(w.error.empty());
        EXPECT_NE(w.error.find(h.why), std::string::npos) << w.error;
        if (store) {
            EXPECT_FALSE(w.storeWritten) << "the result stays with the game for a later write";
        } else {
            EXPECT_TRUE(w.storeWritten) << w.error;
            EXPECT_FALSE(w.logWritten) << "the log lines stay with the game for a later write";
        }
        EXPECT_EQ(d.read("elsewhere/victim"), kVictim) << "nothing is written outside the data folder";
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(d.root / "data")) {
            if (e.path().filename().string().front() == '.') {
                left.push_back(e.path().filename().string());
            }
        }
        EXPECT_TRUE(left.empty()) << "no temporary file stays";
    }
}

TEST(HostileDataFolder, TheFolderOwnersAndRootsLinksAreFollowed) {
    Folder d;
    d.write("elsewhere/store", kEmptyStore);
    d.write("elsewhere/log", "");
    d.link(d.path("elsewhere/store"), "data/tab.dat", ::geteuid());
    d.link(d.path("elsewhere/log"), "data/Vysledky.dat", ::geteuid());
    const StoreWrite w = WriteResults(d.data(), {{"[1-1-t]", TResultRow{"Ada", 5, 0, 1}}}, "Meno: Ada\r\n", 300);
    EXPECT_TRUE(w.storeWritten && w.logWritten) << w.error;
    EXPECT_EQ(d.read("elsewhere/log"), "Meno: Ada\r\n");
    std::string text = d.read("elsewhere/store");
    scrambleBytes(text);
    EXPECT_NE(text.find("Ada|5|0|1"), std::string::npos) << "written through to the target";
    EXPECT_TRUE(fs::is_symlink(d.path("data/tab.dat"))) << "the link stays a link";
}

// ---------------------------------------------------------------- a lock that does not come

TEST(HostileDataFolder, ACopyThatWaitsInVainForTheLockWritesNeitherFileAndKeepsBoth) {
    Folder d;
    d.write("data/tab.dat", kEmptyStore);
    d.write("data/Vysledky.dat", "R0\r\n");
    const std::string path = d.path("data/tab.dat");
    kvotest::LockHolder holder(path);
    ASSERT_TRUE(holder.holding());
    const std::vector<EnteredResult> results{{"[1-1-t]", TResultRow{"Ada", 5, 0, 1}}};
    StoreWrite w = WriteResults(d.data(), results, "Meno: Ada\r\n", 300);
    EXPECT_FALSE(w.storeWritten);
    EXPECT_FALSE(w.logWritten) << "no append while another copy holds the lock";
    EXPECT_NE(w.error.find("zamknutý"), std::string::npos) << w.error;
    EXPECT_EQ(d.read("data/Vysledky.dat"), "R0\r\n");
    EXPECT_EQ(d.read("data/tab.dat"), kEmptyStore);
    holder.kill();
    // The kept result and its record are written with the next write.
    w = WriteResults(d.data(), results, "Meno: Ada\r\n", 300);
    EXPECT_TRUE(w.storeWritten && w.logWritten) << w.error;
    EXPECT_EQ(d.read("data/Vysledky.dat"), "R0\r\nMeno: Ada\r\n");
}

} // namespace
