// Reading a bus: the read layouts (a stereo reader of mono content gets the one
// channel twice, a six-channel reader gets the narrower content spread), the
// averaging mono read, bus-to-bus mixing and copying with control-rate gains,
// and the silence test.
#include <algorithm>

#include "framework/engine/buses/bus_kernels.h"
#include "framework/engine/buses/in_buffer2.h"

namespace {

// Each entry is the buffer slot read for one of the six output channels. Mono content gives
// channel 0 on outputs 0, 1, 4 and 5. Stereo content gives the left side on outputs 0 and 4 and
// the right side on outputs 1 and 5. Both layouts still read outputs 2 and 3 from their own slots
// 4 and 5.
constexpr int kMonoMultiLayout[] = {0, 0, 4, 5, 0, 0};
constexpr int kStereoMultiLayout[] = {0, 2, 4, 5, 0, 2};
constexpr int kFullMultiLayout[] = {0, 2, 4, 5, 6, 7};

using ScaledKernel = void (*)(const float*, float*, int, const float*);
using PlainKernel = void (*)(const float*, float*, int);

// Moves one channel with or without a gain array, adding or copying.
void transferChannel(const float* in, float* out, int frames, const float* gain, bool add) {
    // Picks the adding or the copying kernels. The scaled pair is used only when a gain array is
    // given.
    const ScaledKernel scaled = add ? bus_kernels::mixScaled : bus_kernels::copyScaled;
    const PlainKernel plain = add ? bus_kernels::add : bus_kernels::copy;
    if (gain != nullptr) {
        scaled(in, out, frames, gain);
    } else {
        plain(in, out, frames);
    }
}

}  // namespace

// Does nothing when any pointer is null. Otherwise it passes the arguments on in the kernels'
// source-first order.
void InBuffer2_c::mixScaled(float* dst, const float* src, int count, const float* gain) noexcept {
    if (dst == nullptr || src == nullptr || gain == nullptr) return;
    bus_kernels::mixScaled(src, dst, count, gain);
}

void InBuffer2_c::copyScaled(float* dst, const float* src, int count, const float* gain) noexcept {
    if (dst == nullptr || src == nullptr || gain == nullptr) return;
    bus_kernels::copyScaled(src, dst, count, gain);
}

// Content with no stereo or six-channel flag is read straight from channel 0. This includes a
// silent bus, which returns its fill from the block start. Wider content needs allowMix and a
// centre buffer.
bool InBuffer2_c::getMonoReadPointer(float** out, bool allowMix, int frames) {
    if (out == nullptr || !ready || channelCount < 1 || !fits(frames)) return false;
    if (!hasStereo && !hasMulti) {
        if (getBuffer(0) == nullptr) return false;
        *out = getBuffer(0) + writeOffset;
        return true;
    }
    float* centre = getBuffer(kCentreSlot);
    if (!allowMix || centre == nullptr || getBuffer(0) == nullptr || getBuffer(2) == nullptr) {
        return false;
    }
    // Averages channels 0 and 1 into the centre over the whole block from frame 0. For example,
    // 0.4 and 0.2 give 0.3. Six-channel content is reduced to these two channels only.
    bus_kernels::average(getBuffer(0), getBuffer(2), centre, blockFrames);
    // The centre now holds scratch: the next mono write into it clears it first,
    // and the next block start clears it.
    centreUsed = true;
    *out = centre + writeOffset;
    return true;
}

// Six-channel content is refused. Mono content returns channel 0 as both pointers, so a write
// through one is seen through the other.
bool InBuffer2_c::getStereoReadPointers(float** left, float** right, int frames) const {
    if (left == nullptr || right == nullptr || !ready || channelCount < 2 || hasMulti ||
        !fits(frames)) {
        return false;
    }
    float* first = getBuffer(0);
    float* second = hasMono ? first : getBuffer(2);
    if (first == nullptr || second == nullptr) return false;
    *left = first + writeOffset;
    *right = second + writeOffset;
    return true;
}

// The mono path needs only one channel, while getStereoReadPointers needs two. A one-channel bus
// can still be read as a pair this way.
bool InBuffer2_c::readAsStereo(float** left, float** right, int frames) {
    if (!hasMono) return getStereoReadPointers(left, right, frames);
    // Mono content is read as channel 0 on both sides, whatever the channel count.
    if (!getMonoReadPointer(left, false, frames)) return false;
    *right = *left;
    return true;
}

bool InBuffer2_c::getMultiReadPointers(float** out6, int frames) const {
    // All six slots are checked before any pointer is stored, so a failure leaves out6 as it was.
    if (out6 == nullptr || !ready || channelCount < kMaxChannels || !fits(frames)) return false;
    const int* layout = hasMono     ? kMonoMultiLayout
                        : hasStereo ? kStereoMultiLayout
                                    : kFullMultiLayout;
    for (int c = 0; c < kMaxChannels; ++c) {
        if (getBuffer(layout[c]) == nullptr) return false;
    }
    for (int c = 0; c < kMaxChannels; ++c) out6[c] = getBuffer(layout[c]) + writeOffset;
    return true;
}

bool InBuffer2_c::mixFrom(InBuffer2_c* source, int frames, bool forceStereo, const float* gain) {
    return transfer(source, frames, forceStereo, gain, true);
}

bool InBuffer2_c::copyFrom(InBuffer2_c* source, int frames, bool forceStereo, const float* gain) {
    return transfer(source, frames, forceStereo, gain, false);
}

bool InBuffer2_c::transfer(InBuffer2_c* source, int frames, bool forceStereo, const float* gain,
                           bool add) {
    // Dispatches on the source's content. A silent source with forceStereo still takes the stereo
    // path: it reads the source's channels 0 and 1 as they stand and marks this bus stereo.
    if (source == nullptr || frames < 0) return false;
    const Content content = source->getContent();
    if (content == Content::Mono && !forceStereo) {
        float* out = nullptr;
        // A failed request returns before anything changes. A failed source read skips the move,
        // but the merge below still runs, so this bus ends marked as written.
        if (!getMonoWritePointer(&out, false, frames)) return false;
        float* in = nullptr;
        if (source->getMonoReadPointer(&in, false, frames))
            transferChannel(in, out, frames, gain, add);
        // Folds the centre into the wider channels when this bus already holds stereo or six
        // channels. Silent content becomes mono.
        mixCentreIn();
    } else if (content == Content::Stereo || (forceStereo && content != Content::Multi)) {
        float* outL = nullptr;
        float* outR = nullptr;
        if (!getStereoWritePointers(&outL, &outR, frames)) return false;
        float* inL = nullptr;
        float* inR = nullptr;
        if (source->readAsStereo(&inL, &inR, frames)) {
            transferChannel(inL, outL, frames, gain, add);
            transferChannel(inR, outR, frames, gain, add);
        }
        mixCentresIn();
    } else if (content == Content::Multi) {
        float* out[kMaxChannels] = {};
        float* in[kMaxChannels] = {};
        if (!getMultiWritePointers(out, frames)) return false;
        if (source->getMultiReadPointers(in, frames)) {
            for (int c = 0; c < kMaxChannels; ++c)
                transferChannel(in[c], out[c], frames, gain, add);
        }
        markMultichannel();
    } else {
        // Nothing to mix, but a source whose block saw a write still makes this
        // bus carry signal for the effects that test it.
        if (writeState == kNothingWritten) writeState = source->writeState;
        return false;
    }
    return true;
}

void InBuffer2_c::addInto(float* left, float* right, int count) const {
    if (!ready || (!hasMono && !hasStereo)) return;
    const float* first = getBuffer(0);
    const float* second = hasMono ? first : getBuffer(2);
    if (first == nullptr || second == nullptr) return;
    // Limits the count to what lies between the write offset and the capacity. For example,
    // capacity 256, offset 200 and count 100 add 56 frames. A negative count adds nothing.
    const int frames = std::clamp(count, 0, capacity - writeOffset);
    if (left != nullptr) bus_kernels::add(first + writeOffset, left, frames);
    if (right != nullptr) bus_kernels::add(second + writeOffset, right, frames);
}

bool InBuffer2_c::isSilent() const {
    if (!ready || (!hasMono && !hasStereo)) return true;
    // Scans the block from frame 0 whatever the write offset. Mono content checks channel 0 only.
    // The 1e-7 fill level never passes 0.001, so a bus that holds only fill counts as silent.
    const int frames = std::min(blockFrames, capacity);
    const float* first = getBuffer(0);
    if (first != nullptr && bus_kernels::anyAbove(first, frames, kAudibleThreshold)) return false;
    const float* second = hasStereo ? getBuffer(2) : nullptr;
    return second == nullptr || !bus_kernels::anyAbove(second, frames, kAudibleThreshold);
}
