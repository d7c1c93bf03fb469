#pragma once
// The oil on the lane the scene's balls roll on: one per lane, on the lane's object. A scene is
// built afresh for every match, so every match starts on a freshly oiled lane; each ball wears the
// pattern as it goes (OilPattern::wear).

#include "engine/core/Component.h"
#include "game/lane/OilPattern.h"

namespace Alleycraft {

class LaneOil : public engine::Component {
public:
    /// A typical house pattern unless the alley lays another.
    static constexpr float HOUSE_FEET = 40.0f;
    OilPattern pattern = OilPattern::house(HOUSE_FEET);

    /// The pattern alley `alley` (1 and up) lays: house patterns of 40 and 38 ft, and a flat sport
    /// pattern of 45 ft on the third; further alleys repeat the three.
    static OilPattern patternOfAlley(int alley);
};

}  // namespace Alleycraft
