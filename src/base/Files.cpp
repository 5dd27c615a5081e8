#include "base/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tk {

FileOpenError::FileOpenError(const std::string& name)
    : std::runtime_error("Cannot open file \"" + name + "\""), name_(name) {}

std::string systemErrorText(int error) {
    struct Known {
        int error;
        const char* text;
    };
    static const Known kKnown[] = {
        {ENOENT, "súbor alebo priečinok neexistuje"},
        {EACCES, "chýba oprávnenie na prístup"},
        {EPERM, "operácia nie je povolená"},
        {ENOSPC, "na disku nie je voľné miesto"},
        {EDQUOT, "prekročená kvóta na disku"},
        {EROFS, "súborový systém je iba na čítanie"},
        {EISDIR, "je to priečinok"},
        {ENOTDIR, "časť cesty nie je priečinok"},
        {EEXIST, "súbor už existuje"},
        {EIO, "chyba pri čítaní alebo zápise na zariadení"},
        {EBUSY, "súbor alebo zariadenie sa práve používa"},
        {ETXTBSY, "súbor sa práve používa"},
        {ENAMETOOLONG, "názov súboru je príliš dlhý"},
        {ELOOP, "priveľa symbolických odkazov za sebou"},
        {EMFILE, "program má otvorených priveľa súborov"},
        {ENFILE, "v systéme je otvorených priveľa súborov"},
        {EFBIG, "súbor je príliš veľký"},
        {ENOLCK, "zámok súboru nie je k dispozícii"},
        {EAGAIN, "prostriedok je dočasne nedostupný"},
        {ETIMEDOUT, "čas na odpoveď vypršal"},
        {ESTALE, "súbor v sieťovom priečinku už neplatí"},
        {EXDEV, "súbor sa nedá presunúť na iný disk"},
        {EINVAL, "neplatný argument"},
        {ENXIO, "zariadenie neexistuje"},
        {ENOMEM, "nedostatok pamäte"},
        {EINTR, "prerušené signálom"},
    };
    for (const Known& k : kKnown) {
        if (k.error == error) {
            return k.text;
        }
    }
    return "systémová chyba č. " + std::to_string(error);
}

namespace {

bool exists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

std::vector<std::string> components(const std::string& rel) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : rel) {
        if (c == '/' || c == '\\') {
            if (!cur.empty()) {
                out.push_back(cur);
            }
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) {
        out.push_back(cur);
    }
    return out;
}

std::optional<std::string> findInFolder(const std::string& dir, const std::string& name) {
    const std::string exact = (dir == "/" ? "" : dir) + "/" + name;
    if (exists(exact)) {
        return exact;
    }
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            found = (dir == "/" ? "" : dir) + "/" + e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

} // namespace

std::optional<std::string> resolvePath(const std::string& name) {
    if (name.empty()) {
        return std::nullopt;
    }
    std::string normal = name;
    for (char& c : normal) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (exists(normal)) {
        return normal;
    }
    const bool absolute = normal.front() == '/';
    std::string cur = absolute ? "/" : ".";
    for (const auto& part : components(normal)) {
        if (part == "." || part == "..") {
            cur = cur + "/" + part;
            if (!exists(cur)) {
                return std::nullopt;
            }
            continue;
        }
        auto next = findInFolder(cur, part);
        if (!next) {
            return std::nullopt;
        }
        cur = *next;
    }
    if (!absolute && cur.rfind("./", 0) == 0) {
        cur = cur.substr(2);
    }
    return cur;
}

std::optional<std::string> resolveUnder(const std::string& root, const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\' ||
        (relative.size() > 1 && relative[1] == ':')) {
        return std::nullopt;
    }
    for (const auto& part : components(relative)) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    std::string base = root;
    if (!base.empty() && base.back() != '/' && base.back() != '\\') {
        base += '/';
    }
    return resolvePath(base + relative);
}

std::optional<std::string> resolveRegularFileUnder(const std::string& root, const std::string& relative) {
    const auto folder = resolvePath(root);
    struct stat st {};
    if (!folder || ::lstat(folder->c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        return std::nullopt;
    }
    auto path = resolveUnder(*folder, relative);
    if (!path || ::lstat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return std::nullopt;
    }
    return path;
}

bool fileExists(const std::string& name) {
    auto p = resolvePath(name);
    if (!p) {
        return false;
    }
    struct stat st {};
    return ::stat(p->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool directoryExists(const std::string& name) {
    auto p = resolvePath(name);
    if (!p) {
        return false;
    }
    struct stat st {};
    return ::stat(p->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> readRegularFile(const std::string& path, std::uintmax_t limit, bool noFollow) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (noFollow ? O_NOFOLLOW : 0));
    if (fd < 0) {
        return std::nullopt;
    }
    auto fail = [fd](int error) {
        ::close(fd);
        errno = error;
        return std::nullopt;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return fail(errno);
    }
    if (!S_ISREG(st.st_mode)) {
        return fail(S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
    }
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        return fail(EFBIG);
    }
    // A regular file never blocks; the flag goes so that a file on a slow network share is read as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return fail(errno);
    }
    // One read into a buffer of the file's size: pictures are read whole at start-up, so this is a hot path. The
    // end of the file is then confirmed with a small read, not by doubling the buffer. A file that grows while it
    // is read is read on in small steps until it passes the limit, and then refused.
    std::string data(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    char more[4096];
    for (;;) {
        const bool full = done == data.size();
        char* into = full ? more : data.data() + done;
        const std::size_t room = full ? sizeof more : data.size() - done;
        const ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return fail(errno);
        }
        if (n == 0) {
            break;
        }
        if (full) {
            data.append(more, static_cast<std::size_t>(n));
        }
        done += static_cast<std::size_t>(n);
        if (done > limit) {
            return fail(EFBIG);
        }
    }
    ::close(fd);
    data.resize(done);
    return data;
}

std::string readFailureText(int error, std::uintmax_t limit) {
    std::string why;
    switch (error) {
    case EISDIR:
        why = "je to priečinok";
        break;
    case ENODEV:
        why = "nie je to obyčajný súbor (napríklad zariadenie alebo rúra)";
        break;
    case EFBIG:
        why = "je väčší ako " + std::to_string(limit >> 20) + " MB";
        break;
    case ENOENT:
        why = "taký súbor neexistuje";
        break;
    case EACCES:
    case EPERM:
        why = "nemáte naň právo";
        break;
    case ELOOP:
        why = "je to symbolický odkaz, ktorý sa tu nesmie použiť";
        break;
    default:
        why = std::strerror(error);
        break;
    }
    return "súbor sa nedá prečítať: " + why;
}

std::string readFileOrThrow(const std::string& name) {
    auto p = resolvePath(name);
    if (!p) {
        throw FileOpenError(name);
    }
    auto data = readRegularFile(*p);
    if (!data) {
        throw FileOpenError(name);
    }
    return std::move(*data);
}

} // namespace tk
