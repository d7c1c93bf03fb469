#include "game/scenes/HouseAdsAsset.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/AdService.h"
#include "engine/platform/HouseAdService.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/LaneVisuals.h"
#include "game/ui/AdLink.h"

namespace Alleycraft {

namespace {

using engine::AdShape;
using engine::Color;
using engine::Rect;

Color darker(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }
float luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A lane seen from the foul line, in the alley's colours: capping, gutters and boards narrowing
// towards the masking unit, the rack at the far end and a ball on its way.
std::vector<AdShape> lanePicture(const AlleyLook& look, Color ball) {
    std::vector<AdShape> out;
    out.push_back({{0, 0, 1, 1}, look.wall});
    out.push_back({{0, 0, 1, 0.30f}, look.carpet});
    constexpr int SLICES = 28;
    constexpr float HORIZON = 0.64f;
    // Half-widths at the near edge and at the far end, in picture fractions.
    constexpr float LANE_NEAR = 0.30f, LANE_FAR = 0.075f, GUTTER = 0.055f, CAPPING = 0.04f;
    for (int i = 0; i < SLICES; ++i) {
        const float t0 = static_cast<float>(i) / SLICES, t1 = static_cast<float>(i + 1) / SLICES;
        const float y0 = HORIZON * t0, y1 = HORIZON * t1;
        const float k = 1.0f - 0.5f * (t0 + t1) * (1.0f - LANE_FAR / LANE_NEAR);  // perspective shrink
        const float lane = LANE_NEAR * k, gutter = lane + GUTTER * k, capping = gutter + CAPPING * k;
        out.push_back({{0.5f - capping, y0, 2 * capping, y1 - y0}, look.capping});
        out.push_back({{0.5f - gutter, y0, 2 * gutter, y1 - y0}, look.gutter});
        out.push_back({{0.5f - lane, y0, 2 * lane, y1 - y0}, i % 2 ? look.maple : darker(look.maple, 0.94f)});
        // The aiming arrows, a third of the way down.
        if (i == 8)
            for (int a = -2; a <= 2; ++a)
                out.push_back({{0.5f + a * lane * 0.3f - 0.008f, y0, 0.016f, y1 - y0}, look.pine});
    }
    // The masking unit across the top, with its pattern's colours.
    out.push_back({{0, HORIZON + 0.07f, 1, 0.22f}, look.maskingBase});
    out.push_back({{0, HORIZON + 0.07f, 1, 0.02f}, look.maskingTrim});
    out.push_back({{0, HORIZON + 0.27f, 1, 0.02f}, look.maskingTrim});
    for (int s = 0; s < 7; ++s)
        out.push_back({{0.05f + s * 0.135f, HORIZON + 0.13f, 0.08f, 0.09f}, look.maskingAccent});
    out.push_back({{0.5f - LANE_FAR - 0.03f, HORIZON, 2 * LANE_FAR + 0.06f, 0.07f}, {0.02f, 0.02f, 0.03f, 1}});
    // Ten pins, back row first: white with a red neck stripe.
    const Color pin{0.97f, 0.97f, 0.95f, 1}, stripe{0.85f, 0.10f, 0.12f, 1};
    for (int row = 3; row >= 0; --row) {
        const float y = HORIZON - 0.005f - row * 0.012f;
        const float w = 0.016f + 0.002f * (3 - row), h = 0.055f + 0.006f * (3 - row);
        for (int p = 0; p <= row; ++p) {
            const float x = 0.5f + (p - row * 0.5f) * 0.034f;
            out.push_back({{x - w * 0.5f, y, w, h}, pin});
            out.push_back({{x - w * 0.5f, y + h * 0.62f, w, h * 0.1f}, stripe});
        }
    }
    // The ball, rounded from stacked bands, on the lane a little right of centre.
    const float bx = 0.56f, by = 0.20f, r = 0.06f;
    const float bands[] = {0.55f, 0.85f, 1.0f, 1.0f, 0.85f, 0.55f};
    for (int b = 0; b < 6; ++b) {
        const float half = r * bands[b];
        out.push_back({{bx - half, by - r + b * (2 * r / 6), 2 * half, 2 * r / 6 + 0.001f}, ball});
    }
    out.push_back({{bx - r * 0.45f, by + r * 0.35f, r * 0.3f, r * 0.25f}, {1, 1, 1, 0.45f}});  // highlight
    return out;
}

const char* const TAGLINES[] = {
    "Warm maple, gold stars over the pins\nand a full rack waiting at the end.",
    "Magenta lights, cyan gutters and\nthe pins glowing under black light.",
    "Teal walls, orange trim and the\nsound of a strike on polished pine.",
};

}  // namespace

engine::AdUnitIds adAccount() { return {"alleycraft-house-banner", "alleycraft-house-interstitial"}; }

engine::HouseAdOptions houseAds(int alleys) {
    engine::HouseAdOptions options;
    options.sponsor = "Alleycraft";
    for (int n = 1; n <= alleys; ++n) {
        const AlleyLook& look = alleyLook(n);
        engine::HouseAd ad;
        ad.headline = "Alley " + std::to_string(n) + ": " + look.name;
        const int style = (n - 1) % alleyLookCount();
        ad.body = std::string(TAGLINES[style % 3]) + "\n\nTen frames, real pins, one flick.";
        // Taken, it opens Choose Alley with this alley picked.
        ad.action = "Choose this alley";
        ad.link = AdLink::toAlley(n);
        // The card in the alley's deeper colour (its masking unit or its walls), so that white text
        // and the accent stand out on it.
        const Color deep = luminance(look.maskingBase) < luminance(look.wall) ? look.maskingBase : look.wall;
        ad.panel = darker(deep, 0.55f);
        ad.backdrop = darker(deep, 0.22f);
        ad.accent = look.maskingAccent;
        ad.picture = lanePicture(look, ballColor(n - 1));
        options.ads.push_back(std::move(ad));
    }
    return options;
}

void installAdvertising(engine::Engine& engine, bool fill) {
    engine::AdService& service =
        fill
            ? static_cast<engine::AdService&>(engine::installAds<engine::HouseAdService>(engine, houseAds(ALLEY_COUNT)))
            : engine::installAds<engine::NoFillAdService>(engine);
    service.setUnitIds(adAccount());
}

}  // namespace Alleycraft
