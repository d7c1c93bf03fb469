// The pin setter's sweep on the real lane with real pins and real Bullet: the table lifts the
// standing pins clear, the bar pushes every fallen pin off the deck, and the standing pins are set
// back down exactly where they stood.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/BaseGameManager.h"
#include "game/lane/Pin.h"
#include "game/lane/PinSetter.h"
#include "game/scenes/LaneAsset.h"
#include "game/scenes/LaneDimensions.h"
#include "game/scenes/PinAsset.h"

using namespace engine;
using namespace Alleycraft;
using D = LaneDimensions;

namespace {

// Lying on the deck or in a gutter beside it, short of the pit.
bool onTheDeck(const Pin& p) {
    const Vec3 at = p.transform().position();
    return at.y > -0.03f && at.z < D::DECK_END_Z && std::fabs(at.x) < D::GUTTER_OUTER_X;
}

// A pin lying with its crown at `crown` and its base towards the horizontal `towards`.
void layDown(Pin& pin, Vec3 crown, Vec3 towards) {
    const Vec3 axis = Vec3{towards.z, 0.0f, -towards.x};
    Quat q = Quat::angleAxis(90.0f, axis);
    if ((q * Vec3{0, -1, 0} - towards).length() > 0.1f) q = Quat::angleAxis(-90.0f, axis);
    pin.transform().setRotation(q);
    pin.transform().setPosition(crown);
}

// Deadwood as a throw leaves it: pins lying on the deck in front of, between and behind the
// standing ones, one of them in the right gutter beside the deck.
struct Deadwood {
    int pin;
    Vec3 crown, towards;
};
const Deadwood DEADWOOD[] = {
    {1, {0.0f, 0.07f, 18.29f}, {0, 0, -1}},  {2, {-0.152f, 0.07f, 18.554f}, {-1, 0, 0}},
    {5, {0.0f, 0.07f, 18.818f}, {0, 0, -1}}, {9, {0.152f, 0.07f, 19.08f}, {0, 0, -1}},
    {10, {0.65f, 0.02f, 19.0f}, {0, 0, -1}},
};

TEST(Sweep, LeavesNoFallenPinOnTheDeckAndTheStandingOnesOnTheirSpots) {
    HeadlessPlatform platform;
    Engine engine(platform);
    LaneAsset::build(engine);
    PinAsset::registerTemplates(engine);
    engine.instantiate("Pins1");
    engine.runFrame();
    std::vector<Pin*> standing, fallen;
    for (Pin* p : engine.findObjectsOfType<Pin>()) {
        const int number = std::stoi(p->gameObject().name().substr(3));
        bool lying = false;
        for (const Deadwood& d : DEADWOOD)
            if (d.pin == number) {
                layDown(*p, d.crown, d.towards);
                lying = true;
            }
        (lying ? fallen : standing).push_back(p);
    }
    engine.advance(1.0);
    for (const Pin* p : fallen) {
        ASSERT_TRUE(p->isDown()) << p->gameObject().name();
        ASSERT_TRUE(onTheDeck(*p)) << p->gameObject().name() << " should lie on the deck";
    }

    // As the match flow does it: hold the standing pins, then sweep 2 s later.
    BaseGameManager::setPins(true);
    std::vector<Vec3> spots;
    for (const Pin* p : standing) spots.push_back(p->transform().position());
    engine.advance(2.0);
    BaseGameManager::sweepPins();
    engine.advance(1.2);  // the bar is pushing; the standing pins are up out of its way
    for (size_t i = 0; i < standing.size(); ++i)
        EXPECT_NEAR(standing[i]->transform().position().y, spots[i].y + LaneAsset::SWEEP_LIFT, 0.01f);
    engine.advance(LaneAsset::SWEEP_SECONDS - 1.2 + 0.1);

    for (const Pin* p : fallen)
        EXPECT_FALSE(onTheDeck(*p)) << p->gameObject().name() << " still at z " << p->transform().position().z;
    for (size_t i = 0; i < standing.size(); ++i) {
        EXPECT_FALSE(standing[i]->isDown()) << standing[i]->gameObject().name();
        EXPECT_LT((standing[i]->transform().position() - spots[i]).length(), 1e-4f) << standing[i]->gameObject().name();
    }
}

}  // namespace
