// The window's numbered sub-frames: where each sits in the frame that holds
// it, its background image and size, and its name. The front frame itself
// takes the number after the last sub-frame and has no entry here.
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

// Insert slots 0..5 and send slots 0..62, each with a kind frame per effect
// kind: the pages' frames 1..77 come first, then the insert slots' kind
// frames, then the send slots'. The kind count is the instrument's, which
// the table checks.
constexpr int32_t kEffectKinds = 9;
constexpr int32_t kInsertSlots = 6;
constexpr int32_t kSendSlots = 63;
constexpr int32_t kFirstInsertKindFrame = 78;
constexpr int32_t kFirstSendKindFrame = kFirstInsertKindFrame + kInsertSlots * kEffectKinds;
constexpr int32_t kLastKindFrame = kFirstSendKindFrame + kSendSlots * kEffectKinds - 1;

// The frames numbered after the kind frames, from kLastKindFrame + 1 on, each
// a row of the table: a page added after the others. The table checks that
// its rows there and this count agree.
constexpr int32_t kFramesAfterKinds = 0;
constexpr int32_t kLastSubFrame = kLastKindFrame + kFramesAfterKinds;
constexpr int32_t kFrontFrameIndex = kLastSubFrame + 1;

constexpr int32_t insertKindFrame(int32_t slot, int32_t kind) {
    return kFirstInsertKindFrame + slot + kInsertSlots * kind;
}
constexpr int32_t sendKindFrame(int32_t slot, int32_t kind) {
    return kFirstSendKindFrame + slot + kSendSlots * kind;
}

// The sub-frame of an index in kFirstSubFrame..kLastSubFrame; index 0 for
// any other.
SubFrameEntry subFrameEntry(int32_t index);

}  // namespace vintrel::gui
