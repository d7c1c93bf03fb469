#include "game/setup/DestroyIfNoNetwork.h"

#include "engine/core/Engine.h"

namespace Alleycraft {

void DestroyIfNoNetwork::onStart() { engine().destroy(gameObject()); }

}  // namespace Alleycraft
