#include "game/setup/NetworkSpawnPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/core/BaseGameManager.h"
#include "game/core/GameScript.h"
#include "game/players/BasePlayer.h"

namespace Alleycraft {

NetworkSpawnPlayer::NetworkSpawnPlayer() {
    subscribeWhileEnabled<BaseGameManager::OnSpawnPlayers>(&NetworkSpawnPlayer::onSpawnPlayers);
}

void NetworkSpawnPlayer::onStart() {
    // Both read before anything is created.
    const int humans = engine().settings().getInt("HumansToSpawn", 0);
    const int ai = engine().settings().getInt("AisToSpawn", 0);
    spawnPlayer(1);  // one human always, whatever was stored
    onSpawnPlayers(humans, ai);
}

void NetworkSpawnPlayer::spawnPlayer(int playerID) {
    spawnObject("HumanPlayer" + std::to_string(playerID), spawnLoc);
    _updateNomPlayersRPC();
}

void NetworkSpawnPlayer::spawnAI(int) {
    // A stored choice with no template (an old or edited file) falls back to the default difficulty
    // rather than leaving the match without its opponent.
    const int stored = engine().settings().getInt("AIDifficultyX", DEFAULT_AI_DIFFICULTY);
    std::string name = "AIPlayer" + std::to_string(stored);
    if (!engine().hasTemplate(name)) {
        engine::Log::warning("NetworkSpawnPlayer: no computer player for the stored difficulty " +
                             std::to_string(stored) + "; using " + std::to_string(DEFAULT_AI_DIFFICULTY));
        name = "AIPlayer" + std::to_string(DEFAULT_AI_DIFFICULTY);
    }
    spawnObject(name, spawnLoc);
    _updateNomPlayersRPC();
}

engine::GameObject* NetworkSpawnPlayer::spawnObject(const std::string& str, engine::Vec3 pos) {
    return engine().instantiate(str, pos, engine::Quat::identity());
}

void NetworkSpawnPlayer::onSpawnPlayers(int localHumansToSpawn, int nomAI) {
    for (int id = 2; id <= localHumansToSpawn; ++id) spawnPlayer(id);
    for (int i = 0; i < nomAI; ++i) spawnAI(i);
    const int rack = engine().random().uniformInt(1, 2);
    engine::Log::info(std::to_string(rack));
    spawnObject("Pins" + std::to_string(rack), engine::Vec3::zero());
}

void NetworkSpawnPlayer::updateNomPlayers() { _updateNomPlayersRPC(); }
void NetworkSpawnPlayer::updateNomPlayersRPC() { _updateNomPlayersRPC(); }

void NetworkSpawnPlayer::_updateNomPlayersRPC() {
    const int count = static_cast<int>(engine().findObjectsOfType<BasePlayer>().size());
    if (GameScript* flow = engine().findObjectOfType<GameScript>()) flow->nomPlayers = count;
    BaseGameManager::startGame();
}

}  // namespace Alleycraft
