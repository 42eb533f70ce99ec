// The window's numbered sub-frames: where each sits in the frame that holds
// it, its background image and size, and its name. Index 699 is the front
// frame itself and has no entry here.
#pragma once

#include <cstdint>

#include "platform/gui/c_rect.h"

namespace vintrel::gui {

struct SubFrameEntry {
    int32_t index = 0;
    CRect size;
    int32_t bitmap = 0;
    const char* name = "";
};

constexpr int32_t kFirstSubFrame = 1;
constexpr int32_t kLastSubFrame = 698;
constexpr int32_t kFrontFrameIndex = 699;

// Insert slots 0..5 and send slots 0..62, each with nine kind frames.
constexpr int32_t kEffectKinds = 9;
constexpr int32_t kInsertSlots = 6;
constexpr int32_t kSendSlots = 63;
constexpr int32_t kFirstInsertKindFrame = 78;
constexpr int32_t kFirstSendKindFrame = 132;

constexpr int32_t insertKindFrame(int32_t slot, int32_t kind) {
    return kFirstInsertKindFrame + slot + kInsertSlots * kind;
}
constexpr int32_t sendKindFrame(int32_t slot, int32_t kind) {
    return kFirstSendKindFrame + slot + kSendSlots * kind;
}

// The sub-frame of an index in 1..698; index 0 for any other.
SubFrameEntry subFrameEntry(int32_t index);

}  // namespace vintrel::gui
