#pragma once
// Text glyphs from a TrueType font (DejaVu Sans, found with fontconfig), baked with stb_truetype
// into one greyscale atlas per pixel size, so text is drawn at its exact size and stays crisp.
// Covers Latin-1 (U+0020 .. U+00FF); other characters draw as '?'. CPU only: GlCanvas uploads.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontAtlas {
public:
    static constexpr int FIRST_CHAR = 32;
    static constexpr int CHAR_COUNT = 224;  // up to U+00FF

    /// One baked size: a greyscale bitmap and where each glyph sits in it.
    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline, pixels, y up
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates, v down from the top row
        float advance = 0;                     // pen movement, pixels
    };
    struct Sized {
        int pixelSize = 0;
        int width = 0, height = 0;
        std::vector<std::uint8_t> coverage;  // width x height, rows from the top
        Glyph glyphs[CHAR_COUNT];
        float ascent = 0, descent = 0, lineHeight = 0;  // pixels; descent is negative
        std::uint64_t id = 0;                           // identity for texture caches
    };

    FontAtlas();
    ~FontAtlas();

    /// The font file fontconfig picks for `pattern` (e.g. "DejaVu Sans", "DejaVu Sans:bold");
    /// empty when fontconfig finds none.
    static std::filesystem::path findFont(const std::string& pattern);
    /// Reads a TrueType file. False, with the reason, when it cannot be read or parsed.
    bool load(const std::filesystem::path& file, std::string& error);
    bool loaded() const { return !m_data.empty(); }

    /// The glyphs at `pixelSize` (em size, clamped to 4 .. 256), baked on first use.
    const Sized& atSize(int pixelSize);
    /// Width of one line of UTF-8 text at `pixelSize`, pixels (kerning included).
    float lineWidth(std::string_view utf8, int pixelSize);
    /// Kerning between two characters at `pixelSize`, pixels.
    float kerning(char32_t a, char32_t b, int pixelSize);
    /// Index into Sized::glyphs for a code point ('?' for those not covered).
    static int glyphIndex(char32_t c);
    /// Next code point of `s` from `i` (advancing it); malformed bytes read as U+FFFD.
    static char32_t decodeUtf8(std::string_view s, size_t& i);

private:
    struct FontInfo;
    std::vector<std::uint8_t> m_data;
    std::unique_ptr<FontInfo> m_info;
    std::map<int, std::unique_ptr<Sized>> m_sizes;
};

}  // namespace engine
