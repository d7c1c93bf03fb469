#include "game/scenes/AlleyDresser.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/FastBloom.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/MyQualitySettings.h"
#include "game/scenes/LaneVisuals.h"

namespace Alleycraft {

bool AlleyDresser::isPinName(std::string_view name) {
    if (name.substr(0, 3) != "Pin") return false;
    for (char c : name.substr(3))
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != ' ' && c != '(' && c != ')' && c != '_') return false;
    return true;
}

int AlleyDresser::playerIndexOf(const engine::GameObject& ball) {
    for (const engine::Transform* t = ball.transform().parent(); t; t = t->parent()) {
        const std::string& n = t->gameObject().name();
        if (n.find("AIPlayer") != std::string::npos) return 1;
        if (n.find("Player") != std::string::npos && !n.empty() && std::isdigit(static_cast<unsigned char>(n.back())))
            return n.back() - '1' < 0 ? 0 : n.back() - '1';
    }
    return 0;
}

void AlleyDresser::onStart() {
    equipCamera();
    addDeviceSettings(engine());
    dressNewObjects();
}

void AlleyDresser::lateUpdate() { dressNewObjects(); }

void AlleyDresser::equipCamera() {
    engine::Camera* cam = engine::Camera::main(engine());
    if (!cam) return;
    engine::GameObject& o = cam->gameObject();
    if (!o.getComponent<engine::FastBloom>()) o.addComponent<engine::FastBloom>();
    if (!o.getComponent<MyQualitySettings>()) o.addComponent<MyQualitySettings>();
}

int AlleyDresser::dressNewObjects() {
    int dressed = 0;
    for (engine::GameObject* o : engine().objects()) {
        if (o->getComponent<engine::MeshRenderer>()) continue;
        const std::string& n = o->name();
        if (isPinName(n)) {
            dressPin(*o);
        } else if (n.find("Ball") != std::string::npos) {
            dressBall(*o, playerIndexOf(*o));
        } else if (n.find("Pointer") != std::string::npos || n.find("AimMarker") != std::string::npos) {
            dressAimMarker(*o);
        } else if (n.find("Sweep") != std::string::npos) {
            dressSweeper(*o, lane);
        } else if (n.find("Assembly") != std::string::npos) {
            dressPinSetterAssembly(*o, lane);
        } else {
            continue;
        }
        ++dressed;
    }
    return dressed;
}

}  // namespace Alleycraft
