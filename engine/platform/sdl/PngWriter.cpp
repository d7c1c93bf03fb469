#include "engine/platform/sdl/PngWriter.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

void appendBytes(void* context, void* data, int size) {
    auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Whole or not at all: a regular file is written under a temporary name beside it and renamed over it
// once every byte is written, synced and closed, so a full disk leaves no half picture (and an
// earlier file of that name as it was). Something else named on purpose (a device, a pipe) is
// written straight. Every write, the sync and the close are checked.
bool writeWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string& error) {
    struct stat st {};
    const bool straight = ::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
    const std::string temp = straight ? file.string() : file.string() + ".partial-" + std::to_string(::getpid());
    const int fd = straight ? ::open(temp.c_str(), O_WRONLY | O_CLOEXEC)
                            : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = true;
    auto failed = [&] {
        if (ok) error = std::strerror(errno);
        ok = false;
    };
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            failed();
        } else {
            done += static_cast<std::size_t>(n);
        }
    }
    if (ok && !straight && ::fsync(fd) != 0) failed();
    if (::close(fd) != 0) failed();
    if (!straight) {
        if (ok && ::rename(temp.c_str(), file.c_str()) != 0) failed();
        if (!ok) ::unlink(temp.c_str());
    }
    return ok;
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
    return writeWhole(file, png, error);
}

}  // namespace engine
