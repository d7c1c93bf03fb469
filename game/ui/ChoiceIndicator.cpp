#include "game/ui/ChoiceIndicator.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Alleycraft {

void ChoiceIndicator::refresh() {
    int i = current ? current() : defaultIndex;
    if (i < 0 || static_cast<size_t>(i) >= entries.size()) i = defaultIndex;
    for (size_t k = 0; k < entries.size(); ++k)
        if (entries[k] && entries[k]->activeSelf() != (static_cast<int>(k) == i))
            entries[k]->setActive(static_cast<int>(k) == i);
}

void LiveText::refresh() {
    if (label && source) label->text = source();
}

}  // namespace Alleycraft
