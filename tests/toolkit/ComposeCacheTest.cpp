// The compose table's cache folder: made private in the user's cache folder where libX11 needs one, left alone
// where the user or libX11 already has one, never through a link.
#include "toolkit/sdl/ComposeCache.h"
#include "TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using kvotest::TempDir;

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return st.st_mode & 07777;
}

TEST(ComposeCache, TheFolderIsMadePrivateInTheUsersCache) {
    TempDir home("compose-home");
    tk::ComposeCacheSetting s;
    const std::string h = home.str();
    s.home = h.c_str();
    EXPECT_EQ(tk::prepareComposeCache(s), h + "/.cache/kvorana/compose");
    for (const char* folder : {"/.cache", "/.cache/kvorana", "/.cache/kvorana/compose"}) {
        EXPECT_EQ(modeOf(h + folder), 0700u) << folder;
    }
    // The next start finds it as it is.
    EXPECT_EQ(tk::prepareComposeCache(s), h + "/.cache/kvorana/compose");

    TempDir xdg("compose-xdg");
    const std::string x = xdg.str();
    s.xdgCacheHome = x.c_str();
    EXPECT_EQ(tk::prepareComposeCache(s), x + "/kvorana/compose");
    // A relative XDG_CACHE_HOME is not valid: the home folder's cache is used.
    s.xdgCacheHome = "relative/cache";
    EXPECT_EQ(tk::prepareComposeCache(s), h + "/.cache/kvorana/compose");
}

TEST(ComposeCache, NoFolderWhereNoneIsWantedOrSafe) {
    TempDir home("compose-home");
    const std::string h = home.str();
    struct Case {
        const char* what;
        const char* xcomposecache;
        const char* home;
        bool root;
    };
    const Case cases[] = {
        {"the user's own XCOMPOSECACHE", "/somewhere/else", h.c_str(), false},
        {"root, for whom libX11 keeps no cache", nullptr, h.c_str(), true},
        {"no home folder", nullptr, nullptr, false},
        {"a relative home folder", nullptr, "home/pupil", false},
    };
    for (const Case& c : cases) {
        tk::ComposeCacheSetting s;
        s.xcomposecache = c.xcomposecache;
        s.home = c.home;
        s.root = c.root;
        EXPECT_EQ(tk::prepareComposeCache(s), "") << c.what;
    }
    EXPECT_FALSE(fs::exists(home / ".cache")) << "nothing is made when no folder is wanted";

    // libX11 finds ~/.compose-cache by itself.
    fs::create_directory(home / ".compose-cache");
    tk::ComposeCacheSetting s;
    s.home = h.c_str();
    EXPECT_EQ(tk::prepareComposeCache(s), "");
}

TEST(ComposeCache, ALinkInThePathIsNotFollowed) {
    TempDir home("compose-home");
    TempDir elsewhere("compose-elsewhere");
    const std::string h = home.str();
    tk::ComposeCacheSetting s;
    s.home = h.c_str();
    fs::create_directories(home / ".cache");
    fs::create_directory_symlink(elsewhere.path(), home / ".cache" / "kvorana");
    EXPECT_EQ(tk::prepareComposeCache(s), "");
    fs::remove(home / ".cache" / "kvorana");
    fs::create_directories(home / ".cache" / "kvorana");
    fs::create_directory_symlink(elsewhere.path(), home / ".cache" / "kvorana" / "compose");
    EXPECT_EQ(tk::prepareComposeCache(s), "");
    EXPECT_TRUE(fs::is_empty(elsewhere.path()));
}

} // namespace
