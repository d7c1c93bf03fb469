#include "game/scenes/PlayHud.h"

#include <string>

#include "engine/base/Platform.h"
#include "engine/core/Engine.h"
#include "engine/platform/AdService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/CanvasLayout.h"
#include "game/scoring/BannerStyle.h"
#include "game/scoring/LaneFade.h"
#include "game/scoring/TitleCard.h"
#include "game/scoring/TurnIndicator.h"
#include "game/ui/FirstThrowTip.h"
#include "game/ui/Palette.h"
#include "game/ui/PassCard.h"
#include "game/ui/StorageNotice.h"
#include "game/ui/ThrowHint.h"
#include "game/ui/ThrowReadout.h"
#include "game/ui/TouchButton2.h"

namespace Alleycraft {

namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlign;

// Over the lane, under the score sheet (10): the sheet and the banners stay readable through the veil.
constexpr int SORTING_ORDER = 5;
// The hand-over card: over the sheet and the results, under the pause panel (20).
constexpr int PASS_SORTING_ORDER = 15;
// The storage notice: over every screen and the banner advertisement's strip (900), under a
// full-screen advertisement (1000).
constexpr int NOTICE_SORTING_ORDER = 950;
// The match flow changes the rack 2.5 s after its fade-out: darken only for the last moment of it.
constexpr float DARKEN_DELAY = 1.6f;

// The title card's band ends at 0.56 of the screen's height (its plate at 543 canvas units).
constexpr float HINT_BOTTOM = 565.0f;

constexpr float GLOW_WIDTH = 26.0f;  // canvas units of the ring round a celebrating banner
// The throw readout's lower edge, canvas units above the bottom (the banner's ring comes down to about
// 190 at its bounce).
constexpr float READOUT_BOTTOM = 40.0f;

constexpr Color PLATE{0.04f, 0.05f, 0.10f, 0.62f};
using palette::WHITE;
constexpr Color SOFT{0.85f, 0.88f, 0.95f, 1.0f};
constexpr Color AMBER{1.0f, 0.80f, 0.30f, 1.0f};

RectTransform& place(GameObject& o, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = anchor;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
}

Text& text(GameObject& o, float size, Color color, TextAlign align) {
    auto& t = o.addComponent<Text>("", size, align);
    t.color = color;
    return t;
}

// A centred line of text `name` filling `parent`, `inset` canvas units in from its sides.
Text& lineIn(GameObject& parent, const char* name, float inset, float size, Color color) {
    GameObject& label = parent.createChild(name);
    auto& rect = label.addComponent<RectTransform>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {-2.0f * inset, 0.0f};
    return text(label, size, color, TextAlign::MiddleCenter);
}

}  // namespace

ThrowReadout& addThrowReadout(GameObject& root) {
    GameObject& box = root.createChild("ThrowReadout");
    // In the bottom right corner: below the lowest point of the title banner's bounce as it comes in
    // (its plate, burst and ring included), so a ball's result and its figures never cover each other.
    place(box, {1.0f, 0.0f}, {-30.0f, READOUT_BOTTOM}, {1040.0f, 76.0f});
    box.addComponent<engine::ui::Image>(PLATE);
    box.addComponent<engine::ui::CanvasGroup>().alpha = 0.0f;
    Text& line = lineIn(box, "ReadoutText", 12.0f, 38.0f, WHITE);
    ThrowReadout& readout = box.addComponent<ThrowReadout>();
    readout.label = &line;
    return readout;
}

ThrowHint& addThrowHint(GameObject& canvasRoot) {
    // In the middle of the screen with the title banner it keeps clear of.
    GameObject& hint = layout::frame(canvasRoot, "HintFrame").createChild("ThrowHint");
    // Above the ball and clear over the "Frame N throw M" card (the lower middle band), under the sheet.
    place(hint, {0.5f, 0.0f}, {0.0f, HINT_BOTTOM}, {1320.0f, 110.0f});
    hint.addComponent<engine::ui::Image>(PLATE);
    hint.addComponent<engine::ui::CanvasGroup>().alpha = 0.0f;
    Text& hintText = lineIn(hint, "HintText", 0.0f, 60.0f, AMBER);
    ThrowHint& out = hint.addComponent<ThrowHint>();
    out.label = &hintText;
    return out;
}

ThrowHint& buildPracticeHint(engine::Engine& engine) {
    GameObject& root = layout::screenCanvas(engine, "HintCanvas", SORTING_ORDER).gameObject();
    // How to bowl, under the title and Main Menu until the first throw: well above the refused
    // flick's hint and the waiting ball.
    GameObject& tip = layout::frame(root, "TipFrame").createChild("FirstThrowTip");
    place(tip, {0.5f, 1.0f}, {0.0f, -190.0f}, {1240.0f, 130.0f});
    tip.addComponent<engine::ui::Image>(PLATE);
    tip.addComponent<engine::ui::CanvasGroup>();
    lineIn(tip, "FirstThrowTipText", 20.0f, 40.0f, WHITE).text = FirstThrowTip::TEXT;
    tip.addComponent<FirstThrowTip>();
    return addThrowHint(root);
}

StorageNotice& addStorageNotice(engine::Engine& engine) {
    if (StorageNotice* kept = engine.findObjectOfType<StorageNotice>()) return *kept;
    GameObject& root = layout::screenCanvas(engine, "NoticeCanvas", NOTICE_SORTING_ORDER).gameObject();
    // Across the top of the screen, over the banner advertisement's band: clear of the sheet, the
    // results and the menus' buttons, which all stay under that band.
    GameObject& plate = root.createChild("StorageNotice");
    layout::stretched(plate, {0.0f, 1.0f - engine::BANNER_BAND}, {1.0f, 1.0f});
    plate.addComponent<engine::ui::Image>(palette::BANNER_NAVY);
    Text& words = lineIn(plate, "StorageNoticeText", 20.0f, 54.0f, AMBER);
    StorageNotice& notice = root.addComponent<StorageNotice>();
    notice.canvasGroup = &root.addComponent<engine::ui::CanvasGroup>();
    notice.label = &words;
    notice.canvasGroup->alpha = 0.0f;
    return notice;
}

PassCard& buildPassCard(engine::Engine& engine) {
    GameObject& root = layout::screenCanvas(engine, "PassCanvas", PASS_SORTING_ORDER).gameObject();
    // The whole card is the button: a tap anywhere on it (inside the safe area) hands the turn over.
    // It hides the whole screen, edge to edge.
    GameObject& card = root.createChild("PassReady");
    card.addComponent<RectTransform>();
    TouchButton2::place(card, {0.5f, 0.5f}, {1.0f, 1.0f});
    card.addComponent<TouchButton2>().spanCanvas = true;
    layout::veil(card.createChild("PassVeil"), Color{0.02f, 0.03f, 0.07f, 0.86f});
    GameObject& titleArea = card.createChild("PassTitle");
    place(titleArea, {0.5f, 0.5f}, {0.0f, 90.0f}, {1500.0f, 160.0f});
    Text& title = text(titleArea, 110.0f, WHITE, TextAlign::MiddleCenter);
    GameObject& note = card.createChild("PassNote");
    place(note, {0.5f, 0.5f}, {0.0f, -70.0f}, {1500.0f, 90.0f});
    text(note, 56.0f, AMBER, TextAlign::MiddleCenter).text = "Pass the device, then tap to bowl";
    PassCard& pass = root.addComponent<PassCard>();
    pass.card = &card;
    pass.title = &title;
    return pass;
}

PlayHud buildPlayHud(engine::Engine& engine, TitleCard* card) {
    PlayHud out;
    auto& canvas = layout::screenCanvas(engine, "PlayCanvas", SORTING_ORDER);
    GameObject& root = canvas.gameObject();

    // The veil first, so that the turn and the hint would show over it.
    GameObject& veil = root.createChild("LaneFade");
    layout::veil(veil, Color{0.0f, 0.0f, 0.0f, 1.0f});
    veil.addComponent<engine::ui::CanvasGroup>().alpha = 0.0f;
    out.fade = &veil.addComponent<LaneFade>();
    out.fade->darkenDelay = DARKEN_DELAY;

    GameObject& turn = root.createChild("TurnIndicator");
    // Under the banner advertisement's band at the top of the screen.
    // Wide enough for two names and three-digit totals; the last line says how to see every frame.
    auto& turnRect = place(turn, layout::UNDER_THE_BAND, {40.0f, -40.0f}, {760.0f, 190.0f});
    turnRect.pivot = {0.0f, 1.0f};
    turn.addComponent<engine::ui::Image>(PLATE);
    turn.addComponent<engine::ui::CanvasGroup>().alpha = 0.0f;
    GameObject& name = turn.createChild("TurnLabel");
    place(name, {0.0f, 1.0f}, {28.0f, -10.0f}, {720.0f, 80.0f});
    Text& nameText = text(name, 64.0f, WHITE, TextAlign::MiddleLeft);
    GameObject& totals = turn.createChild("ScoreLine");
    place(totals, {0.0f, 1.0f}, {28.0f, -88.0f}, {720.0f, 52.0f});
    Text& totalsText = text(totals, 40.0f, SOFT, TextAlign::MiddleLeft);
    GameObject& more = turn.createChild("SheetHint");
    place(more, {0.0f, 1.0f}, {28.0f, -142.0f}, {720.0f, 40.0f});
    // A phone has no Tab key to tell of (it has no keys panel either).
    text(more, 30.0f, SOFT, TextAlign::MiddleLeft).text =
        engine.platform().isMobile() ? "Tap here: every frame" : "Tap here or press Tab: every frame";
    out.turn = &turn.addComponent<TurnIndicator>();
    out.turn->turnLabel = &nameText;
    out.turn->scoreLine = &totalsText;

    out.hint = &addThrowHint(root);
    addThrowReadout(root);

    // The title banner (the score sheet's) celebrates strikes and spares: a ring round its plate.
    if (card) {
        GameObject& banner = card->gameObject();
        GameObject& ring = banner.createChild("BannerGlow");
        auto& ringRect = ring.addComponent<RectTransform>();
        ringRect.anchorMin = {0.0f, 0.0f};
        ringRect.anchorMax = {1.0f, 1.0f};
        ringRect.sizeDelta = {2.0f * GLOW_WIDTH, 2.0f * GLOW_WIDTH};
        auto& ringImage = ring.addComponent<engine::ui::Image>(Color{0.0f, 0.0f, 0.0f, 0.0f});
        ringImage.outlineWidth = GLOW_WIDTH;
        auto& ringGroup = ring.addComponent<engine::ui::CanvasGroup>();
        ringGroup.alpha = 0.0f;
        out.banner = &banner.addComponent<BannerStyle>();
        out.banner->plate = banner.getComponent<engine::ui::Image>();
        out.banner->label = card->label;
        out.banner->rect = banner.getComponent<RectTransform>();
        out.banner->glow = &ringGroup;
    }
    return out;
}

}  // namespace Alleycraft
