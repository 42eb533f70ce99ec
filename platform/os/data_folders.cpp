// The data folders from the environment.
#include "platform/os/data_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace vintrel::os {
namespace {

// Used for the shared folders when XDG_DATA_DIRS is unset or empty, as the base-directory rules
// say.
constexpr const char* kDefaultSharedFolders = "/usr/local/share:/usr/share";

bool isAbsolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// The absolute entries of a colon-separated list; relative ones would name
// folders below whatever folder the host runs in.
std::vector<std::string> absoluteEntries(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    // The `<=` lets the entry after the last colon be read: "a::/b" gives "a", "" and "/b", of
    // which only "/b" is kept; an empty list yields one empty entry, which is dropped.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(':', start), list.size());
        const std::string entry = list.substr(start, end - start);
        if (isAbsolute(entry.c_str())) out.push_back(entry);
        start = end + 1;
    }
    return out;
}

}  // namespace

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (isAbsolute(home)) return home;
    // The account's entry in the password database is used only when HOME is unset or relative.
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && isAbsolute(entry->pw_dir) ? entry->pw_dir : "";
}

DataFolders DataFolders::fromEnvironment() {
    DataFolders folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (isAbsolute(dataHome)) {
        folders.home = dataHome;
    } else if (const std::string home = homeFolder(); !home.empty()) {
        folders.home = home + "/.local/share";
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    // An empty variable counts as unset; one with only relative entries leaves no shared folders
    // at all.
    const bool given = dataDirs != nullptr && dataDirs[0] != '\0';
    folders.shared = absoluteEntries(given ? dataDirs : kDefaultSharedFolders);
    return folders;
}

}  // namespace vintrel::os
