#include "game/lane/LaneOil.h"

namespace Alleycraft {

OilPattern LaneOil::patternOfAlley(int alley) {
    switch ((alley - 1 + 300) % 3) {
        case 1:
            return OilPattern::house(38.0f);
        case 2:
            return OilPattern::sport(45.0f);
        default:
            return OilPattern::house(HOUSE_FEET);
    }
}

}  // namespace Alleycraft
