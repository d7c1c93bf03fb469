#include "engine/platform/sdl/FontAtlas.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif
#include <stb_truetype.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

namespace engine {

struct FontAtlas::FontInfo {
    stbtt_fontinfo info{};
};

namespace {
std::uint64_t nextAtlasId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
}  // namespace

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

std::filesystem::path FontAtlas::findFont(const std::string& pattern) {
    std::filesystem::path out;
#ifdef __EMSCRIPTEN__
    // The page carries its one font at the usual Debian path; there is no font configuration to ask.
    (void)pattern;
#else
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return out;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat) {
        FcConfigSubstitute(config, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pat, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                out = reinterpret_cast<const char*>(file);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
    }
    FcConfigDestroy(config);
#endif
    return out;
}

bool FontAtlas::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto info = std::make_unique<FontInfo>();
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (data.empty() || offset < 0 || !stbtt_InitFont(&info->info, data.data(), offset)) {
        error = file.string() + " is not a TrueType font";
        return false;
    }
    m_data = std::move(data);
    // stbtt keeps a pointer into the data: point it at our copy.
    stbtt_InitFont(&info->info, m_data.data(), offset);
    m_info = std::move(info);
    m_sizes.clear();
    return true;
}

int FontAtlas::glyphIndex(char32_t c) {
    if (c < static_cast<char32_t>(FIRST_CHAR) || c >= static_cast<char32_t>(FIRST_CHAR + CHAR_COUNT)) c = U'?';
    return static_cast<int>(c) - FIRST_CHAR;
}

char32_t FontAtlas::decodeUtf8(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) return b;
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return c;
}

const FontAtlas::Sized& FontAtlas::atSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto it = m_sizes.find(pixelSize);
    if (it != m_sizes.end()) return *it->second;
    auto s = std::make_unique<Sized>();
    s->pixelSize = pixelSize;
    s->id = nextAtlasId();
    if (m_info) {
        const float scale = stbtt_ScaleForMappingEmToPixels(&m_info->info, static_cast<float>(pixelSize));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&m_info->info, &ascent, &descent, &gap);
        s->ascent = ascent * scale;
        s->descent = descent * scale;
        s->lineHeight = (ascent - descent + gap) * scale;
        stbtt_packedchar packed[CHAR_COUNT];
        // Grow the atlas until every glyph fits.
        for (int side = 128; side <= 4096; side *= 2) {
            s->width = side;
            s->height = side;
            s->coverage.assign(static_cast<size_t>(side) * side, 0);
            stbtt_pack_context pc;
            if (!stbtt_PackBegin(&pc, s->coverage.data(), side, side, 0, 1, nullptr)) break;
            stbtt_PackSetOversampling(&pc, 1, 1);
            const int ok = stbtt_PackFontRange(&pc, m_data.data(), 0, STBTT_POINT_SIZE(static_cast<float>(pixelSize)),
                                               FIRST_CHAR, CHAR_COUNT, packed);
            stbtt_PackEnd(&pc);
            if (ok) break;
        }
        for (int i = 0; i < CHAR_COUNT; ++i) {
            const stbtt_packedchar& p = packed[i];
            Glyph& g = s->glyphs[i];
            g.x0 = p.xoff;
            g.x1 = p.xoff2;
            g.y0 = -p.yoff2;  // stb measures y downwards from the baseline
            g.y1 = -p.yoff;
            g.u0 = static_cast<float>(p.x0) / s->width;
            g.u1 = static_cast<float>(p.x1) / s->width;
            g.v0 = static_cast<float>(p.y0) / s->height;
            g.v1 = static_cast<float>(p.y1) / s->height;
            g.advance = p.xadvance;
        }
    }
    return *m_sizes.emplace(pixelSize, std::move(s)).first->second;
}

float FontAtlas::kerning(char32_t a, char32_t b, int pixelSize) {
    if (!m_info) return 0.0f;
    const float scale =
        stbtt_ScaleForMappingEmToPixels(&m_info->info, static_cast<float>(std::clamp(pixelSize, 4, 256)));
    return stbtt_GetCodepointKernAdvance(&m_info->info, static_cast<int>(a), static_cast<int>(b)) * scale;
}

float FontAtlas::lineWidth(std::string_view utf8, int pixelSize) {
    const Sized& s = atSize(pixelSize);
    float w = 0.0f;
    char32_t prev = 0;
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = decodeUtf8(utf8, i);
        if (c == U'\n') break;
        if (prev) w += kerning(prev, c, pixelSize);
        w += s.glyphs[glyphIndex(c)].advance;
        prev = c;
    }
    return w;
}

}  // namespace engine
