#include "engine/core/OwnedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace engine::files {

std::string quoted(const fs::path& p) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "'" + s + "'" at -O3.
    std::string out(1, '\'');
    out += p.string();
    out += '\'';
    return out;
}

bool isLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

fs::path folderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

fs::path linkTarget(const fs::path& file) {
    fs::path at = file;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
        const fs::path to = fs::read_symlink(at, ec);
        if (ec) return at;
        at = to.is_absolute() ? to : folderOf(at) / to;
    }
    return at;  // a loop of links: linkRefusal() says so
}

std::string linkRefusal(const fs::path& target) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "is a link to " + quoted(target) + ", which does not exist";
        return "is a link to " + quoted(target) + ", which could not be examined (" + std::strerror(errno) + ")";
    }
    if (S_ISLNK(st.st_mode)) return "is a chain of links that never ends in a file";
    if (!S_ISREG(st.st_mode)) return "is a link to " + quoted(target) + ", which is not a regular file";
    if (st.st_uid != ::geteuid()) return "is a link to " + quoted(target) + ", which belongs to another user";
    return "";
}

bool writeWhole(const fs::path& file, std::string_view bytes, std::string& error) {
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

}  // namespace engine::files
