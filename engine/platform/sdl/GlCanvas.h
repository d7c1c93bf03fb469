#pragma once
// Draws the engine's UI canvases (engine/ui) over the 3D picture with OpenGL 3.3.
// Implements: canvases by sorting order, each laid out in canvas units scaled to the screen
// (Canvas::scaleFactor), objects depth first with Image (fill and outline) under Polyline under Text, group alpha
// (CanvasGroup), text in DejaVu Sans at its exact pixel size with the nine alignments and "\n"
// line breaks. Lacks: word wrapping, rich text, textured images, world-space canvases.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/ui/Text.h"

namespace engine {

class Engine;
class GameObject;
class GlRenderer;

class GlCanvas {
public:
    explicit GlCanvas(GlRenderer& renderer);
    ~GlCanvas();
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    /// Compiles the program and loads the font (text is skipped, with one warning, without it).
    bool init(std::string& error);
    /// Draws every canvas of `engine` onto the bound framebuffer of `width` x `height` pixels.
    void render(Engine& engine, int width, int height);
    /// Bakes and uploads the font atlas for text of `pixelSize` pixels.
    void prepareText(float pixelSize);
    /// True when a font was found.
    bool hasFont() const;

    // Immediate drawing in screen pixels (origin bottom-left), between begin and end.
    void begin(int width, int height);
    void fillRect(Rect px, Color color);
    /// A frame of `thickness` pixels inside `px`.
    void outlineRect(Rect px, float thickness, Color color);
    /// A round disc, its edge smooth.
    void fillDisc(Vec2 centre, float radius, Color color);
    /// Joined segments through `points` (pixels), `width` pixels wide, with round joins and ends.
    void drawPolyline(const std::vector<Vec2>& points, float width, Color color);
    /// Text placed in `px` by `align`; `pixelSize` is the font's em size in pixels.
    void drawText(std::string_view utf8, Rect px, float pixelSize, Color color, ui::TextAlign align);
    // The largest whole pixel size up to `pixelSize` at which every line of `utf8` fits `px`.
    float fittingSize(std::string_view utf8, Rect px, float pixelSize);
    void end();

private:
    void visit(const GameObject& object, bool root, float scale, Vec2 origin);
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
