#include "game/ui/AdLink.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Subsystem.h"

namespace Alleycraft {

namespace {

constexpr std::string_view ALLEY = "alley:";

// The menu's next start opens on Choose Alley: kept for this run only, across the scene load.
struct AlleyChoiceRequest : engine::Subsystem {
    bool pending = false;
};

AlleyChoiceRequest& request(engine::Engine& engine) {
    if (auto* r = engine.subsystem<AlleyChoiceRequest>()) return *r;
    return engine.addSubsystem<AlleyChoiceRequest>();
}

}  // namespace

std::string AdLink::toAlley(int alley) { return std::string(ALLEY) + std::to_string(alley); }

bool AdLink::follow(engine::Engine& engine, const std::string& link) {
    int alley = 0;
    const std::string_view rest = std::string_view(link).substr(link.starts_with(ALLEY) ? ALLEY.size() : link.size());
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), alley);
    if (!link.starts_with(ALLEY) || ec != std::errc() || end != rest.data() + rest.size() || alley < 1) {
        engine::Log::warning("ADS: the advertisement's link \"" + link + "\" leads nowhere");
        return false;
    }
    engine::Settings& settings = engine.settings();
    settings.setInt("Alley", alley - 1);
    settings.setInt("LOADINGNumber", 1);  // straight to the menu's content
    request(engine).pending = true;
    // From a paused match too: the menu runs.
    engine.setTimeScale(1.0f);
    engine.loadScene("mainMenu");
    return true;
}

bool AdLink::takeAlleyChoice(engine::Engine& engine) {
    auto* r = engine.subsystem<AlleyChoiceRequest>();
    return r && std::exchange(r->pending, false);
}

}  // namespace Alleycraft
