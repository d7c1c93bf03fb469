#include "game/ui/StorageNotice.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/history/HistoryStore.h"

namespace Alleycraft {

StorageNotice::StorageNotice() : TimedNotice("notice") { showSeconds = 4.0f; }

void StorageNotice::onCreate() {
    engine().dontDestroyOnLoad(gameObject());
    TimedNotice::onCreate();
}

void StorageNotice::update() {
    // Once a run, on the first frame (the label is in place by then).
    if (!m_historyChecked) {
        m_historyChecked = true;
        if (const HistoryStore* history = HistoryStore::of(engine()); history && !history->movedAside().empty())
            show(DAMAGED);
    }
    const std::string text = textFor(engine::Database::takeStoreFailure());
    if (!text.empty()) show(text);
}

std::string StorageNotice::textFor(engine::Database::StoreFailure failure) {
    switch (failure) {
        case engine::Database::StoreFailure::None:
            return {};
        case engine::Database::StoreFailure::OutOfRoom:
            return "Storage full: no history is kept on this device.";
        case engine::Database::StoreFailure::Failed:
            return "No history is kept on this device.";
    }
    return {};
}

}  // namespace Alleycraft
