// How a drum voice writes its block: one value added per frame into the mono
// write position of the generator's main output bus, then merged. Without a
// bus that takes the block the voice still runs through it over scratch, so
// its note moves on and ends as it would have.
#pragma once

#include <algorithm>

#include "framework/base/parts/part.h"
#include "framework/engine/buses/in_buffer2.h"

namespace drum {

inline constexpr int kScratchFrames = 64;

// kernel(float* out, int frames) adds the voice's frames into out.
template <class Kernel>
void renderMono(const Part_c& part, int frames, Kernel&& kernel) {
    if (frames <= 0) return;
    InBuffer2_c* bus = part.selectOutputBus(true);
    float* out = nullptr;
    if (bus != nullptr && bus->getMonoWritePointer(&out, false, frames)) {
        kernel(out, frames);
        bus->mixCentreIn();
        return;
    }
    float scratch[kScratchFrames];
    for (int done = 0; done < frames; done += kScratchFrames) {
        const int n = std::min(kScratchFrames, frames - done);
        std::fill(scratch, scratch + n, 0.0f);
        kernel(scratch, n);
    }
}

}  // namespace drum
