// The write protocol of the bus: write positions by layout, the merges that fold
// side buffers into the channels, and the whole-signal writes that drop input
// holding nothing above 1e-5. Content only widens during a block.
#include <algorithm>

#include "framework/engine/buses/bus_kernels.h"
#include "framework/engine/buses/in_buffer2.h"

namespace {

// Merge targets: the front pair is channels 0 and 1. Widening mono copies channel 0 into channels
// 1, 4 and 5.
constexpr int kFrontPairSlots[] = {0, 2};
constexpr int kLeftSlots[] = {0, 6};   // channels 0 and 4
constexpr int kRightSlots[] = {2, 7};  // channels 1 and 5
constexpr int kWidenMonoSlots[] = {2, 6, 7};

}  // namespace

// Adds blockFrames samples from frame 0 of the source slot into each target present. The write
// offset is not used.
void InBuffer2_c::addSlotInto(int from, const int* targets, int targetCount) {
    const float* source = getBuffer(from);
    if (source == nullptr) return;
    for (int t = 0; t < targetCount; ++t) {
        float* target = getBuffer(targets[t]);
        if (target != nullptr) bus_kernels::add(source, target, blockFrames);
    }
}

bool InBuffer2_c::getMonoWritePointer(float** out, bool direct, int frames) {
    // Direct writes go to channel 0 even over wider content, and only external buses allow them.
    if (out == nullptr || !ready || (direct && !external) || channelCount < 1 || !fits(frames)) {
        return false;
    }
    // A mono write over stereo or six-channel content lands in the centre buffer and reaches the
    // channels only through mixCentreIn. Over silent or mono content it goes straight into channel
    // 0.
    const bool viaCentre = (hasStereo || hasMulti) && !direct;
    float* base = getBuffer(viaCentre ? kCentreSlot : 0);
    if (base == nullptr) return false;
    if (viaCentre) {
        // Its earlier content was merged already.
        if (centreUsed) clearSlot(kCentreSlot, lastFrames);
        centreUsed = true;
    }
    *out = base + writeOffset;
    // The bus stays pending until a merge, and writeMono and writeStereo refuse while it does.
    writeState = kMonoPending;
    return true;
}

// Content flags only widen here: silent becomes mono, and mono or wider content keeps its flags.
void InBuffer2_c::mixCentreIn() {
    if (hasStereo) addSlotInto(kCentreSlot, kFrontPairSlots, 2);
    if (hasMulti) addSlotInto(kCentreSlot, kChannelSlots, kMaxChannels);
    writeState = kMerged;
    if (getContent() == Content::Silent) hasMono = true;
}

bool InBuffer2_c::getStereoWritePointers(float** left, float** right, int frames) {
    if (left == nullptr || right == nullptr || !ready || channelCount < 2 || !fits(frames)) {
        return false;
    }
    // Six-channel content takes stereo writes into the two side buffers, which mixCentresIn later
    // adds to channels 0 and 4 and channels 1 and 5.
    const int leftSlot = hasMulti ? kCentreSlot : 0;
    const int rightSlot = hasMulti ? kPairSlot : 2;
    if (getBuffer(leftSlot) == nullptr || getBuffer(rightSlot) == nullptr) return false;
    // Mono content is widened by copying channel 0 into channel 1 over the whole block. Mono 0.5
    // becomes 0.5 on both sides before the new pair is written.
    if (hasMono && blockFrames <= capacity && getBuffer(0) != nullptr) {
        bus_kernels::copy(getBuffer(0), getBuffer(2), blockFrames);
        setContent(Content::Stereo);
    } else if (hasMulti) {
        // The centre is cleared when it was used for mono or as the left side. The pair buffer is
        // cleared only after its own use.
        if (centreUsed || pairUsed) clearSlot(kCentreSlot, lastFrames);
        if (pairUsed) clearSlot(kPairSlot, lastFrames);
        pairUsed = true;
    }
    *left = getBuffer(leftSlot) + writeOffset;
    *right = getBuffer(rightSlot) + writeOffset;
    writeState = kStereoPending;
    return true;
}

void InBuffer2_c::mixCentresIn() {
    if (hasMulti) {
        addSlotInto(kCentreSlot, kLeftSlots, 2);
        addSlotInto(kPairSlot, kRightSlots, 2);
    }
    writeState = kMerged;
    if (getContent() == Content::Silent) hasStereo = true;
}

bool InBuffer2_c::getMultiWritePointers(float** out6, int frames) {
    if (out6 == nullptr || !ready || channelCount < kMaxChannels || !fits(frames)) return false;
    for (int slot : kChannelSlots) {
        if (getBuffer(slot) == nullptr) return false;
    }
    // Mono is spread into channels 1, 4 and 5, and stereo into channels 4 and 5. After this all
    // six pointers address the channels directly, with no side buffers.
    if (hasMono && blockFrames <= capacity) {
        for (int slot : kWidenMonoSlots)
            bus_kernels::copy(getBuffer(0), getBuffer(slot), blockFrames);
        setContent(Content::Multi);
    } else if (hasStereo && blockFrames <= capacity) {
        bus_kernels::copyStereo(getBuffer(0), getBuffer(2), getBuffer(6), getBuffer(7),
                                blockFrames);
        setContent(Content::Multi);
    }
    for (int c = 0; c < kMaxChannels; ++c) out6[c] = getBuffer(kChannelSlots[c]) + writeOffset;
    writeState = kMultiPending;
    return true;
}

void InBuffer2_c::markMultichannel() {
    setContent(Content::Multi);
    writeState = kMerged;
}

bool InBuffer2_c::writeMono(const float* data, int count) {
    // Refuses while a requested position is not yet merged. Input where nothing passes 1e-5, such
    // as the 1e-7 fill block, leaves the bus untouched.
    const bool pending = writeState != kNothingWritten && writeState != kMerged;
    if (data == nullptr || count <= 0 || !ready || channelCount < 1 || pending) return false;
    if (!bus_kernels::anyAbove(data, count, kSignalThreshold)) return false;
    float* position = nullptr;
    if (!getMonoWritePointer(&position, false, count)) return false;
    bus_kernels::copy(data, position, count);
    mixCentreIn();
    return true;
}

bool InBuffer2_c::writeStereo(const float* left, const float* right, int count) {
    const bool pending = writeState != kNothingWritten && writeState != kMerged;
    if (left == nullptr || right == nullptr || count <= 0 || !ready || channelCount < 2 ||
        pending) {
        return false;
    }
    if (!bus_kernels::anyAbove(left, count, kSignalThreshold) &&
        !bus_kernels::anyAbove(right, count, kSignalThreshold)) {
        return false;
    }
    float* outLeft = nullptr;
    float* outRight = nullptr;
    if (!getStereoWritePointers(&outLeft, &outRight, count)) return false;
    bus_kernels::copyStereo(left, right, outLeft, outRight, count);
    mixCentresIn();
    return true;
}

void InBuffer2_c::copyFirstToSecond(int frames) {
    float* first = getBuffer(0);
    float* second = getBuffer(2);
    if (first == nullptr || second == nullptr) return;
    // Clamped like addInto. Content flags are not changed, so a bus marked mono keeps its mark.
    const int count = std::clamp(frames, 0, capacity - writeOffset);
    bus_kernels::copy(first + writeOffset, second + writeOffset, count);
}

void InBuffer2_c::collapseToMono(bool average) {
    if (!ready || !hasStereo || getBuffer(0) == nullptr || getBuffer(2) == nullptr) return;
    // Averaging writes the mean of both sides into channel 0 over the whole block and ends in the
    // merged state. Without it, channel 0 (the left side) is kept and the write state is
    // unchanged.
    if (average) {
        writeState = kMonoPending;
        bus_kernels::average(getBuffer(0), getBuffer(2), getBuffer(0), blockFrames);
        writeState = kMerged;
    }
    setContent(Content::Mono);
    if (centreUsed) {
        clearSlot(kCentreSlot, blockFrames);
        centreUsed = false;
    }
    // Channel 1 is cleared over the block, as the centre is above when it was used.
    clearSlot(2, blockFrames);
}
