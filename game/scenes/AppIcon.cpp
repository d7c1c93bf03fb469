#include "game/scenes/AppIcon.h"

#include <algorithm>
#include <cmath>

namespace Alleycraft {

namespace {

struct Rgba {
    float r, g, b, a;
};

// Coverage of a shape whose signed distance (negative inside, in pixels) is `d`: one pixel of soft
// edge, so the small icon is not jagged.
float cover(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

void blend(Rgba& dst, Rgba src, float coverage) {
    const float a = src.a * coverage;
    dst.r = src.r * a + dst.r * (1.0f - a);
    dst.g = src.g * a + dst.g * (1.0f - a);
    dst.b = src.b * a + dst.b * (1.0f - a);
    dst.a = a + dst.a * (1.0f - a);
}

// A pin's outline in units of the icon: a narrow neck and a round belly, a profile turned from the
// centre line `cx` with its foot at `foot` and its height `h` (y grows downward).
float pinHalfWidth(float y, float foot, float h) {
    const float t = (foot - y) / h;  // 0 at the foot, 1 at the crown
    if (t < 0.0f || t > 1.0f) return -1.0f;
    const float belly = 0.16f * std::exp(-std::pow((t - 0.3f) / 0.22f, 2.0f));
    const float head = 0.085f * std::exp(-std::pow((t - 0.86f) / 0.1f, 2.0f));
    const float neck = 0.045f;
    return std::max({belly, head, neck * (t < 0.8f ? 1.0f : 0.0f)}) * h;
}

}  // namespace

std::vector<std::uint8_t> drawAppIcon(int size) {
    size = std::max(size, 16);
    std::vector<std::uint8_t> out(static_cast<size_t>(size) * size * 4);
    const float s = static_cast<float>(size);
    const Rgba night{0.063f, 0.078f, 0.094f, 1.0f}, wood{0.85f, 0.62f, 0.36f, 1.0f}, white{0.97f, 0.97f, 0.95f, 1.0f},
        red{0.80f, 0.10f, 0.12f, 1.0f}, gold{0.95f, 0.76f, 0.31f, 1.0f};
    const float corner = 0.18f * s;
    const float ballX = 0.36f * s, ballY = 0.64f * s, ballR = 0.2f * s;
    const float pinFoot = 0.62f * s, pinH = 0.42f * s;
    const float pins[] = {0.56f * s, 0.68f * s, 0.80f * s};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            Rgba c{0, 0, 0, 0};
            // The rounded square.
            const float qx = std::max(std::fabs(px - 0.5f * s) - (0.5f * s - corner), 0.0f);
            const float qy = std::max(std::fabs(py - 0.5f * s) - (0.5f * s - corner), 0.0f);
            const float square = std::sqrt(qx * qx + qy * qy) - corner;
            blend(c, night, cover(square));
            // The lane: wood in the lower third, a gold line at its front.
            if (square < 0.0f) {
                blend(c, wood, cover(0.7f * s - py) * cover(square));
                blend(c, gold, cover(std::fabs(py - 0.7f * s) - 0.012f * s) * cover(square));
            }
            // Three pins, each with two red stripes at the neck.
            for (const float cx : pins) {
                const float hw = pinHalfWidth(py, pinFoot, pinH);
                if (hw <= 0.0f) continue;
                const float d = std::fabs(px - cx) - hw;
                const float t = (pinFoot - py) / pinH;
                const bool stripe = std::fabs(t - 0.66f) < 0.025f || std::fabs(t - 0.72f) < 0.025f;
                blend(c, stripe ? red : white, cover(d));
            }
            // The ball, lit from the top left, with its three holes.
            const float dx = px - ballX, dy = py - ballY;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < ballR + 1.0f) {
                const float nz = std::sqrt(std::max(0.0f, 1.0f - (r / ballR) * (r / ballR)));
                const float light =
                    std::clamp(0.35f + 0.65f * (-0.45f * dx / ballR - 0.5f * dy / ballR + 0.74f * nz), 0.0f, 1.0f);
                Rgba ball{0.10f + 0.25f * light, 0.22f + 0.35f * light, 0.55f + 0.45f * light, 1.0f};
                blend(c, ball, cover(r - ballR));
                const float holes[][2] = {{-0.18f, -0.42f}, {0.16f, -0.44f}, {-0.01f, -0.12f}};
                for (const auto& h : holes) {
                    const float hx = px - (ballX + h[0] * ballR), hy = py - (ballY + h[1] * ballR);
                    blend(c, night, cover(std::sqrt(hx * hx + hy * hy) - 0.09f * ballR));
                }
            }
            std::uint8_t* p = &out[(static_cast<size_t>(y) * size + x) * 4];
            // Straight (not premultiplied) colour, as PNG keeps it.
            const float a = c.a > 0.0f ? c.a : 1.0f;
            p[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r / a, 0.0f, 1.0f) * 255.0f));
            p[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g / a, 0.0f, 1.0f) * 255.0f));
            p[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b / a, 0.0f, 1.0f) * 255.0f));
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
        }
    return out;
}

}  // namespace Alleycraft
