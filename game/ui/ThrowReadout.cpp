#include "game/ui/ThrowReadout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/BallTrack.h"
#include "game/scenes/LaneDimensions.h"
#include "game/ui/ShowThenFade.h"

namespace Alleycraft {

namespace {
constexpr float MPS_PER_MPH = 0.44704f, MPS_PER_KMH = 1.0f / 3.6f;
}

ThrowReadout::ThrowReadout() {
    subscribeWhileEnabled<BaseGameManager::OnBallHitBowlingPit>(&ThrowReadout::onBallHitBowlingPit);
    subscribeWhileEnabled<BaseGameManager::OnGameOver>(&ThrowReadout::onGameOver);
}

void ThrowReadout::onGameOver(bool) { fadeOutNow(*this, canvasGroup, m_showing, fadeSeconds); }

void ThrowReadout::onCreate() {
    if (!canvasGroup) canvasGroup = getComponent<engine::ui::CanvasGroup>();
    if (canvasGroup) canvasGroup->alpha = 0.0f;
}

bool ThrowReadout::kmhFor(int storedUnit, const char* locale) {
    if (storedUnit == 1) return false;
    if (storedUnit == 2) return true;
    // No locale, or the plain C one: the game's own unit.
    if (!locale || !*locale || !std::strncmp(locale, "C.", 2) || !std::strcmp(locale, "C") ||
        !std::strcmp(locale, "POSIX"))
        return false;
    // language_TERRITORY[.codeset][@modifier]
    const char* u = std::strchr(locale, '_');
    if (!u) return true;
    for (const char* t : {"US", "GB", "LR", "MM"})
        if (!std::strncmp(u + 1, t, 2)) return false;
    return true;
}

bool ThrowReadout::kmhShown(const engine::Settings& settings) {
    const char* locale = std::getenv("LC_ALL");
    if (!locale || !*locale) locale = std::getenv("LC_MEASUREMENT");
    if (!locale || !*locale) locale = std::getenv("LANG");
    return kmhFor(settings.getInt(UNIT_KEY, 0), locale);
}

void ThrowReadout::toggleUnit(engine::Settings& settings) { settings.setInt(UNIT_KEY, kmhShown(settings) ? 1 : 2); }

std::string ThrowReadout::describe(const std::vector<BallTrackPoint>& track, bool kmh) {
    if (track.empty()) return "";
    const float unit = kmh ? MPS_PER_KMH : MPS_PER_MPH;
    const char* name = kmh ? "km/h" : "mph";
    char line[160];
    const float release = track.front().velocity.length() / unit;
    const TrackMark entry = BallTrack::arrival(track, LaneDimensions::HEAD_PIN_Z);
    if (!entry.found || std::fabs(entry.x) > LaneDimensions::LANE_HALF_WIDTH) {
        std::snprintf(line, sizeof line, "%.1f %s \xC2\xB7 gutter", release, name);
        return line;
    }
    std::snprintf(line, sizeof line, "%.1f %s \xC2\xB7 %.1f at the pins \xC2\xB7 board %.1f \xC2\xB7 %.1f\xC2\xB0",
                  release, name, entry.speed / unit, entry.board, entry.heading);
    return line;
}

void ThrowReadout::onBallHitBowlingPit(const std::string& id) {
    if (id.find("Pit") == std::string::npos) return;
    // The match flow may already have reset the ball (its track stays until the next launch).
    const Ball* thrown = Ball::lastThrown(engine());
    if (!thrown) return;
    m_shown = describe(thrown->track(), kmhShown(engine().settings()));
    if (label) label->text = m_shown;
    showThenFade(*this, canvasGroup, m_showing, showSeconds, fadeSeconds);
}

}  // namespace Alleycraft
