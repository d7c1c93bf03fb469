#pragma once
// The root of a screen-space UI: its object carries the root RectTransform, and every object below
// it with a RectTransform is laid out in its space.
//
// What a renderer reads (all plain data, see the headers):
//  - canvases in ascending sortingOrder (equal orders: creation order), each only while its object
//    is active in the hierarchy;
//  - below each canvas, objects depth first (a parent before its children, children in order),
//    skipping inactive objects; an object may carry one Image and one Text: the Image is drawn
//    first, the Text on top of it;
//  - RectTransform::rect() in canvas units (origin bottom-left, y up), CanvasGroup::effectiveAlpha()
//    times the colour's own alpha, Text's string, size, colour and alignment, Image's colour.
// Canvas units are the reference resolution adjusted to the screen's aspect ratio; one canvas unit
// is scaleFactor() screen pixels and the canvas rect covers the whole screen (pixelRect()). A
// canvas that keeps its aspect instead is the reference size exactly, centred on the screen. An
// expanding canvas keeps the reference layout whole the same way but covers the whole screen: a
// layout made for one shape keeps its size, and its parts follow the edges they are anchored to.

#include "engine/base/Math.h"
#include "engine/core/Component.h"

namespace engine::ui {

class Canvas : public Component {
public:
    /// Draw order among canvases: higher draws later (on top).
    int sortingOrder = 0;
    /// The layout's design size, canvas units (pixels at that screen size).
    Vec2 referenceResolution{1920.0f, 1080.0f};
    /// 0 scales with the screen width, 1 with its height, in between a logarithmic blend.
    float matchWidthOrHeight = 0.5f;
    /// Keep the reference resolution's shape: scale by the smaller of the screen's two ratios and
    /// centre on the screen, so a layout made for one aspect stays whole (inside the same centred
    /// picture a camera fitted to that aspect draws) on a window of any shape. matchWidthOrHeight
    /// is then unused.
    bool keepAspect = false;
    /// Scale as keepAspect does (the reference fits), but let the canvas rect cover the whole area:
    /// the reference size on the screen's tighter axis and longer on the other. Children anchored to
    /// an edge or a corner sit at the screen's edge, those anchored at the centre stay in the middle.
    /// Takes precedence over keepAspect.
    bool expand = false;
    /// Lay out inside the screen's safe area (Platform::safeArea: clear of notches and rounded
    /// corners) instead of the whole screen: for layers whose controls sit at its edges.
    bool safeArea = false;

    /// Screen pixels per canvas unit for a screen of `width` x `height` pixels.
    float scaleFactor(int width, int height) const;
    /// Screen pixels per canvas unit on the engine's current screen.
    float scaleFactor() const;
    /// The canvas rect's size in canvas units on the current screen (the reference size when the
    /// screen has the reference aspect ratio).
    Vec2 size() const;
    /// The screen pixels the canvas rect covers on a `width` x `height` screen (origin bottom-left).
    Rect pixelRect(int width, int height) const;
    /// The same on the engine's current screen.
    Rect pixelRect() const;
    /// The reference layout's rect (the reference size at this scale) set at `anchor` inside the
    /// canvas rect, screen pixels on the current screen: (0, 0) puts its bottom-left corner on the
    /// canvas's, (1, 1) its top-right corner, (0.5, 0.5) centres it. The canvas rect itself when the
    /// canvas keeps its aspect or the screen has the reference's shape.
    Rect referencePixelRect(Vec2 anchor) const;
    /// The whole screen in this canvas's units, from the canvas rect's bottom-left corner: what a
    /// veil over everything (notches and margins too) covers.
    Rect screenRect() const;

private:
    /// The screen rect the canvas lays out in: the whole `width` x `height` screen, or its safe area.
    Rect layoutArea(int width, int height) const;
};

}  // namespace engine::ui
