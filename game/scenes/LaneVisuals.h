#pragma once
// How an alley looks: the lane's maple and pine boards with their arrows and dots, the gutters,
// capping, pin deck, kickbacks, pit, masking unit, pin setter and sweeper, the neighbouring lanes,
// the room, its lights, and the meshes of the moving parts (pins white with red neck stripes, a
// glossy ball in each player's colour, the aiming arrow). Each alley has a look of its own.
//
// The alley scene calls dressAlley once, at the end of its build. It adds the room and the lane's
// fixed visuals, gives the camera its image effects and quality switch, and leaves an AlleyDresser
// behind that dresses pins, balls, markers, setter and sweeper by name as they appear (racks and
// players are made from templates after the scene is built). Only MeshRenderers, Lights and
// display components are added; no collider or game component is touched.

#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Texture.h"
#include "game/scenes/LaneMeshes.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Alleycraft {

/// One alley's colours (sRGB) and lighting.
struct AlleyLook {
    const char* name;
    engine::Color maple, pine;  // lane woods
    engine::Color wall, wallTrim, ceiling;
    engine::Color carpet, carpetFleck1, carpetFleck2;
    engine::Color maskingBase, maskingAccent, maskingTrim;
    int maskingPattern;  // 0 stars, 1 chevrons, 2 rings
    float maskingGlow;   // brightness of the lit masking panel
    engine::Color capping, gutter, kickback;
    engine::Color ambientSky, ambientGround, fog;
    engine::Color keyLight;  // the overhead light that casts shadows
    float keyIntensity;
    engine::Color deckLight;  // the lamps in the masking unit
    float deckIntensity;
    engine::Color lamp;  // the ceiling fixtures
};

/// Number of distinct looks; alley numbers beyond it cycle through them.
int alleyLookCount();
/// The look of alley number `alley` (1 and up; 0 and below give the first).
const AlleyLook& alleyLook(int alley);

/// Builds the fixed visuals of alley `alley` (1 and up) around the lane described by `lane`, adds
/// bloom and the quality switch to the main camera, the persistent device settings (landscape,
/// frame rate, F9 screenshots), and the AlleyDresser for the moving parts.
void dressAlley(engine::Engine& engine, int alley, const LaneLayout& lane = {});

/// Gives a pin object its turned mesh; `base` is the pin's base in the object's own space.
void dressPin(engine::GameObject& pin, engine::Vec3 base = {});
/// Gives a ball object its glossy mesh in the colour of player `playerIndex` (0-based).
void dressBall(engine::GameObject& ball, int playerIndex);
/// The glowing arrow that shows where the ball will go, pointing along the object's +z.
void dressAimMarker(engine::GameObject& marker);
/// The setter's moving table, lowered onto the deck to set pins.
void dressPinSetterAssembly(engine::GameObject& assembly, const LaneLayout& lane = {});
/// The sweep bar that clears the deck.
void dressSweeper(engine::GameObject& sweeper, const LaneLayout& lane = {});
/// The colour of player `playerIndex`'s ball, sRGB.
engine::Color ballColor(int playerIndex);

/// The pictures alley `alley` is painted with (those not painted yet are painted now, side by side,
/// then shared), for a loading screen to ready ahead of the match.
std::vector<std::shared_ptr<const engine::Texture>> alleyTextures(int alley);

/// Makes the persistent device object (landscape only, 60 frames per second, F9 screenshots) and the
/// storage notice unless they exist already.
void addDeviceSettings(engine::Engine& engine);

}  // namespace Alleycraft
