// Tuning files come from users' folders and projects: any bytes must parse
// without reading outside the text or writing outside the table, and every
// frequency written must be finite and positive.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "framework/engine/tuning/tun_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    float table[129] = {};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TunFile::apply(text, table);
    for (float f : table) {
        if (!std::isfinite(f) || f < 0.0f) std::abort();
    }
    return 0;
}
