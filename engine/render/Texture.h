#pragma once
// An RGBA8 picture in memory, made by code (boards, stripes, labels). Renderers upload it once and
// keep it by `id()`; call touch() after changing the pixels.

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Texture {
public:
    enum class Wrap { Repeat, Clamp };

    /// A `width` x `height` picture filled with `fill`; rows run bottom-up (row 0 is v = 0).
    Texture(int width, int height, Color fill = {1, 1, 1, 1});

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Pixel (x, y) as RGBA bytes; coordinates wrap around the picture.
    void setPixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
    /// Fills the rectangle [x0, x1) x [y0, y1), clipped to the picture.
    void fillRect(int x0, int y0, int x1, int y1, Color c);
    const std::vector<std::uint8_t>& rgba() const { return m_rgba; }

    Wrap wrap = Wrap::Repeat;
    bool mipmaps = true;  // smooth minification far away
    bool smooth = true;   // bilinear magnification (false: nearest)

    std::uint64_t id() const { return m_id; }
    void touch();

private:
    int m_width, m_height;
    std::vector<std::uint8_t> m_rgba;
    std::uint64_t m_id;
};

}  // namespace engine
