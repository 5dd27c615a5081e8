// The screen font through SDL_ttf. One open font per pixel size and style is kept for the whole run.
//
// SDL_ttf is loaded when the first text is measured or drawn, not when the program starts: it brings FreeType,
// HarfBuzz and GLib with it, a tenth of the program's start before its window can open, and the window needs
// no text.
#include "base/Encoding.h"
#include "toolkit/Decode.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <map>
#include <stdexcept>

#ifndef KVORANA_FONT_PATH
#define KVORANA_FONT_PATH "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
#endif
#ifndef KVORANA_FONT_BOLD_PATH
#define KVORANA_FONT_BOLD_PATH "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
#endif

// SDL_ttf's soname, the same for every SDL2 release of it.
#define KVORANA_TTF_LIBRARY "libSDL2_ttf-2.0.so.0"

namespace tk {
namespace {

// The functions of SDL_ttf the engine calls, with the types its header gives them.
struct Ttf {
    decltype(&::TTF_WasInit) WasInit;
    decltype(&::TTF_Init) Init;
    decltype(&::TTF_OpenFont) OpenFont;
    decltype(&::TTF_SetFontHinting) SetFontHinting;
    decltype(&::TTF_SizeUTF8) SizeUTF8;
    decltype(&::TTF_FontHeight) FontHeight;
    decltype(&::TTF_FontAscent) FontAscent;
    decltype(&::TTF_GlyphMetrics32) GlyphMetrics32;
    decltype(&::TTF_RenderUTF8_Blended) RenderUTF8_Blended;
};

template <typename F> void find(void* library, F& f, const char* name) {
    f = reinterpret_cast<F>(::dlsym(library, name));
    if (!f) {
        throw std::runtime_error(std::string("font engine: ") + KVORANA_TTF_LIBRARY + " has no " + name);
    }
}

Ttf loadTtf() {
    // The library stays loaded for the whole run, as its fonts stay open.
    void* library = ::dlopen(KVORANA_TTF_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = ::dlerror();
        throw std::runtime_error(std::string("font engine: ") + (why ? why : KVORANA_TTF_LIBRARY));
    }
    Ttf t{};
    find(library, t.WasInit, "TTF_WasInit");
    find(library, t.Init, "TTF_Init");
    find(library, t.OpenFont, "TTF_OpenFont");
    find(library, t.SetFontHinting, "TTF_SetFontHinting");
    find(library, t.SizeUTF8, "TTF_SizeUTF8");
    find(library, t.FontHeight, "TTF_FontHeight");
    find(library, t.FontAscent, "TTF_FontAscent");
    find(library, t.GlyphMetrics32, "TTF_GlyphMetrics32");
    find(library, t.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
    return t;
}

class TtfEngine final : public FontEngine {
public:
    TtfEngine() : ttf_(loadTtf()) {
        if (ttf_.WasInit() == 0 && ttf_.Init() != 0) {
            throw std::runtime_error(std::string("font engine: ") + SDL_GetError());
        }
        const char* env = std::getenv("KVORANA_FONT");
        path_ = env && *env ? env : KVORANA_FONT_PATH;
        boldPath_ = env && *env ? env : KVORANA_FONT_BOLD_PATH;
    }
    // Fonts stay open until the process ends: closing them after TTF_Quit would crash, and the
    // engine lives as long as the process.

    int textWidth(std::string_view text, int pixels, bool bold) override {
        if (text.empty()) {
            return 0;
        }
        int w = 0;
        int h = 0;
        ttf_.SizeUTF8(font(pixels, bold), cp1250ToUtf8(text).c_str(), &w, &h);
        return w;
    }

    int lineHeight(int pixels, bool bold) override { return ttf_.FontHeight(font(pixels, bold)); }

    int baseline(int pixels, bool bold) override { return ttf_.FontAscent(font(pixels, bold)); }

    InkExtent inkExtent(std::string_view text, int pixels, bool bold) override {
        TTF_Font* f = font(pixels, bold);
        InkExtent e;
        const std::string utf8 = cp1250ToUtf8(text);
        std::size_t pos = 0;
        while (pos < utf8.size()) {
            const char32_t cp = decodeUtf8(utf8, pos);
            int minX = 0;
            int maxX = 0;
            int minY = 0;
            int maxY = 0;
            int advance = 0;
            if (cp > ' ' &&
                ttf_.GlyphMetrics32(f, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) == 0) {
                e.ascent = std::max(e.ascent, maxY);
                e.descent = std::max(e.descent, -minY);
            }
        }
        return e;
    }

    std::vector<std::uint8_t> render(std::string_view text, int pixels, bool bold, int& width, int& height) override {
        width = height = 0;
        if (text.empty()) {
            return {};
        }
        SDL_Color white{255, 255, 255, 255};
        SDL_Surface* s = ttf_.RenderUTF8_Blended(font(pixels, bold), cp1250ToUtf8(text).c_str(), white);
        if (!s) {
            return {};
        }
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!c) {
            return {};
        }
        width = c->w;
        height = c->h;
        std::vector<std::uint8_t> mask(static_cast<std::size_t>(width) * height);
        SDL_LockSurface(c);
        for (int y = 0; y < height; ++y) {
            const auto* row =
                reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch);
            for (int x = 0; x < width; ++x) {
                mask[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>(row[x] >> 24);
            }
        }
        SDL_UnlockSurface(c);
        SDL_FreeSurface(c);
        return mask;
    }

private:
    TTF_Font* font(int pixels, bool bold) {
        pixels = std::max(1, std::min(pixels, 200));
        const int key = pixels * 2 + (bold ? 1 : 0);
        auto it = fonts_.find(key);
        if (it != fonts_.end()) {
            return it->second;
        }
        TTF_Font* f = ttf_.OpenFont((bold ? boldPath_ : path_).c_str(), pixels);
        if (!f && bold) {
            f = ttf_.OpenFont(path_.c_str(), pixels);
        }
        if (!f) {
            throw std::runtime_error("font engine: cannot open the screen font " + path_);
        }
        ttf_.SetFontHinting(f, TTF_HINTING_LIGHT);
        fonts_.emplace(key, f);
        return f;
    }

    Ttf ttf_;
    std::string path_;
    std::string boldPath_;
    std::map<int, TTF_Font*> fonts_;
};

} // namespace

FontEngine& FontEngine::instance() {
    static TtfEngine* engine = new TtfEngine(); // never destroyed: see the note on closing fonts
    return *engine;
}

} // namespace tk
