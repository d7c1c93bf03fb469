#include "game/scenes/PlayerTemplates.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "game/lane/Ball.h"
#include "game/lane/Constraint.h"
#include "game/lane/MaxSpeed.h"
#include "game/lane/MinSpeed.h"
#include "game/players/AIPlayer.h"
#include "game/players/HumanPlayer.h"
#include "game/scenes/BallAsset.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/SoundAssets.h"

namespace Alleycraft {

namespace {

// A player's ball under `player`, waiting at `x` across the lane, with its limits and marker.
void addBall(engine::Engine& engine, engine::GameObject& player, float x) {
    engine::GameObject& ball = BallAsset::create(engine, &player, {x, LaneDimensions::BALL_RADIUS, 0.0f});
    Ball& b = *ball.getComponent<Ball>();
    b.forceMode = engine::ForceMode::VelocityChange;
    ball.addComponent<MaxSpeed>();
    ball.addComponent<MinSpeed>().minSpeed = PlayerTemplates::BALL_MIN_SPEED;
    // A dragged ball may go as far as a gutter's centre line, never beyond: the gutter snap puts a
    // ball exactly there, so the clamp never fights it.
    auto& clamp = ball.addComponent<Constraint>();
    clamp.constraintX = true;
    clamp.xAxis = {-LaneDimensions::GUTTER_CENTER_X, LaneDimensions::GUTTER_CENTER_X};
    // The aiming marker turns with the ball and lies on the lane ahead of it.
    engine::GameObject& marker = engine.createObject("AimMarker", &ball);
    marker.transform().setLocalPosition({0.0f, -LaneDimensions::BALL_RADIUS + 0.004f, 0.35f});
    b.pointerGO = &marker;
    SoundAssets::addRollingSound(ball);
}

// Easy leaves the pocket alone and sprays; hard waits on the pocket line and barely strays. On an
// oiled lane each bowls a style's release (the human's styles): easy a slow stroker from the middle
// whose release wanders (a degree of angle is a dozen boards at the pins), medium a tweener from a
// few boards inside, hard a cranker standing deep inside, where its hook has room, who repeats within
// a tenth of a degree (its steeper line forgives less). On alley 1's fresh 40 ft pattern they enter
// the pocket at about 3.4, 4.4 and 6.6 degrees.
constexpr PlayerTemplates::Difficulty DIFFICULTIES[PlayerTemplates::AI_DIFFICULTIES] = {
    {.startX = 0.0f,
     .xMax = 2.5f,
     .minPower = 600.0f,
     .maxPower = 1100.0f,
     .power = 0.01f,
     .aiWaitTime = 1.5f,
     .bowler = {.mph = 15.5f,
                .rpm = 250.0f,
                .rotation = 60.0f,
                .startBoard = 20.0f,
                .angleError = 0.9f,
                .speedError = 1.2f,
                .rotationError = 10.0f,
                .boardError = 1.5f}},
    {.startX = 0.05f,
     .xMax = 0.8f,
     .minPower = 750.0f,
     .maxPower = 1100.0f,
     .power = 0.01f,
     .aiWaitTime = 1.0f,
     .bowler = {.mph = 16.5f,
                .rpm = 375.0f,
                .rotation = 60.0f,
                .startBoard = 26.0f,
                .angleError = 0.35f,
                .speedError = 0.6f,
                .rotationError = 5.0f,
                .boardError = 0.7f}},
    {.startX = 0.10f,
     .xMax = 0.05f,
     .minPower = 900.0f,
     .maxPower = 1100.0f,
     .power = 0.01f,
     .aiWaitTime = 0.8f,
     .bowler = {.mph = 17.5f,
                .rpm = 450.0f,
                .rotation = 75.0f,
                .startBoard = 30.0f,
                .angleError = 0.07f,
                .speedError = 0.2f,
                .rotationError = 1.5f,
                .boardError = 0.3f}},
};

}  // namespace

const PlayerTemplates::Difficulty& PlayerTemplates::difficulty(int level) {
    return DIFFICULTIES[level < 0 ? 0 : level >= AI_DIFFICULTIES ? AI_DIFFICULTIES - 1 : level];
}

void PlayerTemplates::registerTemplates(engine::Engine& engine) {
    for (int number = 1; number <= 2; ++number) {
        const std::string name = "HumanPlayer" + std::to_string(number);
        engine.registerTemplate(name, [name, number](engine::Engine& e) {
            engine::GameObject& player = e.createObject(name);
            auto& human = player.addComponent<HumanPlayer>();
            human.playerIndex = number - 1;
            human.power = HUMAN_POWER;
            human.response = HUMAN_FLICK;
            addBall(e, player, 0.0f);
            return &player;
        });
    }
    for (int level = 0; level < AI_DIFFICULTIES; ++level) {
        const std::string name = "AIPlayer" + std::to_string(level);
        engine.registerTemplate(name, [name, level](engine::Engine& e) {
            const Difficulty& d = difficulty(level);
            engine::GameObject& player = e.createObject(name);
            auto& ai = player.addComponent<AIPlayer>();
            ai.playerIndex = 1;
            ai.xMax = d.xMax;
            ai.minPower = d.minPower;
            ai.maxPower = d.maxPower;
            ai.power = d.power;
            ai.aiWaitTime = d.aiWaitTime;
            ai.bowler = d.bowler;
            addBall(e, player, d.startX);
            return &player;
        });
    }
}

}  // namespace Alleycraft
