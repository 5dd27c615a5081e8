// The keyboard's compose table (the dead keys that type ď, ň or ô) is half a megabyte of text that libX11 parses
// whenever SDL opens its input method: about half of SDL's start. libX11 keeps the parsed table in a cache
// folder, but only in one that already exists, and the usual one (~/.compose-cache) is made by nobody. The
// program therefore keeps the table in its own folder of the user's cache; the first start writes it, every
// later one reads it.
#pragma once

#include <string>

namespace tk {

struct ComposeCacheSetting {
    const char* xcomposecache = nullptr; // XCOMPOSECACHE: the user's own choice, left alone
    const char* xdgCacheHome = nullptr;  // XDG_CACHE_HOME
    const char* home = nullptr;          // HOME
    bool root = false;                   // libX11 keeps no cache for root
};

/// Makes the program's compose cache folder (<cache>/kvorana/compose, each folder made private) and gives its
/// path, or an empty string where none is wanted or can be had: the user chose a folder, libX11 already finds
/// ~/.compose-cache, the process runs as root, there is no absolute cache or home folder, or the path is not
/// a plain folder of this user's (a link is not followed).
std::string prepareComposeCache(const ComposeCacheSetting& setting);

/// Points libX11 at the program's compose cache folder, from the environment; before SDL opens the display.
void useComposeCache();

} // namespace tk
