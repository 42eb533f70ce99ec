// Seed files of the fuzz targets, as the seed programs write them: bytes
// after an optional entry byte, or one program slot of a parameter set as the
// set itself writes it, so that the targets that read slots get their seeds
// the same way.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"

namespace fuzzing {

// A seed program takes one argument, the folder its seeds go to; without it
// the usage is printed.
inline bool hasSeedFolderArgument(int argc, char** argv) {
    if (argc == 2) return true;
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return false;
}

// The bytes, after the entry byte when one is given; false when the file
// could not be written whole.
inline bool writeSeedFile(const std::string& path, const void* bytes, size_t size,
                          const uint8_t* entry = nullptr) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = (entry == nullptr || std::fwrite(entry, 1, 1, file) == 1) &&
                         std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

inline bool writeSlotFile(const ParaSet_c& set, int slot, const std::string& path) {
    std::vector<int32_t> block(static_cast<size_t>(set.getSlotDataSize(slot)) / 4);
    const int length = set.writeSlot(block.data(), static_cast<int>(block.size() * 4), slot);
    return length > 0 && writeSeedFile(path, block.data(), static_cast<size_t>(length));
}

}  // namespace fuzzing
