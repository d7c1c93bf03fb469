#pragma once
// Writes RGBA pictures as PNG files (stb_image_write).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Saves `rgba` (`width` x `height`, rows from the top down) at `file`. False, with the reason in
/// `error`, when the file cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine
