#pragma once
// The command line's history tools: which file holds the history, and --stats / --export-history.

#include <filesystem>

#include "app/CommandLine.h"

namespace app {

/// The history file a run uses: --history, else history.sqlite beside the settings file in use
/// (--settings, else the user's config folder); empty when none is known.
std::filesystem::path historyPath(const AppOptions& options);
/// Runs --stats (its figures narrowed by --alley and --opponent) and/or --export-history (every ball);
/// the exit status (0 done, 1 the history could not be read or the file not written, 2 no such alley).
int runHistoryCommands(const AppOptions& options);

}  // namespace app
