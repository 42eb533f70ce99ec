// Settings files come from disk and may be damaged or hand-edited: the parser must refuse
// bad input without reading outside it, and whatever it accepts must write back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/os/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view content(reinterpret_cast<const char*>(data), size);
    auto document = vintrel::os::parseSettings(content);
    if (!document) return 0;
    auto again = vintrel::os::parseSettings(vintrel::os::formatSettings(*document));
    if (!again || !(*again == *document)) std::abort();
    return 0;
}
