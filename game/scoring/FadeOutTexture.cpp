#include "game/scoring/FadeOutTexture.h"

#include "game/core/BaseGameManager.h"

namespace Alleycraft {

FadeOutTexture::FadeOutTexture() {
    subscribeWhileEnabled<BaseGameManager::OnFadeOut>(&FadeOutTexture::onFadeOut);
    subscribeWhileEnabled<BaseGameManager::OnFadeIn>(&FadeOutTexture::onFadeIn);
}

void FadeOutTexture::onFadeOut() {}
void FadeOutTexture::onFadeIn() {}

}  // namespace Alleycraft
