#include "toolkit/sdl/ComposeCache.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

bool absolute(const char* path) {
    return path && path[0] == '/';
}

bool isOwnFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// Makes the folder when it is missing; a folder that is there is taken as it is.
bool makeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

} // namespace

std::string prepareComposeCache(const ComposeCacheSetting& setting) {
    if ((setting.xcomposecache && setting.xcomposecache[0]) || setting.root) {
        return {};
    }
    if (absolute(setting.home)) {
        struct stat st {};
        if (::stat((std::string(setting.home) + "/.compose-cache").c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            return {};
        }
    }
    std::string base;
    if (absolute(setting.xdgCacheHome)) {
        base = setting.xdgCacheHome;
    } else if (absolute(setting.home)) {
        base = std::string(setting.home) + "/.cache";
    } else {
        return {};
    }
    const std::string program = base + "/kvorana";
    const std::string folder = program + "/compose";
    // Each folder is checked before the next is made in it, so that a link never leads the making elsewhere.
    if (!makeFolder(base) || !makeFolder(program) || !isOwnFolder(program) || !makeFolder(folder) ||
        !isOwnFolder(folder)) {
        return {};
    }
    return folder;
}

void useComposeCache() {
    ComposeCacheSetting setting;
    setting.xcomposecache = std::getenv("XCOMPOSECACHE");
    setting.xdgCacheHome = std::getenv("XDG_CACHE_HOME");
    setting.home = std::getenv("HOME");
    setting.root = ::getuid() == 0 || ::geteuid() == 0;
    const std::string folder = prepareComposeCache(setting);
    if (!folder.empty()) {
        ::setenv("XCOMPOSECACHE", folder.c_str(), 0);
    }
}

} // namespace tk
