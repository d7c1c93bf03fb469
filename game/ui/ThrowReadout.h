#pragma once
// After every ball, a small line like a broadcast's: the speed at release and at the pins, and the
// board and angle the ball entered the pins at ("17.1 mph · 15.0 at the pins · board 17.5 · 5.2°").
// It appears when the ball reaches the pit, stays a few seconds and fades. Speeds in mph or km/h:
// the stored setting "SpeedUnit" (1 mph, 2 km/h) decides, else the system's locale (mph where the
// roads use it: the United States, the United Kingdom, Liberia, Myanmar).

#include <string>
#include <vector>

#include "game/core/HubComponent.h"
#include "game/lane/Ball.h"

namespace engine {
class Settings;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace Alleycraft {

class ThrowReadout : public HubComponent {
public:
    static constexpr const char* UNIT_KEY = "SpeedUnit";
    float showSeconds = 4.0f;
    float fadeSeconds = 0.6f;
    engine::ui::CanvasGroup* canvasGroup = nullptr;  // the own object's group when left null
    engine::ui::Text* label = nullptr;

    ThrowReadout();
    void onCreate() override;
    void onBallHitBowlingPit(const std::string& id);
    /// The last ball's line gives way to the results panel instead of running across it.
    void onGameOver(bool victory);

    /// The line for a throw's track; empty for a track that never left the foul line.
    static std::string describe(const std::vector<BallTrackPoint>& track, bool kmh);
    /// Whether speeds are shown in km/h: the setting, else the locale named (as in LANG).
    static bool kmhFor(int storedUnit, const char* locale);
    /// Whether speeds are shown in km/h now: the stored setting, else this process's locale.
    static bool kmhShown(const engine::Settings& settings);
    /// Options' Change: stores the other unit than the one shown now (the locale's choice included).
    static void toggleUnit(engine::Settings& settings);
    const std::string& shown() const { return m_shown; }

private:
    std::string m_shown;
    int m_showing = 0;
};

}  // namespace Alleycraft
