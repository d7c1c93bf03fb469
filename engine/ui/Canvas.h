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
// canvas that keeps its aspect instead is the reference size exactly, centred on the screen.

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

private:
    /// The screen rect the canvas lays out in: the whole `width` x `height` screen, or its safe area.
    Rect layoutArea(int width, int height) const;
};

}  // namespace engine::ui
