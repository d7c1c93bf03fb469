#pragma once
// The alley's bed of sound under everything: two looping clips of distant lanes and a murmur, one
// to each side, kept quiet, ducked while a fanfare (strike, spare) plays and brought back after it,
// and silenced with the rest of the game by the stored sound setting.

#include "game/core/HubComponent.h"

namespace engine {
class AudioSource;
}

namespace Alleycraft {

class AmbienceBed : public HubComponent {
public:
    AmbienceBed();

    /// The two sides' sources (their clips loop); either may be absent.
    engine::AudioSource* left = nullptr;
    engine::AudioSource* right = nullptr;
    /// Where each side sits, -1 left .. +1 right, for the left source (the right one mirrors it).
    float spread = 0.6f;
    /// Volume of the bed with the sound on, 0..1.
    float level = 0.12f;
    /// The share of `level` left while a fanfare plays.
    float duckedShare = 0.3f;
    /// How long each fanfare holds the bed down, game seconds (its clip's length).
    float strikeSeconds = 2.0f;
    float spareSeconds = 1.5f;
    /// Seconds the bed takes to go down, and to come back up.
    float duckAttack = 0.08f;
    float duckRelease = 0.6f;

    void onStart() override;
    void update() override;

    /// Hub: a fanfare starts.
    void onStrike();
    void onSpare();

    /// The bed's volume now (both sides).
    float volume() const { return m_volume; }
    /// True while a fanfare holds it down.
    bool ducked() const;

private:
    void duckFor(float seconds);
    void apply();

    double m_duckedUntil = -1.0;
    float m_share = 1.0f;  // of `level`, gliding towards 1 or duckedShare
    float m_volume = 0.0f;
};

}  // namespace Alleycraft
