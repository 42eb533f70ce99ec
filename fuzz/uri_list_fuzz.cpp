// A text/uri-list comes from any program that drops onto the editor: reading
// one must stay inside its bytes, give only absolute paths without NUL, refuse
// lists over the limits whole, and each path found must come back alone from
// the list line written for it.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/uri_list.h"

using namespace vintrel::gui;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> paths{"kept"};
    const bool read = parseUriList(list, "fuzzhost", paths);
    if (!read) {
        if (paths.size() != 1 || paths[0] != "kept") std::abort();
        return 0;
    }
    if (size > kMaxUriListBytes || paths.size() > kMaxUriListItems) std::abort();
    for (const std::string& path : paths) {
        if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
            std::abort();
        std::vector<std::string> again;
        if (!parseUriList(fileUriLine(path), "", again) || again.size() != 1 || again[0] != path) {
            std::abort();
        }
    }
    return 0;
}
