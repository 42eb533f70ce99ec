// The module path through dladdr on an address inside this library.
#include "platform/os/module_path.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdlib.h>

namespace vintrel::os {

std::string modulePath() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&modulePath), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    char resolved[PATH_MAX];
    if (realpath(info.dli_fname, resolved) == nullptr) return {};
    return resolved;
}

std::string moduleFolder() {
    std::string path = modulePath();
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

}  // namespace vintrel::os
