// Writes one program slot of a parameter set, as the set itself writes it,
// to a seed file of a fuzz target, so that the seed programs of the targets
// that read slots make their seeds the same way.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"

namespace fuzzing {

inline bool writeSlotFile(const ParaSet_c& set, int slot, const std::string& path) {
    std::vector<int32_t> block(static_cast<size_t>(set.getSlotDataSize(slot)) / 4);
    const int length = set.writeSlot(block.data(), static_cast<int>(block.size() * 4), slot);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || length <= 0) {
        if (file != nullptr) std::fclose(file);
        return false;
    }
    const bool written = std::fwrite(block.data(), 1, static_cast<size_t>(length), file) ==
                         static_cast<size_t>(length);
    return std::fclose(file) == 0 && written;
}

}  // namespace fuzzing
