#include "engine/platform/sdl/PngWriter.h"

#include <stb_image_write.h>

#include <string_view>

#include "engine/core/OwnedFile.h"

namespace engine {
namespace {

void appendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width < 1 || height < 1 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        error = "no picture to save";
        return false;
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(appendBytes, &png, width, height, 4, rgba.data(), width * 4) || png.empty()) {
        error = "the picture could not be encoded";
        return false;
    }
    return files::writeWhole(file, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error);
}

}  // namespace engine
