// Path texts come from stored kits, loops, banks and settings: cleaning and
// splitting them must never read or write outside a buffer, and a cleaned path
// must hold none of the removed characters and, unless it still starts with a
// colon, clean to itself again.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/base/files/disk.h"
#include "framework/base/files/path.h"

namespace {

void checkPath(const TextString& text) {
    const Tool::Disk::Path_c path(text);
    const TextString& clean = path.getText();
    if (clean.find_first_of("\\*?|\"") != TextString::npos) std::abort();
    if (clean.size() > 2 && clean.find(':', 2) != TextString::npos) std::abort();
    // A leading colon is dropped by a second cleaning ("::" gives ":", then ""); any
    // other cleaned text is already clean.
    if (clean[0] != ':' && Tool::Disk::sanitizePath(clean) != clean) std::abort();
    if (path.getParent().getText().size() > clean.size()) std::abort();
    Tool::Disk::Path_c other(path);
    other.stripRoot().append(path.getFileName());
    (void)path.withoutFirstComponent();
    (void)path.withoutExtension();
    (void)Tool::Disk::joinPaths(path, other).startsWith(path);
}

void checkBuffers(const std::string& text) {
    const size_t half = text.size() / 2;
    char path[Disk_c::kPathSize];
    char name[Disk_c::kPathSize];
    char out[Disk_c::kPathSize];
    copyBounded(path, text.substr(0, half).c_str(), Disk_c::kPathSize);
    copyBounded(name, text.substr(half).c_str(), Disk_c::kPathSize);
    Disk_c::getDirectory(path, out);
    Disk_c::getFileName(path, out);
    Disk_c::getBaseName(path, out);
    Disk_c::getExtension(path, out);
    Disk_c::qualifyFileName(path, name);
    Disk_c::appendToPath(path, name);
    if (std::strlen(path) >= Disk_c::kPathSize) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    checkPath(TextString(text.c_str()));
    checkBuffers(text);
    return 0;
}
