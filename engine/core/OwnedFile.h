#pragma once
// Which files the game may touch. A file the game keeps (its settings, its history) may be reached
// through a symbolic link, say into a dotfiles folder; such a link is followed only to a regular file
// of the user the game runs as. Anything else a link leads to (a folder, a device, a FIFO, another
// user's file, nothing at all) is not the game's, and is left exactly as it is.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::files {

/// `path` in single quotes, for messages.
std::string quoted(const std::filesystem::path& path);
/// True when `path` itself is a symbolic link (it is not followed).
bool isLink(const std::filesystem::path& path);
/// The folder that holds `file` ("." for a bare name).
std::filesystem::path folderOf(const std::filesystem::path& file);
/// Where the chain of links that starts at `file` ends; `file` itself when it is no link.
std::filesystem::path linkTarget(const std::filesystem::path& file);
/// Why a link whose chain ends at `target` must not be followed, as the end of a sentence about the
/// link ("is a link to '/dev/null', which is not a regular file"); empty when it may be followed.
std::string linkRefusal(const std::filesystem::path& target);
/// Writes `bytes` at `file` whole or not at all: a regular file is written under a temporary name
/// beside it and renamed over it once every byte is written, synced and closed, so a full disk leaves
/// no half file (and an earlier file of that name as it was). Something else named on purpose (a
/// device, a pipe) is written straight. Every write, the sync and the close are checked; false, with
/// the reason in `error`, when one fails.
bool writeWhole(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace engine::files
