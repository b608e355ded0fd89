/*
 * Lays out UTF-8 text with SDL_ttf and rasterises it into white textures whose alpha holds the
 * glyph coverage. The font library and both font paths are set up on the first call that needs
 * them, and a failed start is remembered. RenderBlock looks in the cache first; on a miss it
 * measures the block, wraps the text with the same rules, and copies each rendered line into one
 * pixel buffer. EndFrame advances the frame counter that ages the cache, so it has to run once per
 * frame for entries to expire.
 */
#include "engine/render/TextRenderer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/io/Files.h"

namespace Engine {

namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;  // larger sizes only waste memory; the UI never needs them

// Returns the file of the closest installed match, or an empty string when fontconfig fails.
// Fontconfig may settle for another family when the requested one is not installed.
std::string FontconfigMatch(const char* pattern) {
    std::string file;
    if (!FcInit()) return file;
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!query) return file;
    // The substitutions must come before FcFontMatch, which expects a query already completed with
    // the configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, query, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match pattern, so it is copied into the string before that
        // pattern is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
            file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
    return file;
}

// A configured path wins and is returned without checking that it exists, as is the last fallback.
// A bad path therefore shows up only when the font is opened.
std::string FindFontFile(bool bold) {
    const char* key = bold ? "render.boldFontPath" : "render.fontPath";
    if (Settings::Has(key)) return Settings::GetString(key);
    std::string found = FontconfigMatch(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
    if (!found.empty() && Files::Exists(found)) return found;
    const char* fallback = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return fallback;
}

// Length in bytes of the UTF-8 sequence starting with `lead`.
size_t Utf8Length(unsigned char lead) {
    // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so 2 bytes, and 0xE2 >> 4
    // is 0xE, so 3 bytes.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // stray continuation byte: step over it alone
}

// A rendered block and the value of the frame counter when it was last asked for.
struct CachedText {
    std::shared_ptr<Texture> texture;
    int64_t lastUsed = 0;
};

}  // namespace

struct TextRenderer::State {
    bool initTried = false;
    bool available = false;
    std::string regularFile, boldFile;
    // Open fonts by clamped pixel size and boldness. Each entry has its own handle, even when a
    // bold entry fell back to the regular file, so each is closed exactly once.
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::unordered_map<std::string, CachedText> cache;
    std::string key;  // the cache key being looked up; kept so that a lookup allocates nothing
    int64_t frame = 0;

    // Fonts have to be closed while the library is still running, hence before TTF_Quit. After a
    // failed start `available` is false and the library is not shut down a second time.
    ~State() {
        for (auto& [key, font] : fonts) TTF_CloseFont(font);
        if (available) TTF_Quit();
    }

    bool Init() {
        if (initTried) return available;
        // Set before anything can fail, so later calls return the stored answer and the error is
        // logged once.
        initTried = true;
        if (TTF_Init() != 0) {
            Log::Error(std::string("text: the font library could not start: ") + TTF_GetError());
            return false;
        }
        available = true;
        regularFile = FindFontFile(false);
        boldFile = FindFontFile(true);
        // Opening the default 32 pixel regular font proves that the path is usable. Only this face
        // decides availability; a missing bold face does not.
        if (!Font({32, false})) {
            Log::Error("text: no usable font at \"" + regularFile +
                       "\"; install fonts-dejavu-core or set render.fontPath in the settings");
            available = false;
            TTF_Quit();
        }
        return available;
    }

    TTF_Font* Font(TextStyle style) {
        // Clamping comes before the lookup, so sizes 600 and 512 share one open font.
        const int size = std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize);
        auto key = std::make_pair(size, style.bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont((style.bold ? boldFile : regularFile).c_str(), size);
        if (!font && style.bold) font = TTF_OpenFont(regularFile.c_str(), size);  // no bold face: plain
        // A failure is not stored, so the next request for this style tries to open the file
        // again.
        if (!font) return nullptr;
        fonts[key] = font;
        return font;
    }
};

TextRenderer::TextRenderer() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
TextRenderer::~TextRenderer() = default;

TextRenderer& TextRenderer::Instance() {
    return World::Running().Need<TextRenderer>();
}

bool TextRenderer::IsAvailable() {
    return state_->Init();
}

glm::ivec2 TextRenderer::MeasureLine(std::string_view utf8, TextStyle style) {
    if (!IsAvailable()) return {0, 0};
    TTF_Font* font = state_->Font(style);
    if (!font) return {0, 0};
    // Empty text keeps width 0 and the font's full height, which MeasureBlock relies on for the
    // height of its last line.
    int w = 0, h = TTF_FontHeight(font);
    if (!utf8.empty()) {
        // The view need not end in a zero byte, which SDL_ttf requires, so the text is copied.
        std::string line(utf8);
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
    }
    return {w, h};
}

int TextRenderer::LineHeight(TextStyle style) {
    if (!IsAvailable()) return 0;
    TTF_Font* font = state_->Font(style);
    return font ? TTF_FontLineSkip(font) : 0;
}

// Returns at least one line, even for empty text, and a trailing '\n' adds an empty last line.
// Each paragraph is filled greedily: if seven characters fit, "aaa bbb ccc" gives "aaa bbb" and
// "ccc". Without a font every width measures 0, so only '\n' splits the text.
std::vector<std::string> TextRenderer::WrapLines(std::string_view utf8, TextStyle style, float maxWidth) {
    std::vector<std::string> lines;
    auto fits = [&](const std::string& s) { return maxWidth <= 0 || MeasureLine(s, style).x <= maxWidth; };
    size_t start = 0;
    while (start <= utf8.size()) {
        size_t end = utf8.find('\n', start);
        if (end == std::string_view::npos) end = utf8.size();
        std::string_view paragraph = utf8.substr(start, end - start);
        std::string line;
        const size_t linesBefore = lines.size();
        size_t i = 0;
        while (i < paragraph.size()) {
            // Next word together with the spaces before it.
            size_t wordEnd = paragraph.find(' ', paragraph.find_first_not_of(' ', i));
            if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
            std::string piece(paragraph.substr(i, wordEnd - i));
            // The whole candidate line is measured rather than adding up word widths, since
            // kerning can make the sum differ.
            if (fits(line + piece)) {
                line += piece;
                i = wordEnd;
                continue;
            }
            // The line is closed without consuming the word, which is then tried again on an empty
            // line. Only if it fails there too does the code below split it.
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
                i = paragraph.find_first_not_of(' ', i);  // a wrapped line does not start with spaces
                if (i == std::string_view::npos) i = paragraph.size();
                continue;
            }
            // One word wider than the line: break it between characters.
            size_t take = 0;
            while (i + take < wordEnd) {
                size_t len = Utf8Length(static_cast<unsigned char>(paragraph[i + take]));
                // The first character is accepted even when it is wider than the line; otherwise
                // nothing would be consumed and the loop would not end.
                if (take > 0 && !fits(std::string(paragraph.substr(i, take + len)))) break;
                take += len;
            }
            lines.emplace_back(paragraph.substr(i, take));
            i += take;
        }
        // A paragraph ending in a broken word leaves nothing behind; an empty paragraph is one line.
        if (!line.empty() || lines.size() == linesBefore) lines.push_back(line);
        if (end == utf8.size()) break;
        start = end + 1;
    }
    return lines;
}

glm::ivec2 TextRenderer::MeasureBlock(std::string_view utf8, TextStyle style, float maxWidth,
                                      float lineSpacing) {
    if (!IsAvailable()) return {0, 0};
    std::vector<std::string> lines = WrapLines(utf8, style, maxWidth);
    int width = 0;
    for (const auto& line : lines) width = std::max(width, MeasureLine(line, style).x);
    const int lineHeight = MeasureLine("", style).y;
    const float skip = LineHeight(style) * lineSpacing;
    // The last line counts with its full height and the others with the spaced skip: three lines
    // with a skip of 30 and a height of 19 give 2 * 30 + 19 = 79. WrapLines never returns an empty
    // list, so the subtraction cannot wrap around.
    const int height = static_cast<int>(std::ceil(skip * (lines.size() - 1) + lineHeight));
    return {width, height};
}

std::shared_ptr<Texture> TextRenderer::RenderLine(std::string_view utf8, TextStyle style) {
    return RenderBlock(utf8, style, 0, TextAlignH::Left);
}

std::shared_ptr<Texture> TextRenderer::RenderBlock(std::string_view utf8, TextStyle style, float maxWidth,
                                                   TextAlignH align, float lineSpacing) {
    if (utf8.empty() || !IsAvailable()) return nullptr;
    TTF_Font* font = state_->Font(style);
    if (!font) return nullptr;
    // The key lists everything that shapes the picture, for example "32|0|200|1|1|Hi" for plain
    // centred text. The text goes last, so a '|' inside it cannot be mistaken for a separator. The
    // shared string makes this function unfit for concurrent calls.
    std::string& key = state_->key;
    key.clear();
    char number[32];
    auto append = [&](auto value) {
        key.append(number, std::to_chars(number, number + sizeof number, value).ptr);
        key.push_back('|');
    };
    append(style.pixelSize);
    append(int(style.bold));
    append(maxWidth);
    append(int(align));
    append(lineSpacing);
    key.append(utf8);
    if (auto it = state_->cache.find(key); it != state_->cache.end()) {
        it->second.lastUsed = state_->frame;
        return it->second.texture;
    }

    const glm::ivec2 size = MeasureBlock(utf8, style, maxWidth, lineSpacing);
    // Text of nothing but line breaks has width 0 and yields no texture; that result is not
    // cached.
    if (size.x <= 0 || size.y <= 0) return nullptr;
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4, 0);
    // Colour is white everywhere and alpha starts at 0, so the copy below only has to write
    // coverage.
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    const float skip = LineHeight(style) * lineSpacing;
    std::vector<std::string> lines = WrapLines(utf8, style, maxWidth);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].empty()) continue;
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, lines[n].c_str(), white);
        if (!rendered) continue;
        // RGBA32 fixes the byte order as R, G, B, A on every platform, which makes byte 3 the
        // alpha read below.
        SDL_Surface* line = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!line) continue;
        int x0 = 0;
        if (align == TextAlignH::Center) x0 = (size.x - line->w) / 2;
        if (align == TextAlignH::Right) x0 = size.x - line->w;
        // Rounded from the exact product for each line, so rounding errors do not add up down the
        // block.
        const int y0 = static_cast<int>(std::lround(skip * n));
        for (int y = 0; y < line->h && y0 + y < size.y; ++y) {
            // Rows are stepped by pitch because a surface may pad them beyond 4 bytes per pixel.
            const uint8_t* src = static_cast<const uint8_t*>(line->pixels) + y * line->pitch;
            for (int x = 0; x < line->w; ++x) {
                const int tx = x0 + x;
                // A rendered line can be wider than its measured width, so pixels outside the
                // block are clipped on both sides.
                if (tx < 0 || tx >= size.x) continue;
                uint8_t& alpha = pixels[(static_cast<size_t>(y0 + y) * size.x + tx) * 4 + 3];
                // With tight spacing lines overlap; keeping the larger coverage stops a lower
                // line's empty pixels from erasing the one above.
                alpha = std::max(alpha, src[x * 4 + 3]);
            }
        }
        SDL_FreeSurface(line);
    }
    auto texture = Texture::FromPixels(size.x, size.y, std::move(pixels), "text");
    texture->SetFilter(TextureFilter::Unscaled);  // rasterised at the size it is drawn
    state_->cache[key] = CachedText{texture, state_->frame};
    return texture;
}

void TextRenderer::EndFrame(int frames) {
    ++state_->frame;
    // With `frames` at 120, a texture last used at frame 10 survives frame 130 and goes at 131.
    // Callers holding the shared pointer keep their texture alive.
    std::erase_if(state_->cache,
                  [&](const auto& entry) { return state_->frame - entry.second.lastUsed > frames; });
}

}  // namespace Engine
