#include "game/scenes/LaneTextures.h"

#include <cmath>
#include <cstdint>

namespace Alleycraft {

using engine::Color;
using engine::Texture;

namespace {

// Hash-based noise: the pictures come out the same on every run without touching the game's
// random source.
std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}
float rnd(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
    return static_cast<float>(hash(a * 0x9E3779B9U ^ hash(b + seed * 0x85EBCA6BU)) & 0xFFFFFF) / 16777216.0f;
}
// Smooth 1D value noise, 0..1.
float noise1(float x, std::uint32_t seed) {
    const float fl = std::floor(x);
    const float t = x - fl;
    const auto i = static_cast<std::uint32_t>(static_cast<std::int32_t>(fl));
    const float a = rnd(i, 0, seed), b = rnd(i + 1, 0, seed);
    const float s = t * t * (3.0f - 2.0f * t);
    return a + (b - a) * s;
}
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Inside a five-pointed star of outer radius r centred on (cx, cy), one point straight up?
bool inStar(float x, float y, float cx, float cy, float r) {
    const float dx = x - cx, dy = y - cy;
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d > r) return false;
    const float sector = 2.0f * engine::PI / 5.0f;
    const float a = std::atan2(dx, dy) + engine::PI * 2.0f;   // 0 straight up, clockwise
    float f = std::fmod(a + sector * 0.5f, sector) / sector;  // 0.5 on a point's axis
    f = 1.0f - std::fabs(f - 0.5f) * 2.0f;                    // 1 on a point's axis, 0 midway between
    const float inner = r * 0.42f;
    return d < inner + (r - inner) * f * f;
}

}  // namespace

std::shared_ptr<const Texture> laneBoardsTexture(Color tone, unsigned seed) {
    constexpr int W = 512, H = 1024, BOARDS = 39;
    return std::make_shared<const Texture>(W, H, Color{1, 1, 1, 1}, [tone, seed](Texture& t) {
        for (int b = 0; b < BOARDS; ++b) {
            const int x0 = b * W / BOARDS, x1 = (b + 1) * W / BOARDS;
            // Every board has its own shade and warmth, and one end joint somewhere along the repeat.
            const float shade = 0.9f + 0.16f * rnd(b, 1, seed);
            const float warm = rnd(b, 2, seed) - 0.5f;
            const Color base{tone.r * shade * (1.0f + 0.04f * warm), tone.g * shade,
                             tone.b * shade * (1.0f - 0.08f * warm), 1};
            const int joint = static_cast<int>(rnd(b, 3, seed) * H);
            for (int y = 0; y < H; ++y) {
                const float v = static_cast<float>(y) / H;
                const float along = noise1(v * 7.0f + static_cast<float>(b) * 3.1f, seed + 11);
                for (int x = x0; x < x1; ++x) {
                    // Grain: streaks along the board that drift slowly across it.
                    const float across = static_cast<float>(x) * 0.55f + along * 2.5f + static_cast<float>(b) * 17.0f;
                    const float grain = noise1(across, seed + 5) * 0.7f + noise1(across * 3.1f, seed + 6) * 0.3f;
                    float k = 1.0f - 0.12f * grain * (0.6f + 0.4f * along);
                    k *= 0.97f + 0.03f * rnd(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 9);
                    if (x == x0) k *= 0.72f;                 // the seam between boards
                    if (std::abs(y - joint) < 1) k *= 0.7f;  // a board's end joint
                    t.setPixel(x, y, scaled(base, k));
                }
            }
        }
    });
}

std::shared_ptr<const Texture> pinStripesTexture() {
    static const std::shared_ptr<const Texture> shared = [] {
        constexpr int H = 512;
        constexpr float HEIGHT = 0.381f;  // a pin, metres
        auto t = std::make_shared<Texture>(4, H, Color{0.97f, 0.97f, 0.95f, 1});
        const Color red{0.78f, 0.05f, 0.06f, 1};
        const float bands[2][2] = {{0.226f, 0.240f}, {0.257f, 0.271f}};  // metres up the pin
        for (const auto& band : bands) {
            const int y0 = static_cast<int>(band[0] / HEIGHT * H), y1 = static_cast<int>(band[1] / HEIGHT * H);
            t->fillRect(0, y0, 4, y1, red);
        }
        return t;
    }();
    return shared;
}

std::shared_ptr<const Texture> ballTexture() {
    static const std::shared_ptr<const Texture> shared = [] {
        constexpr int W = 512, H = 256;
        auto t = std::make_shared<Texture>(W, H);
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                const float u = static_cast<float>(x) / W, v = static_cast<float>(y) / H;
                // A marbled swirl with pale veins, strong enough that the ball's roll and turn show
                // from the bowler's place.
                const float swirl =
                    std::sin(u * 2.0f * engine::PI * 3.0f + v * 9.0f + 3.0f * noise1(u * 12.0f + v * 5.0f, 41));
                const float vein = std::fabs(
                    std::sin(u * 2.0f * engine::PI * 2.0f - v * 7.0f + 2.5f * noise1(u * 9.0f - v * 6.0f, 17)));
                float k = 0.52f + 0.36f * (0.5f + 0.5f * swirl);
                if (vein < 0.12f) k = 1.0f - vein * 1.5f;
                t->setPixel(x, y, Color{k, k, k, 1});
            }
        }
        // Three finger holes: two fingers side by side and the thumb below them, on the side that
        // faces the bowler while the ball waits (u = 0.5 wraps to -z). On this wrap a circle is wider
        // in u by 1 / cos(latitude).
        struct Hole {
            float u, v, r;
        };
        const Hole holes[3] = {{0.462f, 0.80f, 0.046f}, {0.538f, 0.80f, 0.046f}, {0.500f, 0.62f, 0.052f}};
        for (const Hole& h : holes) {
            const float lat = (h.v - 0.5f) * engine::PI;
            const float ru = h.r / (2.0f * std::cos(lat)), rv = h.r;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const float du = (static_cast<float>(x) / W - h.u) / ru,
                                dv = (static_cast<float>(y) / H - h.v) / rv;
                    const float d = std::sqrt(du * du + dv * dv);
                    if (d < 0.8f)
                        t->setPixel(x, y, Color{0.02f, 0.02f, 0.02f, 1});
                    else if (d < 1.0f)
                        t->setPixel(x, y, Color{0.45f, 0.45f, 0.45f, 1});
                }
        }
        return t;
    }();
    return shared;
}

std::shared_ptr<const Texture> maskingTexture(Color base, Color accent, Color trim, int pattern) {
    constexpr int W = 1024, H = 256;
    return std::make_shared<const Texture>(W, H, base, [base, accent, trim, pattern](Texture& t) {
        for (int y = 0; y < H; ++y) {
            const float v = static_cast<float>(y) / H;
            for (int x = 0; x < W; ++x) {
                const float u = static_cast<float>(x) / W;
                Color c = mix(scaled(base, 0.8f), base, v);  // darker towards the bottom edge
                switch (pattern % 3) {
                    case 0: {  // a row of stars between two trim lines
                        const float cell = 1.0f / 7.0f;
                        const float cx = (std::floor(u / cell) + 0.5f) * cell;
                        if (inStar(u * W, v * H, cx * W, 0.52f * H, 0.3f * H)) c = accent;
                        break;
                    }
                    case 1: {  // chevrons pointing down the lane's middle
                        const float s = std::fmod(std::fabs(u - 0.5f) * 6.0f + v * 1.5f, 1.0f);
                        if (s < 0.22f)
                            c = accent;
                        else if (s < 0.3f)
                            c = trim;
                        break;
                    }
                    default: {  // overlapping rings
                        for (int i = 0; i < 9; ++i) {
                            const float cx = (static_cast<float>(i) + 0.5f) / 9.0f;
                            const float du = (u - cx) * 4.0f, dv = v - 0.5f;
                            const float d = std::sqrt(du * du + dv * dv);
                            if (std::fabs(d - 0.3f) < 0.045f) c = (i % 2) ? accent : trim;
                        }
                        break;
                    }
                }
                if (v < 0.08f || v > 0.92f) c = trim;
                if ((v > 0.11f && v < 0.13f) || (v > 0.87f && v < 0.89f)) c = accent;
                t.setPixel(x, y, c);
            }
        }
    });
}

std::shared_ptr<const Texture> carpetTexture(Color base, Color fleck1, Color fleck2) {
    constexpr int N = 256;
    return std::make_shared<const Texture>(N, N, Color{1, 1, 1, 1}, [base, fleck1, fleck2](Texture& t) {
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                const float k = 0.9f + 0.1f * rnd(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), 3);
                t.setPixel(x, y, scaled(base, k));
            }
        for (int i = 0; i < 420; ++i) {
            const int x = static_cast<int>(rnd(i, 1, 77) * N), y = static_cast<int>(rnd(i, 2, 77) * N);
            const int w = 2 + static_cast<int>(rnd(i, 3, 77) * 5), h = 1 + static_cast<int>(rnd(i, 4, 77) * 3);
            const Color c = (i % 3) ? fleck1 : fleck2;
            for (int dy = 0; dy < h; ++dy)
                for (int dx = 0; dx < w; ++dx) t.setPixel(x + dx, y + dy, c);
        }
    });
}

}  // namespace Alleycraft
