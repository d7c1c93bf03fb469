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

void Texture::touch() { m_id = nextTextureId(); }

void Texture::setPixel(int x, int y, Color c) {
    x = ((x % m_width) + m_width) % m_width;
    y = ((y % m_height) + m_height) % m_height;
    std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Color Texture::pixel(int x, int y) const {
    x = ((x % m_width) + m_width) % m_width;
    y = ((y % m_height) + m_height) % m_height;
    const std::uint8_t* p = &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::fillRect(int x0, int y0, int x1, int y1, Color c) {
    x0 = std::clamp(x0, 0, m_width);
    x1 = std::clamp(x1, 0, m_width);
    y0 = std::clamp(y0, 0, m_height);
    y1 = std::clamp(y1, 0, m_height);
    const std::uint8_t b[4] = {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) std::copy(b, b + 4, &m_rgba[(static_cast<std::size_t>(y) * m_width + x) * 4]);
}

}  // namespace engine
