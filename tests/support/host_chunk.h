// hostChunk: the plug-in's state as a host takes it through the plug-in
// record, copied out of the buffer the plug-in keeps, which its next answer
// overwrites.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vst2/aeffect.h"

namespace test_support {

// The whole bank, or the edited program's alone; empty where the plug-in
// gives none.
inline std::vector<uint8_t> hostChunk(vst2::AEffect* effect, bool programOnly = false) {
    void* data = nullptr;
    const intptr_t size =
        effect->dispatcher(effect, vst2::effGetChunk, programOnly ? 1 : 0, 0, &data, 0.0f);
    if (size <= 0 || data == nullptr) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

}  // namespace test_support
