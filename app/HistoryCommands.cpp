#include "app/HistoryCommands.h"

#include <cstdio>
#include <string>

#include "engine/core/OwnedFile.h"
#include "engine/core/Settings.h"
#include "game/history/HistoryFigures.h"
#include "game/history/HistoryStore.h"
#include "game/scenes/GameContent.h"

namespace app {

std::filesystem::path historyPath(const AppOptions& o) {
    if (!o.historyPath.empty()) return o.historyPath;
    return Alleycraft::HistoryStore::besideSettings(o.settingsPath.empty()
                                                        ? engine::Settings::defaultPath(Alleycraft::PRODUCT_NAME)
                                                        : std::filesystem::path(o.settingsPath));
}

int runHistoryCommands(const AppOptions& o) {
    if (o.alley > Alleycraft::ALLEY_COUNT) {
        std::fprintf(stderr, "alleycraft: there is no alley %d (alleys 1 to %d)\n", o.alley, Alleycraft::ALLEY_COUNT);
        return 2;
    }
    const std::filesystem::path file = historyPath(o);
    if (file.empty()) {
        std::fprintf(stderr, "alleycraft: no history file is known (set HOME or give --history PATH)\n");
        return 1;
    }
    std::vector<Alleycraft::MatchRecord> matches;
    std::error_code ec;
    // Only reading: a history that does not exist yet holds no games, and is not created for that.
    if (std::filesystem::exists(file, ec)) {
        std::string error;
        std::unique_ptr<Alleycraft::HistoryStore> store = Alleycraft::HistoryStore::open(file, error);
        if (store) matches = store->load(error);
        if (!error.empty()) {
            std::fprintf(stderr, "alleycraft: cannot read the history %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
    }
    // The Stats panel's filters: --alley and --opponent narrow the figures as its buttons do.
    Alleycraft::HistoryFilter filter;
    filter.alley = o.alley;
    if (o.opponentGiven) filter.opponent = OPPONENT_NAMES[o.opponent];
    if (o.stats) std::fputs(Alleycraft::formatFigures(Alleycraft::computeFigures(matches, filter)).c_str(), stdout);
    if (!o.exportHistory.empty()) {
        // Whole or not at all, as a screenshot: a full disk leaves no half table behind.
        std::string error;
        if (!engine::files::writeWhole(o.exportHistory, Alleycraft::historyCsv(matches), error)) {
            std::fprintf(stderr, "alleycraft: cannot write %s: %s\n", o.exportHistory.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace app
