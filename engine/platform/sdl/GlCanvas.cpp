#include "engine/platform/sdl/GlCanvas.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/FontAtlas.h"
#include "engine/platform/sdl/GlApi.h"
#include "engine/platform/sdl/GlObjects.h"
#include "engine/platform/sdl/GlRenderer.h"
#include "engine/platform/sdl/GlShaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Polyline.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

struct UiVertex {
    float x, y, u, v, r, g, b, a;
};

const char* const DEFAULT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

struct GlCanvas::Impl {
    explicit Impl(GlRenderer& r) : renderer(r) {}
    GlRenderer& renderer;
    GLuint program = 0, vao = 0, vbo = 0;
    GLint screenLoc = -1;
    FontAtlas font;
    std::unordered_map<std::uint64_t, GLuint> atlasTextures;  // by FontAtlas::Sized::id
    std::vector<UiVertex> vertices;
    GLuint batchTexture = 0;
    // Fills sample a full-coverage texel set up exactly like the glyph atlases: a software driver
    // then needs one compiled shader for both.
    GLuint white = 0;
    int width = 1, height = 1;

    void flush() {
        if (vertices.empty()) return;
        glBindTexture(GL_TEXTURE_2D, batchTexture);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        vertices.clear();
    }

    void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c, GLuint tex) {
        if (tex != batchTexture) {
            flush();
            batchTexture = tex;
        }
        const UiVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a},
            cc{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, d{x0, y1, u0, v1, c.r, c.g, c.b, c.a};
        vertices.insert(vertices.end(), {a, b, cc, a, cc, d});
    }

    // A plain triangle, each corner of its own colour (edges fade by their corners' alpha).
    void triangle(Vec2 p0, Color c0, Vec2 p1, Color c1, Vec2 p2, Color c2) {
        if (white != batchTexture) {
            flush();
            batchTexture = white;
        }
        vertices.insert(vertices.end(), {UiVertex{p0.x, p0.y, 0.5f, 0.5f, c0.r, c0.g, c0.b, c0.a},
                                         UiVertex{p1.x, p1.y, 0.5f, 0.5f, c1.r, c1.g, c1.b, c1.a},
                                         UiVertex{p2.x, p2.y, 0.5f, 0.5f, c2.r, c2.g, c2.b, c2.a}});
    }
    // A quad of two triangles: corners in order around it.
    void quad4(Vec2 p0, Color c0, Vec2 p1, Color c1, Vec2 p2, Color c2, Vec2 p3, Color c3) {
        triangle(p0, c0, p1, c1, p2, c2);
        triangle(p0, c0, p2, c2, p3, c3);
    }

    // A coverage texture (one byte per texel) read as white with that alpha.
    static GLuint coverageTexture(int width, int height, const std::uint8_t* data) {
        const GLuint t = gl::createTexture(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Coverage becomes alpha of white, so one shader draws glyphs, fills and pictures alike.
#ifdef __EMSCRIPTEN__
        // WebGL 2 has no texture swizzle: the texels are white with the coverage as alpha.
        std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
        for (size_t i = 0; i < static_cast<size_t>(width) * static_cast<size_t>(height); ++i) rgba[i * 4 + 3] = data[i];
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, data);
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
#endif
        return t;
    }

    GLuint atlasTexture(const FontAtlas::Sized& s) {
        auto it = atlasTextures.find(s.id);
        if (it != atlasTextures.end()) return it->second;
        const GLuint t = coverageTexture(s.width, s.height, s.coverage.data());
        atlasTextures.emplace(s.id, t);
        return t;
    }
};

GlCanvas::GlCanvas(GlRenderer& renderer) : m_impl(std::make_unique<Impl>(renderer)) {}
GlCanvas::~GlCanvas() = default;

bool GlCanvas::hasFont() const { return m_impl->font.loaded(); }

bool GlCanvas::init(std::string& error) {
    Impl& c = *m_impl;
    c.program = gl::linkProgram(glsl::UI_VERTEX, glsl::UI_FRAGMENT, error);
    if (!c.program) {
        error = "canvas " + error;
        return false;
    }
    c.screenLoc = glGetUniformLocation(c.program, "u_screen");
    glUseProgram(c.program);
    glUniform1i(glGetUniformLocation(c.program, "u_texture"), 0);
    glGenVertexArrays(1, &c.vao);
    glGenBuffers(1, &c.vbo);
    glBindVertexArray(c.vao);
    glBindBuffer(GL_ARRAY_BUFFER, c.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(16));
    glBindVertexArray(0);
    const std::uint8_t full = 255;
    c.white = Impl::coverageTexture(1, 1, &full);

    std::filesystem::path file = FontAtlas::findFont("DejaVu Sans");
    if (file.empty() || file.filename().string().find("DejaVuSans") == std::string::npos) file = DEFAULT_FONT;
    std::string fontError;
    if (!c.font.load(file, fontError))
        Log::warning("text: DejaVu Sans not found (" + fontError +
                     "; install fonts-dejavu-core): labels are not drawn");
    return true;
}

void GlCanvas::begin(int width, int height) {
    Impl& c = *m_impl;
    c.width = std::max(width, 1);
    c.height = std::max(height, 1);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, c.width, c.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(c.program);
    glUniform2f(c.screenLoc, static_cast<float>(c.width), static_cast<float>(c.height));
    glBindVertexArray(c.vao);
    glActiveTexture(GL_TEXTURE0);
    c.batchTexture = c.white;
}

void GlCanvas::end() {
    m_impl->flush();
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

void GlCanvas::fillRect(Rect px, Color color) {
    if (color.a <= 0.0f || px.width <= 0.0f || px.height <= 0.0f) return;
    m_impl->quad(px.x, px.y, px.x + px.width, px.y + px.height, 0, 0, 1, 1, color, m_impl->white);
}

void GlCanvas::outlineRect(Rect px, float t, Color color) {
    if (color.a <= 0.0f || t <= 0.0f) return;
    t = std::min({std::max(t, 1.0f), px.width * 0.5f, px.height * 0.5f});
    fillRect({px.x, px.y, px.width, t}, color);
    fillRect({px.x, px.y + px.height - t, px.width, t}, color);
    fillRect({px.x, px.y + t, t, px.height - 2 * t}, color);
    fillRect({px.x + px.width - t, px.y + t, t, px.height - 2 * t}, color);
}

namespace {
// Edges fade to nothing over one pixel, half inside and half outside the true edge: smooth without
// multisampling, which the canvas pass has not. A shape under a pixel wide keeps its coverage as alpha.
struct Feathered {
    float inner, outer;  // half widths, pixels: full colour inside inner, none at outer
    Color core, edge;
};
Feathered feathered(float halfWidth, Color color) {
    Color core = color;
    core.a *= std::min(1.0f, halfWidth * 2.0f);
    Color edge = core;
    edge.a = 0.0f;
    return {std::max(halfWidth - 0.5f, 0.0f), halfWidth + 0.5f, core, edge};
}
}  // namespace

void GlCanvas::fillDisc(Vec2 centre, float radius, Color color) {
    if (color.a <= 0.0f || radius <= 0.0f) return;
    Impl& c = *m_impl;
    const Feathered f = feathered(radius, color);
    const int sides = std::clamp(static_cast<int>(f.outer * 1.5f) + 8, 12, 96);
    auto around = [&](int i, float r) {
        const float a = 6.2831853f * static_cast<float>(i % sides) / static_cast<float>(sides);
        return Vec2{centre.x + std::cos(a) * r, centre.y + std::sin(a) * r};
    };
    for (int i = 0; i < sides; ++i) {
        if (f.inner > 0.0f) c.triangle(centre, f.core, around(i, f.inner), f.core, around(i + 1, f.inner), f.core);
        c.quad4(around(i, f.inner), f.core, around(i, f.outer), f.edge, around(i + 1, f.outer), f.edge,
                around(i + 1, f.inner), f.core);
    }
}

void GlCanvas::drawPolyline(const std::vector<Vec2>& points, float width, Color color) {
    if (color.a <= 0.0f || width <= 0.0f || points.empty()) return;
    Impl& c = *m_impl;
    const Feathered f = feathered(width * 0.5f, color);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        if (length <= 0.0f) continue;
        const Vec2 n{-dy / length, dx / length};  // the segment's left hand
        auto off = [&](Vec2 p, float d) { return Vec2{p.x + n.x * d, p.y + n.y * d}; };
        c.quad4(off(a, f.inner), f.core, off(b, f.inner), f.core, off(b, -f.inner), f.core, off(a, -f.inner), f.core);
        c.quad4(off(a, f.inner), f.core, off(a, f.outer), f.edge, off(b, f.outer), f.edge, off(b, f.inner), f.core);
        c.quad4(off(a, -f.inner), f.core, off(b, -f.inner), f.core, off(b, -f.outer), f.edge, off(a, -f.outer), f.edge);
    }
    // Round joins and ends: a disc of the line's width on every point closes each bend.
    for (const Vec2 p : points) fillDisc(p, width * 0.5f, color);
}

void GlCanvas::prepareText(float pixelSize) {
    Impl& c = *m_impl;
    const int size = static_cast<int>(std::lround(pixelSize));
    if (size >= 1 && c.font.loaded()) c.atlasTexture(c.font.atSize(size));
}

float GlCanvas::fittingSize(std::string_view text, Rect px, float pixelSize) {
    Impl& c = *m_impl;
    if (text.empty() || !c.font.loaded()) return pixelSize;
    int size = static_cast<int>(std::lround(pixelSize));
    const float lines = 1.0f + static_cast<float>(std::count(text.begin(), text.end(), '\n'));
    for (; size > 6; --size) {
        const FontAtlas::Sized& s = c.font.atSize(size);
        float widest = 0.0f;
        for (size_t start = 0;;) {
            const size_t nl = text.find('\n', start);
            const std::string_view line =
                text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
            widest = std::max(widest, c.font.lineWidth(line, size));
            if (nl == std::string_view::npos) break;
            start = nl + 1;
        }
        const float tall = (lines - 1.0f) * s.lineHeight + (s.ascent - s.descent);
        if (widest <= px.width && tall <= px.height) break;
        // Jump close to the answer first; the loop then steps the last pixels down.
        const float k = std::min(px.width / std::max(widest, 1.0f), px.height / std::max(tall, 1.0f));
        if (k < 0.9f) size = std::max(7, static_cast<int>(static_cast<float>(size) * k) + 1);
    }
    return static_cast<float>(size);
}

void GlCanvas::drawText(std::string_view text, Rect px, float pixelSize, Color color, ui::TextAlign align) {
    Impl& c = *m_impl;
    if (text.empty() || color.a <= 0.0f || !c.font.loaded()) return;
    const int size = static_cast<int>(std::lround(pixelSize));
    if (size < 1) return;
    const FontAtlas::Sized& s = c.font.atSize(size);
    const GLuint tex = c.atlasTexture(s);

    std::vector<std::string_view> lines;
    for (size_t start = 0;;) {
        const size_t nl = text.find('\n', start);
        lines.push_back(text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    const int a = static_cast<int>(align);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const float n = static_cast<float>(lines.size());
    const float block = (n - 1.0f) * s.lineHeight + (s.ascent - s.descent);
    float baseline;
    if (row == 0)
        baseline = px.y + px.height - s.ascent;
    else if (row == 2)
        baseline = px.y - s.descent + (n - 1.0f) * s.lineHeight;
    else
        baseline = px.y + px.height * 0.5f + block * 0.5f - s.ascent;

    for (std::string_view line : lines) {
        const float w = c.font.lineWidth(line, size);
        float pen = column == 0 ? px.x : column == 2 ? px.x + px.width - w : px.x + (px.width - w) * 0.5f;
        // Whole pixels keep the glyphs as sharp as they were baked.
        pen = std::round(pen);
        const float by = std::round(baseline);
        char32_t prev = 0;
        for (size_t i = 0; i < line.size();) {
            const char32_t ch = FontAtlas::decodeUtf8(line, i);
            if (prev) pen += c.font.kerning(prev, ch, size);
            const FontAtlas::Glyph& g = s.glyphs[FontAtlas::glyphIndex(ch)];
            if (g.x1 > g.x0) {
                const float x0 = std::round(pen) + g.x0, y0 = by + g.y0;
                c.quad(x0, y0, x0 + (g.x1 - g.x0), y0 + (g.y1 - g.y0), g.u0, g.v1, g.u1, g.v0, color, tex);
            }
            pen += g.advance;
            prev = ch;
        }
        baseline -= s.lineHeight;
    }
}

void GlCanvas::visit(const GameObject& object, bool root, float scale, Vec2 origin) {
    if (!object.activeSelf()) return;
    if (!root && object.getComponent<ui::Canvas>()) return;  // drawn in its own turn
    const float alpha = ui::CanvasGroup::effectiveAlpha(object);
    if (alpha <= 0.0f) return;  // groups multiply: nothing below can show either
    if (const auto* rt = object.getComponent<ui::RectTransform>()) {
        const Rect r = rt->rect();
        const Rect px{origin.x + r.x * scale, origin.y + r.y * scale, r.width * scale, r.height * scale};
        if (const auto* img = object.getComponent<ui::Image>(); img && img->isActiveAndEnabled()) {
            Color fill = img->color;
            fill.a *= alpha;
            fillRect(px, fill);
            if (img->outlineWidth > 0.0f) {
                Color line = img->outlineColor;
                line.a *= alpha;
                outlineRect(px, img->outlineWidth * scale, line);
            }
        }
        if (const auto* line = object.getComponent<ui::Polyline>(); line && line->isActiveAndEnabled()) {
            Color col = line->color;
            col.a *= alpha;
            std::vector<Vec2> points;
            points.reserve(line->points.size());
            for (const Vec2 p : line->points) points.push_back({px.x + p.x * px.width, px.y + p.y * px.height});
            drawPolyline(points, line->width * scale, col);
            if (line->markerSize > 0.0f)
                for (const Vec2 p : points) fillDisc(p, line->markerSize * scale * 0.5f, col);
        }
        if (const auto* t = object.getComponent<ui::Text>(); t && t->isActiveAndEnabled()) {
            Color col = t->color;
            col.a *= alpha;
            const float size = t->shrinkToFit ? fittingSize(t->text, px, t->fontSize * scale) : t->fontSize * scale;
            drawText(t->text, px, size, col, t->alignment);
        }
    }
    for (const Transform* child : object.transform().children()) visit(child->gameObject(), false, scale, origin);
}

void GlCanvas::render(Engine& engine, int width, int height) {
    if (width < 1 || height < 1) return;
    std::vector<ui::Canvas*> canvases = engine.findObjectsOfType<ui::Canvas>();
    if (canvases.empty()) return;
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    begin(width, height);
    for (const ui::Canvas* canvas : canvases) {
        const Rect at = canvas->pixelRect(width, height);
        visit(canvas->gameObject(), true, canvas->scaleFactor(width, height), {at.x, at.y});
    }
    end();
}

}  // namespace engine
