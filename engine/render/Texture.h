#pragma once
// An RGBA8 picture in memory, made by code (boards, stripes, labels). Renderers upload it once and
// keep it by `id()`; call touch() after changing the pixels.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Texture {
public:
    enum class Wrap { Repeat, Clamp };

    /// A `width` x `height` picture filled with `fill`; rows run bottom-up (row 0 is v = 0).
    Texture(int width, int height, Color fill = {1, 1, 1, 1});
    /// The same picture, which `paint` draws on the first time its pixels are read or changed (any
    /// of the calls below): a picture nothing draws costs nothing to make. Painted once, by
    /// whichever thread gets there first.
    Texture(int width, int height, Color fill, std::function<void(Texture&)> paint);

    int width() const { return m_width; }
    int height() const { return m_height; }
    /// Pixel (x, y) as RGBA bytes; coordinates wrap around the picture.
    void setPixel(int x, int y, Color c);
    Color pixel(int x, int y) const;
    /// Fills the rectangle [x0, x1) x [y0, y1), clipped to the picture.
    void fillRect(int x0, int y0, int x1, int y1, Color c);
    const std::vector<std::uint8_t>& rgba() const {
        if (m_pending) paintNow();
        return m_rgba;
    }
    /// Whether the pixels exist yet (always, but for a picture still to be painted).
    bool painted() const { return !m_pending || m_pending->done.load(std::memory_order_acquire); }

    Wrap wrap = Wrap::Repeat;
    bool mipmaps = true;  // smooth minification far away
    bool smooth = true;   // bilinear magnification (false: nearest)

    std::uint64_t id() const { return m_id; }
    void touch();

private:
    struct Pending {
        Color fill;
        std::function<void(Texture&)> paint;
        std::mutex painting;
        std::atomic<bool> done{false};
    };
    void paintNow() const;

    int m_width, m_height;
    mutable std::vector<std::uint8_t> m_rgba;
    std::uint64_t m_id;
    std::unique_ptr<Pending> m_pending;  // set for a picture painted on first use
};

}  // namespace engine
