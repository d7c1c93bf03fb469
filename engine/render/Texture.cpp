#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {
namespace {
std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Texture::Texture(int width, int height, Color fill)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_id(nextTextureId()) {
    m_rgba.resize(static_cast<std::size_t>(m_width) * m_height * 4);
    fillRect(0, 0, m_width, m_height, fill);
}

Texture::Texture(int width, int height, Color fill, std::function<void(Texture&)> paint)
    : m_width(std::max(width, 1)), m_height(std::max(height, 1)), m_id(nextTextureId()) {
    m_pending = std::make_unique<Pending>();
    m_pending->fill = fill;
    m_pending->paint = std::move(paint);
}

void Texture::paintNow() const {
    Pending& p = *m_pending;
    if (p.done.load(std::memory_order_acquire)) return;
    const std::lock_guard<std::mutex> lock(p.painting);
    if (p.done.load(std::memory_order_relaxed)) return;
    // On a plain picture of the same size, whose pixels then become this one's.
    Texture canvas(m_width, m_height, p.fill);
    if (p.paint) p.paint(canvas);
    m_rgba = std::move(canvas.m_rgba);
    p.paint = nullptr;
    p.done.store(true, std::memory_order_release);
}

void Texture::touch() { m_id = nextTextureId(); }

void Texture::setPixel(int x, int y, Color c) {
    if (m_pending) paintNow();
    x = ((x % m_width) + m_width) % m_width;
    y = ((y % m_height) + m_height) % m_height;
    std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Color Texture::pixel(int x, int y) const {
    if (m_pending) paintNow();
    x = ((x % m_width) + m_width) % m_width;
    y = ((y % m_height) + m_height) % m_height;
    const std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::fillRect(int x0, int y0, int x1, int y1, Color c) {
    if (m_pending) paintNow();
    x0 = std::clamp(x0, 0, m_width);
    x1 = std::clamp(x1, 0, m_width);
    y0 = std::clamp(y0, 0, m_height);
    y1 = std::clamp(y1, 0, m_height);
    const std::uint8_t b[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) std::copy(b, b + 4, &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4]);
}

}  // namespace engine
