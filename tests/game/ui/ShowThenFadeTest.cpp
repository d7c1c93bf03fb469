// A notice shown with showThenFade: at once fully visible, faded after its time, and a new showing
// during the wait restarts it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/CanvasGroup.h"
#include "game/ui/ShowThenFade.h"

namespace {

struct Notice : engine::Component {
    engine::ui::CanvasGroup* group = nullptr;
    int shows = 0;
    void show() { Alleycraft::showThenFade(*this, group, shows, 1.0f, 0.25f); }
};

struct ShowThenFade : ::testing::Test {
    engine::HeadlessPlatform platform;
    engine::Engine e{platform};
    engine::GameObject& o = e.createObject("Notice");
    Notice& notice = o.addComponent<Notice>();
    ShowThenFade() {
        notice.group = &o.addComponent<engine::ui::CanvasGroup>();
        notice.group->alpha = 0.0f;
    }
};

TEST_F(ShowThenFade, ShowsAtOnceFadesAfterItsTimeAndRestartsWhenShownAgain) {
    struct Step {
        const char* what;
        double wait;  // game seconds before the look
        bool showAgain;
        float alpha;
    };
    const Step steps[] = {
        {"shown at once", 0.0, false, 1.0f},
        {"still shown within its time", 0.7, true, 1.0f},  // shown again at 0.7 s
        {"the first showing's fade does not run", 0.6, false, 1.0f},
        {"faded out after the latest showing's time and fade", 1.0, false, 0.0f},
    };
    notice.show();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        e.advance(s.wait);
        EXPECT_FLOAT_EQ(notice.group->alpha, s.alpha);
        if (s.showAgain) notice.show();
    }
    EXPECT_EQ(notice.shows, 2);
}

TEST_F(ShowThenFade, FadingOutNowEndsAShowingWithinItsTimeAndNothingBringsItBack) {
    notice.show();
    e.advance(0.3);
    Alleycraft::fadeOutNow(notice, notice.group, notice.shows, 0.25f);
    e.advance(0.4);
    EXPECT_FLOAT_EQ(notice.group->alpha, 0.0f);  // gone long before the showing's own second
    e.advance(2.0);
    EXPECT_FLOAT_EQ(notice.group->alpha, 0.0f);
}

}  // namespace
