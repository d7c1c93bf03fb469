#include "game/scenes/LaneVisuals.h"

#include <cmath>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "engine/base/Concurrency.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/camera/RotateDevice.h"
#include "game/camera/SetFramerate.h"
#include "game/camera/TakeScreenshot.h"
#include "game/scenes/AlleyDresser.h"
#include "game/scenes/LaneTextures.h"
#include "game/scenes/PlayHud.h"

namespace Alleycraft {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
namespace meshes = engine::meshes;

namespace {

const AlleyLook LOOKS[] = {
    {
        .name = "Maple Classic",
        .maple = {0.86f, 0.68f, 0.45f, 1},
        .pine = {0.80f, 0.57f, 0.34f, 1},
        .wall = {0.78f, 0.70f, 0.56f, 1},
        .wallTrim = {0.50f, 0.08f, 0.10f, 1},
        .ceiling = {0.16f, 0.13f, 0.12f, 1},
        .carpet = {0.42f, 0.06f, 0.10f, 1},
        .carpetFleck1 = {0.95f, 0.75f, 0.20f, 1},
        .carpetFleck2 = {0.20f, 0.35f, 0.70f, 1},
        .maskingBase = {0.10f, 0.14f, 0.36f, 1},
        .maskingAccent = {0.98f, 0.80f, 0.25f, 1},
        .maskingTrim = {0.85f, 0.12f, 0.14f, 1},
        .maskingPattern = 0,
        .maskingGlow = 0.95f,
        .capping = {0.08f, 0.08f, 0.09f, 1},
        .gutter = {0.52f, 0.52f, 0.55f, 1},
        .kickback = {0.30f, 0.10f, 0.10f, 1},
        .ambientSky = {0.55f, 0.52f, 0.48f, 1},
        .ambientGround = {0.22f, 0.18f, 0.15f, 1},
        .fog = {0.10f, 0.08f, 0.07f, 1},
        .keyLight = {1.0f, 0.93f, 0.82f, 1},
        .keyIntensity = 0.85f,
        .deckLight = {1.0f, 0.92f, 0.80f, 1},
        .deckIntensity = 1.6f,
        .lamp = {1.0f, 0.95f, 0.85f, 1},
    },
    {
        .name = "Neon Night",
        .maple = {0.80f, 0.64f, 0.44f, 1},
        .pine = {0.72f, 0.50f, 0.32f, 1},
        .wall = {0.12f, 0.10f, 0.22f, 1},
        .wallTrim = {0.90f, 0.15f, 0.75f, 1},
        .ceiling = {0.05f, 0.04f, 0.09f, 1},
        .carpet = {0.05f, 0.05f, 0.08f, 1},
        .carpetFleck1 = {0.10f, 0.90f, 0.95f, 1},
        .carpetFleck2 = {0.95f, 0.20f, 0.80f, 1},
        .maskingBase = {0.04f, 0.03f, 0.08f, 1},
        .maskingAccent = {0.95f, 0.20f, 0.85f, 1},
        .maskingTrim = {0.15f, 0.90f, 1.0f, 1},
        .maskingPattern = 1,
        .maskingGlow = 1.15f,
        .capping = {0.10f, 0.10f, 0.16f, 1},
        .gutter = {0.36f, 0.36f, 0.46f, 1},
        .kickback = {0.14f, 0.05f, 0.26f, 1},
        .ambientSky = {0.40f, 0.36f, 0.55f, 1},
        .ambientGround = {0.13f, 0.10f, 0.17f, 1},
        .fog = {0.06f, 0.04f, 0.10f, 1},
        .keyLight = {1.0f, 0.93f, 0.86f, 1},
        .keyIntensity = 0.8f,
        .deckLight = {0.85f, 0.88f, 1.0f, 1},
        .deckIntensity = 1.8f,
        .lamp = {0.55f, 0.85f, 1.0f, 1},
    },
    {
        .name = "Retro Teal",
        .maple = {0.88f, 0.71f, 0.48f, 1},
        .pine = {0.82f, 0.60f, 0.37f, 1},
        .wall = {0.18f, 0.48f, 0.48f, 1},
        .wallTrim = {0.95f, 0.50f, 0.15f, 1},
        .ceiling = {0.90f, 0.86f, 0.76f, 1},
        .carpet = {0.10f, 0.35f, 0.36f, 1},
        .carpetFleck1 = {0.98f, 0.60f, 0.20f, 1},
        .carpetFleck2 = {0.96f, 0.92f, 0.80f, 1},
        .maskingBase = {0.95f, 0.90f, 0.78f, 1},
        .maskingAccent = {0.95f, 0.50f, 0.15f, 1},
        .maskingTrim = {0.12f, 0.55f, 0.55f, 1},
        .maskingPattern = 2,
        .maskingGlow = 0.9f,
        .capping = {0.85f, 0.45f, 0.12f, 1},
        .gutter = {0.56f, 0.56f, 0.56f, 1},
        .kickback = {0.12f, 0.40f, 0.40f, 1},
        .ambientSky = {0.58f, 0.58f, 0.55f, 1},
        .ambientGround = {0.22f, 0.20f, 0.17f, 1},
        .fog = {0.16f, 0.22f, 0.22f, 1},
        .keyLight = {1.0f, 0.96f, 0.88f, 1},
        .keyIntensity = 0.85f,
        .deckLight = {1.0f, 0.95f, 0.85f, 1},
        .deckIntensity = 1.6f,
        .lamp = {1.0f, 0.97f, 0.90f, 1},
    },
};
constexpr int LOOK_COUNT = static_cast<int>(sizeof LOOKS / sizeof LOOKS[0]);

const Color BALL_COLORS[] = {
    {0.10f, 0.32f, 0.95f, 1}, {0.85f, 0.10f, 0.12f, 1}, {0.10f, 0.65f, 0.30f, 1}, {0.55f, 0.15f, 0.75f, 1}};

constexpr float ROOM_HEIGHT = 3.3f;
constexpr float MASKING_BOTTOM = 0.62f, MASKING_TOP = 1.42f;
constexpr float MASKING_SETBACK = 0.74f;  // in front of the head pin, just before the kickbacks

std::shared_ptr<Material> material(Color c, float specular = 0.1f, float gloss = 0.3f) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->specular = specular;
    m->glossiness = gloss;
    return m;
}

std::shared_ptr<Material> textured(std::shared_ptr<const engine::Texture> t, Vec2 uvScale, float specular = 0.1f,
                                   float gloss = 0.3f) {
    auto m = material({1, 1, 1, 1}, specular, gloss);
    m->texture = std::move(t);
    m->uvScale = uvScale;
    return m;
}

GameObject& visual(GameObject& parent, std::string name, Mesh mesh, std::shared_ptr<Material> mat, bool shadows = true,
                   Vec3 position = {}, Quat rotation = {}) {
    GameObject& o = parent.createChild(std::move(name));
    o.transform().setLocalPosition(position);
    o.transform().setLocalRotation(rotation);
    auto& r = o.addComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(mesh)), std::move(mat));
    r.castShadows = shadows;
    return o;
}

// A box from `lo` to `hi`, appended to `m`.
void addBox(Mesh& m, Vec3 lo, Vec3 hi) { m.append(meshes::box(hi - lo), (lo + hi) * 0.5f); }

// One look's pictures, made once per run; each is painted when first drawn (see alleyTextures).
struct LookTextures {
    std::shared_ptr<const engine::Texture> maple, pine, masking, carpet;
};

const LookTextures& texturesFor(const AlleyLook& look) {
    static std::map<const AlleyLook*, LookTextures> cache;
    auto it = cache.find(&look);
    if (it != cache.end()) return it->second;
    LookTextures t{laneBoardsTexture(look.maple, 7u), laneBoardsTexture(look.pine, 19u),
                   maskingTexture(look.maskingBase, look.maskingAccent, look.maskingTrim, look.maskingPattern),
                   carpetTexture(look.carpet, look.carpetFleck1, look.carpetFleck2)};
    return cache.emplace(&look, std::move(t)).first->second;
}

}  // namespace

std::vector<std::shared_ptr<const engine::Texture>> alleyTextures(int alley) {
    const LookTextures& t = texturesFor(alleyLook(alley));
    std::vector<std::shared_ptr<const engine::Texture>> all{
        t.maple, t.pine, t.masking, t.carpet, pinStripesTexture(), ballTexture()};
    // Painting takes a while: those still to be painted are painted side by side on worker threads
    // (each is a pure function of the look).
    std::vector<std::future<void>> painting;
    for (const auto& texture : all)
        if (!texture->painted()) painting.push_back(engine::runBeside([texture] { texture->rgba(); }));
    for (auto& p : painting) p.wait();
    return all;
}

namespace {

// The boards of one lane from z0 to z1 (pine in the middle, maple at both ends, as real lanes are).
void addLaneSurface(GameObject& root, const AlleyLook& look, const LaneLayout& lane, float x, const std::string& tag) {
    const float width = 2.0f * lane.laneHalfWidth;
    const float splits[] = {lane.foulLineZ, lane.foulLineZ + 4.57f, lane.foulLineZ + 11.0f,
                            lane.headPinZ - MASKING_SETBACK, lane.deckEndZ};
    for (int i = 0; i < 4; ++i) {
        const float z0 = splits[i], z1 = splits[i + 1];
        const bool maple = i == 0 || i == 3;
        auto mat = textured(maple ? texturesFor(look).maple : texturesFor(look).pine,
                            {1.0f / width, 1.0f / BOARD_REPEAT_LENGTH}, 0.55f, 0.78f);
        mat->uvOffset = {0.0f, z0 / BOARD_REPEAT_LENGTH};
        // Split along the lane so that each piece picks the lamps nearest to it.
        // Cells of half a metre: the lamps light the vertices.
        const int cells = static_cast<int>(std::ceil((z1 - z0) / 0.5f));
        visual(root, tag + "Boards" + std::to_string(i), meshes::plane(width, z1 - z0, 2, cells), mat, false,
               {x, 0.0f, (z0 + z1) * 0.5f});
    }
}

void buildLanes(GameObject& root, const AlleyLook& look, const LaneLayout& lane) {
    const float xs[3] = {-lane.laneSpacing, 0.0f, lane.laneSpacing};
    Mesh gutters, capping, kickbacks, spots;
    const float cappingX = lane.laneHalfWidth + lane.gutterWidth + lane.cappingWidth * 0.5f;
    const float deckFront = lane.headPinZ - MASKING_SETBACK;
    const float pitBack = lane.deckEndZ + lane.pitLength;
    for (int i = 0; i < 3; ++i) {
        const float x = xs[i];
        addLaneSurface(root, look, lane, x, i == 1 ? "Lane" : "NeighbourLane" + std::to_string(i));
        for (float side : {-1.0f, 1.0f}) {
            gutters.append(gutterChannel(lane, lane.foulLineZ, lane.deckEndZ), {x + side * lane.gutterCentre(), 0, 0});
            addBox(capping, {x + side * cappingX - lane.cappingWidth * 0.5f, -0.07f, lane.foulLineZ},
                   {x + side * cappingX + lane.cappingWidth * 0.5f, lane.cappingHeight, deckFront});
            const float kx = x + side * lane.kickbackX;
            addBox(kickbacks, {kx - 0.02f, -lane.pitDepth, lane.kickbackStartZ}, {kx + 0.02f, 0.8f, pitBack});
        }
        spots.append(pinSpots(lane), {x, 0, 0});
    }
    visual(root, "Gutters", std::move(gutters), material(look.gutter, 0.45f, 0.6f), false);
    visual(root, "Capping", std::move(capping), material(look.capping, 0.5f, 0.7f), false);
    visual(root, "Kickbacks", std::move(kickbacks), material(look.kickback, 0.15f, 0.3f), false);
    visual(root, "PinSpots", std::move(spots), material({0.35f, 0.22f, 0.12f, 1}, 0.3f, 0.6f), false);

    Mesh marks;
    for (float x : xs) marks.append(laneMarkings(lane), {x, 0, 0});
    visual(root, "LaneMarkings", std::move(marks), material({0.10f, 0.06f, 0.05f, 1}, 0.4f, 0.7f), false);

    // The pit behind the decks and its dark cushion.
    const float span = 1.5f * lane.laneSpacing;
    Mesh pit;
    addBox(pit, {-span, -lane.pitDepth - 0.05f, lane.deckEndZ}, {span, -lane.pitDepth, pitBack});
    addBox(pit, {-span, -lane.pitDepth, pitBack}, {span, MASKING_TOP, pitBack + 0.1f});
    visual(root, "Pit", std::move(pit), material({0.03f, 0.03f, 0.035f, 1}, 0.0f), false);

    // Neighbours' pins stand for the lanes beside ours.
    Mesh standing;
    float pinSpotsXZ[10][2];
    pinSpotPositions(lane.headPinZ, pinSpotsXZ);
    for (float x : {xs[0], xs[2]})
        for (const auto& s : pinSpotsXZ) standing.append(*pinMesh(), {x + s[0], 0, s[1]});
    auto pinMat = textured(pinStripesTexture(), {1.0f, 1.0f / lane.pinHeight}, 0.6f, 0.8f);
    visual(root, "NeighbourPins", std::move(standing), pinMat, true);
}

void buildMasking(GameObject& root, const AlleyLook& look, const LaneLayout& lane) {
    const float z = lane.headPinZ - MASKING_SETBACK;
    const float h = MASKING_TOP - MASKING_BOTTOM;
    Mesh panels, housing;
    for (int i = -1; i <= 1; ++i) {
        const float x = static_cast<float>(i) * lane.laneSpacing;
        panels.append(meshes::box({lane.laneSpacing - 0.02f, h, 0.05f}), {x, MASKING_BOTTOM + h * 0.5f, z});
        addBox(housing, {x - lane.laneSpacing * 0.5f, MASKING_BOTTOM, z + 0.03f},
               {x + lane.laneSpacing * 0.5f, ROOM_HEIGHT, lane.deckEndZ + lane.pitLength});
    }
    auto art = textured(texturesFor(look).masking, {1.0f / (lane.laneSpacing - 0.02f), 1.0f / h});
    art->unlit = true;
    art->color = {look.maskingGlow, look.maskingGlow, look.maskingGlow, 1};
    visual(root, "MaskingUnit", std::move(panels), art, false);
    visual(root, "SetterHousing", std::move(housing), material({0.12f, 0.12f, 0.13f, 1}, 0.2f), false);
}

void buildRoom(GameObject& root, const AlleyLook& look, const LaneLayout& lane) {
    const float half = 1.5f * lane.laneSpacing + 0.7f;
    const float back = lane.foulLineZ - lane.approachLength - 6.0f;
    const float front = lane.headPinZ - MASKING_SETBACK;
    const float approachStart = lane.foulLineZ - lane.approachLength;

    // The approach: one wide maple floor in front of the three foul lines.
    auto approach = textured(texturesFor(look).maple, {1.0f / (2.0f * lane.laneHalfWidth), 1.0f / BOARD_REPEAT_LENGTH},
                             0.35f, 0.6f);
    visual(root, "Approach", meshes::plane(3.0f * lane.laneSpacing, lane.approachLength, 6, 6), approach, false,
           {0, -0.001f, lane.foulLineZ - lane.approachLength * 0.5f});

    // Carpet behind the approach and along the side walls.
    auto carpet = textured(texturesFor(look).carpet, {0.8f, 0.8f}, 0.0f);
    Mesh floor;
    floor.append(meshes::plane(2.0f * half, approachStart - back, 4, 4), {0, -0.002f, (back + approachStart) * 0.5f});
    const float sideWidth = half - 1.5f * lane.laneSpacing;
    for (float side : {-1.0f, 1.0f})
        floor.append(meshes::plane(sideWidth, front - approachStart, 1, 12),
                     {side * (half - sideWidth * 0.5f), 0.0f, (approachStart + front) * 0.5f});
    visual(root, "Carpet", std::move(floor), carpet, false);

    // Walls, a trim band, the wall above the masking units, the ceiling.
    Mesh walls, trim;
    for (float side : {-1.0f, 1.0f}) {
        addBox(walls, {side * half - 0.05f, 0.0f, back}, {side * half + 0.05f, ROOM_HEIGHT, lane.deckEndZ + 1.0f});
        addBox(trim, {side * (half - 0.06f) - 0.01f, 0.9f, back}, {side * (half - 0.06f) + 0.01f, 1.05f, front});
    }
    addBox(walls, {-half, 0.0f, back - 0.1f}, {half, ROOM_HEIGHT, back});
    addBox(trim, {-half, MASKING_TOP, front - 0.04f}, {half, MASKING_TOP + 0.06f, front});
    visual(root, "Walls", std::move(walls), material(look.wall, 0.0f), false);
    visual(root, "WallTrim", std::move(trim), material(look.wallTrim, 0.3f, 0.5f), false);
    // The wall above the masking units, darker, so that the lit panels stand out.
    const Color deep{look.wallTrim.r * 0.45f, look.wallTrim.g * 0.45f, look.wallTrim.b * 0.45f, 1};
    visual(root, "FrontWall", meshes::box({2.0f * half, ROOM_HEIGHT - MASKING_TOP - 0.06f, 0.02f}),
           material(deep, 0.0f), false, {0, (ROOM_HEIGHT + MASKING_TOP + 0.06f) * 0.5f, front - 0.01f});
    visual(root, "Ceiling", meshes::box({2.0f * half, 0.05f, front - back}), material(look.ceiling, 0.0f), false,
           {0, ROOM_HEIGHT + 0.025f, (back + front) * 0.5f});

    // Ceiling lamps in rows over each lane.
    Mesh lamps;
    for (int i = -1; i <= 1; ++i)
        for (float z = back + 2.0f; z < front - 1.0f; z += 3.2f)
            addBox(lamps, {static_cast<float>(i) * lane.laneSpacing - 0.15f, ROOM_HEIGHT - 0.03f, z},
                   {static_cast<float>(i) * lane.laneSpacing + 0.15f, ROOM_HEIGHT, z + 1.4f});
    auto lampMat = material(look.lamp);
    lampMat->unlit = true;
    visual(root, "CeilingLamps", std::move(lamps), lampMat, false);

    // A ball return between our lane and the right-hand one, with a few house balls on its rack.
    const float rx = lane.laneSpacing * 0.5f;
    Mesh hood;
    addBox(hood, {rx - 0.2f, 0.0f, approachStart + 1.2f}, {rx + 0.2f, 0.42f, approachStart + 1.9f});
    addBox(hood, {rx - 0.12f, 0.28f, approachStart + 0.2f}, {rx + 0.12f, 0.32f, approachStart + 1.2f});
    // Nothing on the approach casts shadows: the shadow map is spent on the lane and the pins.
    visual(root, "ReturnHood", std::move(hood), material(look.wallTrim, 0.4f, 0.6f), false);
    for (int i = 0; i < 3; ++i) {
        GameObject& o = root.createChild("ReturnRackSphere" + std::to_string(i));
        o.transform().setLocalPosition(
            {rx, 0.32f + lane.ballRadius, approachStart + 0.35f + 0.23f * static_cast<float>(i)});
        auto mat = textured(ballTexture(), {1, 1}, 0.8f, 0.85f);
        mat->color = BALL_COLORS[(i + 2) % 4];
        o.addComponent<MeshRenderer>(ballMesh(), mat).castShadows = false;
    }
}

void buildLights(GameObject& root, const AlleyLook& look, const LaneLayout& lane) {
    GameObject& key = root.createChild("KeyLight");
    auto& sun = key.addComponent<engine::Light>();
    sun.color = look.keyLight;
    sun.intensity = look.keyIntensity;
    sun.shadows = true;
    key.transform().setLocalRotation(Quat::euler(58.0f, -12.0f, 0.0f));

    for (int i = -1; i <= 1; ++i) {
        GameObject& deck = root.createChild("DeckLamp" + std::to_string(i + 1));
        auto& l = deck.addComponent<engine::Light>();
        l.type = engine::LightType::Spot;
        l.color = look.deckLight;
        l.intensity = look.deckIntensity;
        l.range = 3.2f;
        l.spotAngle = 110.0f;
        deck.transform().setLocalPosition(
            {static_cast<float>(i) * lane.laneSpacing, MASKING_BOTTOM + 0.1f, lane.headPinZ - MASKING_SETBACK - 0.1f});
        deck.transform().setLocalRotation(Quat::lookRotation({0.0f, -0.45f, 1.0f}));
    }
    const float lampZ[] = {lane.foulLineZ - 1.0f, lane.foulLineZ + 6.0f, lane.foulLineZ + 12.5f};
    for (int i = 0; i < 3; ++i) {
        GameObject& o = root.createChild("LaneLamp" + std::to_string(i + 1));
        auto& l = o.addComponent<engine::Light>();
        l.type = engine::LightType::Point;
        l.color = look.lamp;
        l.intensity = 0.55f;
        l.range = 8.0f;
        o.transform().setLocalPosition({0.0f, ROOM_HEIGHT - 0.3f, lampZ[i]});
    }
}

}  // namespace

int alleyLookCount() { return LOOK_COUNT; }

const AlleyLook& alleyLook(int alley) { return LOOKS[(alley < 1 ? 0 : alley - 1) % LOOK_COUNT]; }

Color ballColor(int playerIndex) { return BALL_COLORS[(playerIndex < 0 ? 0 : playerIndex) % 4]; }

void dressAlley(engine::Engine& engine, int alley, const LaneLayout& lane) {
    const AlleyLook& look = alleyLook(alley);
    GameObject& root = engine.createObject("AlleyVisuals");
    buildLanes(root, look, lane);
    buildMasking(root, look, lane);
    buildRoom(root, look, lane);
    buildLights(root, look, lane);

    engine::RenderSettings& render = engine::RenderSettings::of(engine);
    render.ambientSky = look.ambientSky;
    render.ambientGround = look.ambientGround;
    render.fogColor = look.fog;
    render.fogStart = 10.0f;
    render.fogEnd = 60.0f;

    auto& dresser = root.addComponent<AlleyDresser>();
    dresser.lane = lane;
}

void dressPin(GameObject& pin, Vec3 base) {
    auto mat = textured(pinStripesTexture(), {1.0f, 1.0f / LaneLayout{}.pinHeight}, 0.6f, 0.8f);
    auto& r = pin.addComponent<MeshRenderer>(pinMesh(), mat);
    r.offset = base;
}

void dressBall(GameObject& ball, int playerIndex) {
    auto mat = textured(ballTexture(), {1, 1}, 0.9f, 0.88f);
    mat->color = ballColor(playerIndex);
    ball.addComponent<MeshRenderer>(ballMesh(), mat);
}

void dressAimMarker(GameObject& marker) {
    // Opaque: a blended material would cost a software renderer one more shader to compile at start.
    auto mat = material({1.0f, 0.85f, 0.2f, 1.0f});
    mat->unlit = true;
    mat->emission = {0.35f, 0.25f, 0.0f, 1};
    auto& r = marker.addComponent<MeshRenderer>(std::make_shared<const Mesh>(aimArrow(0.6f)), mat);
    r.castShadows = false;
    r.offset = {0.0f, 0.004f, 0.2f};
}

void dressPinSetterAssembly(GameObject& assembly, const LaneLayout& lane) {
    // A table over the rack, its underside at the object's origin, with the posts it hangs from.
    Mesh m;
    const float w = 2.0f * lane.laneHalfWidth, d = lane.deckEndZ - lane.headPinZ + 0.1f;
    addBox(m, {-w * 0.5f, 0.0f, -d * 0.5f}, {w * 0.5f, 0.06f, d * 0.5f});
    for (float x : {-w * 0.45f, w * 0.45f})
        for (float z : {-d * 0.4f, d * 0.4f}) addBox(m, {x - 0.02f, 0.06f, z - 0.02f}, {x + 0.02f, 0.7f, z + 0.02f});
    assembly.addComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(m)),
                                        material({0.35f, 0.36f, 0.38f, 1}, 0.5f, 0.6f));
}

void dressSweeper(GameObject& sweeper, const LaneLayout& lane) {
    Mesh m;
    // The bar's lower edge is at the object's origin.
    const float w = lane.laneHalfWidth + lane.gutterWidth;
    addBox(m, {-w, 0.0f, -0.015f}, {w, 0.2f, 0.015f});
    for (float x : {-w, w}) addBox(m, {x - 0.02f, 0.2f, -0.015f}, {x + 0.02f, 0.55f, 0.015f});
    sweeper.addComponent<MeshRenderer>(std::make_shared<const Mesh>(std::move(m)),
                                       material({0.85f, 0.75f, 0.15f, 1}, 0.4f, 0.5f));
}

void addDeviceSettings(engine::Engine& engine) {
    addStorageNotice(engine);
    if (engine.findObjectOfType<RotateDevice>()) return;
    GameObject& device = engine.createObject("DeviceSettings");
    device.addComponent<RotateDevice>();
    device.addComponent<SetFramerate>();
    device.addComponent<TakeScreenshot>();
}

}  // namespace Alleycraft
