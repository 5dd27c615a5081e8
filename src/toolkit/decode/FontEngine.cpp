// The screen font through SDL_ttf. One open font per pixel size and style is kept for the whole run.
#include "base/Encoding.h"
#include "toolkit/Decode.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>

#ifndef KVORANA_FONT_PATH
#define KVORANA_FONT_PATH "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
#endif
#ifndef KVORANA_FONT_BOLD_PATH
#define KVORANA_FONT_BOLD_PATH "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
#endif

namespace tk {
namespace {

class TtfEngine final : public FontEngine {
public:
    TtfEngine() {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            throw std::runtime_error(std::string("font engine: ") + TTF_GetError());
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
        TTF_SizeUTF8(font(pixels, bold), cp1250ToUtf8(text).c_str(), &w, &h);
        return w;
    }

    int lineHeight(int pixels, bool bold) override { return TTF_FontHeight(font(pixels, bold)); }

    int baseline(int pixels, bool bold) override { return TTF_FontAscent(font(pixels, bold)); }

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
            if (cp > ' ' && TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minX, &maxX, &minY, &maxY, &advance) == 0) {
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
        SDL_Surface* s = TTF_RenderUTF8_Blended(font(pixels, bold), cp1250ToUtf8(text).c_str(), white);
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
        TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : path_).c_str(), pixels);
        if (!f && bold) {
            f = TTF_OpenFont(path_.c_str(), pixels);
        }
        if (!f) {
            throw std::runtime_error("font engine: cannot open the screen font " + path_);
        }
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        fonts_.emplace(key, f);
        return f;
    }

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
