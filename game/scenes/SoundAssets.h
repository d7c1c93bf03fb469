#pragma once
// The game's sounds, synthesized by code (no sound files ship with the game) once per run, when
// something first reads them (a sound device, a recording: see prepare), and the scene objects that
// play them: the cue player and the button clicks of a scene, and the rolling rumble of a ball.

#include <array>
#include <memory>

#include "engine/audio/AudioMixer.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace Alleycraft {

struct GameSounds {
    using Clip = std::shared_ptr<const engine::AudioClip>;
    Clip rolling;                 // seamless loop: a ball rumbling down the boards
    Clip pinClatter;              // one pin knocked over: a hollow knock and its bounces
    Clip launch;                  // the ball set down on the lane: a low thud
    Clip strike;                  // a four-note brass fanfare and a cymbal
    Clip spare;                   // a shorter two-note fanfare
    Clip gutter;                  // a sagging two-note "wah-wah"
    std::array<Clip, 10> counts;  // 0: a low falling "bum-bum"; n: n quick mallet notes up the scale
    Clip click;                   // a touch button
    Clip ambienceLeft;            // seamless loops: the house's other lanes and a murmur, one a side
    Clip ambienceRight;
};

namespace SoundAssets {

/// Every clip, the same ones on every call (thread-safe). Each one's samples are made when they are
/// first read; its name and length are known from the start.
const GameSounds& sounds();
/// Makes the samples of every clip of sounds() now, those not made yet.
void prepare();
/// Every clip made afresh, samples and all: what prepare() costs at most.
GameSounds synthesize();
/// The alley's cue player (object "AudioHelper": audio source, volume applier, cue player), button
/// clicks and the ambience.
void addSoundCues(engine::Engine& engine);
/// An object "ButtonClicks": audio source, volume applier, a click on every button press.
void addButtonClicks(engine::Engine& engine);
/// An object "Ambience": the bed of alley sound under everything (see AmbienceBed).
void addAmbience(engine::Engine& engine);
/// Gives a ball its rolling rumble: a looped audio source and the speed follower.
void addRollingSound(engine::GameObject& ball);

}  // namespace SoundAssets

}  // namespace Alleycraft
