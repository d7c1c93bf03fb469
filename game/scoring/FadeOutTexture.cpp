#include "game/scoring/FadeOutTexture.h"

#include "game/core/BaseGameManager.h"

namespace Alleycraft {

void FadeOutTexture::onEnable() {
    BaseGameManager::subscribe<BaseGameManager::OnFadeOut>(this, &FadeOutTexture::onFadeOut);
    BaseGameManager::subscribe<BaseGameManager::OnFadeIn>(this, &FadeOutTexture::onFadeIn);
}

void FadeOutTexture::onDisable() {
    BaseGameManager::unsubscribe<BaseGameManager::OnFadeOut>(this, &FadeOutTexture::onFadeOut);
    BaseGameManager::unsubscribe<BaseGameManager::OnFadeIn>(this, &FadeOutTexture::onFadeIn);
}

void FadeOutTexture::onFadeOut() {}
void FadeOutTexture::onFadeIn() {}

}  // namespace Alleycraft
