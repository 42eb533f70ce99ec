// The seven send-effect pages: the kit's ("FramePageKitsSFx") and the six
// loop slots' (the send set of "FramePageLoop0" .. "FramePageLoop5"). Page p
// holds buses 3p .. 3p + 2 in rows; each bus row has its three effect slots,
// its volume, output and pan, and its equaliser.
#pragma once

#include <cstdint>

namespace vintrel::gui {

class VintrelEditor_c;

constexpr int32_t kSendBuses = 21;
constexpr int32_t kFirstSendPageFrame = 14;

// The page frame (14..20) that shows bus b.
constexpr int32_t sendPageFrame(int32_t bus) {
    return kFirstSendPageFrame + bus / 3;
}
// The top of bus b's row on its page.
constexpr int32_t busRowTop(int32_t bus) {
    return 104 + 171 * (bus % 3);
}

void buildSendPages(VintrelEditor_c& editor);
void buildSendBus(VintrelEditor_c& editor, int32_t bus);

}  // namespace vintrel::gui
