#pragma once
// Which files the game may touch. A file the game keeps (its settings, its history) may be reached
// through a symbolic link, say into a dotfiles folder; such a link is followed only to a regular file
// of the user the game runs as. Anything else a link leads to (a folder, a device, a FIFO, another
// user's file, nothing at all) is not the game's, and is left exactly as it is.

#include <filesystem>
#include <string>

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

}  // namespace engine::files
