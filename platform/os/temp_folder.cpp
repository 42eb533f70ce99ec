// Creates and checks the per-user temporary folder.
#include "platform/os/temp_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/os/trace.h"

namespace vintrel::os {
namespace {

std::string tempRoot() {
    const char* root = std::getenv("TMPDIR");
    if (root != nullptr && root[0] == '/') return root;
    return "/tmp";
}

// Owned by us, a folder and not a link; group and other access removed when present.
bool isSafeFolder(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return false;
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return false;
    if ((info.st_mode & 077) != 0 && ::chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

}  // namespace

std::string privateTempFolder() {
    std::string folder = tempRoot() + "/vintrel-" + std::to_string(::getuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        trace("private temporary folder %s cannot be created", folder.c_str());
        return {};
    }
    if (!isSafeFolder(folder)) {
        trace("private temporary folder %s is not ours: refused", folder.c_str());
        return {};
    }
    return folder;
}

}  // namespace vintrel::os
