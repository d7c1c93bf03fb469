#include "engine/platform/sdl/PngWriter.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstring>

namespace engine {

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width < 1 || height < 1 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        error = "no picture to save";
        return false;
    }
    errno = 0;
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = errno ? std::strerror(errno) : "the PNG could not be written";
        return false;
    }
    return true;
}

}  // namespace engine
