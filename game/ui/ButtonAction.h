#pragma once
// An ordinary control: runs its action when the hub reports a press of the touch button on its own
// object (the identifier is the object's name). Lets a screen's controls call a controller's public
// actions directly, apart from the identifiers the controller itself listens for.

#include <functional>
#include <string>

#include "game/core/HubComponent.h"

namespace Alleycraft {

class ButtonAction : public HubComponent {
public:
    ButtonAction();
    explicit ButtonAction(std::function<void()> fn);

    /// Run on a press of this object's button.
    std::function<void()> action;

    /// Hub: runs the action when `buttonID` is this object's name.
    void onButtonPress(const std::string& buttonID);
};

}  // namespace Alleycraft
