#pragma once
// Fills an alley at its start: one human always, then the further humans and the computer players
// the menu stored, then one of the two pin racks at random. After each player it writes the player
// count into the match flow and raises startGame.

#include <string>

#include "engine/base/Math.h"
#include "game/core/HubComponent.h"

namespace Alleycraft {

class NetworkSpawnPlayer : public HubComponent {
public:
    NetworkSpawnPlayer();

    /// Where every player is created, world units.
    engine::Vec3 spawnLoc{0.0f, 0.0f, -0.21f};

    /// Reads "HumansToSpawn" and "AisToSpawn" (0 when absent), creates "HumanPlayer1", then the rest.
    void onStart() override;

    /// Creates "HumanPlayer<playerID>" at spawnLoc, then updates the player count.
    void spawnPlayer(int playerID);
    /// The difficulty used when none is stored, or when the stored one has no template.
    static constexpr int DEFAULT_AI_DIFFICULTY = 1;

    /// Creates "AIPlayer<stored AIDifficultyX, default 1>" at spawnLoc, then updates the count; `i` is unused.
    /// A stored difficulty without such a template uses the default one (with a warning).
    void spawnAI(int i);
    /// Creates one copy of the template `str` at `pos` with the identity rotation.
    engine::GameObject* spawnObject(const std::string& str, engine::Vec3 pos);
    /// Hub (and start): humans 2..localHumansToSpawn, nomAI computer players, then a random rack.
    void onSpawnPlayers(int localHumansToSpawn, int nomAI);

    /// Entry points of the player count update; both just run _updateNomPlayersRPC.
    void updateNomPlayers();
    void updateNomPlayersRPC();

private:
    /// Counts the active players, writes the count into the scene's match flow if any, raises startGame.
    void _updateNomPlayersRPC();
};

}  // namespace Alleycraft
