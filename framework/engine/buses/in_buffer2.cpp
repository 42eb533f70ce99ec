// Bus set-up, memory and block life: allocation of own and side buffers,
// validation, and clearing from the fill block so that each block starts from
// near-silence while a bus that nobody wrote costs nothing.
#include "framework/engine/buses/in_buffer2.h"

#include <algorithm>
#include <new>

#include "framework/engine/buses/bus_kernels.h"
#include "framework/engine/buses/near_silence.h"

namespace {

// Mono takes one buffer, stereo three, and wider layouts channels + 2; for example, 6 channels
// take 8.
int buffersForChannels(int channels) {
    if (channels <= 1) return 1;
    return channels == 2 ? 3 : channels + 2;
}

}  // namespace

int InBuffer2_c::channelSlot(int channel) {
    // Channels reach buffer slots through kChannelSlots; an out-of-range channel gives -1, which
    // getBuffer turns into null.
    return (channel >= 0 && channel < kMaxChannels) ? kChannelSlots[channel] : -1;
}

float* InBuffer2_c::getBuffer(int slot) const {
    return (slot >= 0 && slot < kBufferSlots) ? buffers[slot] : nullptr;
}

float* InBuffer2_c::getChannel(int channel) const {
    return (channel >= 0 && channel < channelCount) ? getBuffer(channelSlot(channel)) : nullptr;
}

InBuffer2_c::Content InBuffer2_c::getContent() const {
    // When several flags are set, Multi wins over Stereo, and Stereo over Mono; setContent keeps
    // at most one set.
    if (hasMulti) return Content::Multi;
    if (hasStereo) return Content::Stereo;
    return hasMono ? Content::Mono : Content::Silent;
}

void InBuffer2_c::setContent(Content content) {
    hasMono = content == Content::Mono;
    hasStereo = content == Content::Stereo;
    hasMulti = content == Content::Multi;
}

bool InBuffer2_c::ownsSlot(int slot) const {
    if (slot < 0 || slot >= bufferCount) return false;
    // An external bus owns only its centre and pair slots; its channel buffers come from
    // setChannelPointers.
    return !external || slot == kCentreSlot || slot == kPairSlot;
}

void InBuffer2_c::setupExternal(const char* busName, int frames, int channels,
                                const float* silenceBlock) {
    // Frames is not checked here: a capacity of zero or less makes allocate do nothing and leaves
    // validate not ready.
    if (channels > kMaxChannels || silenceBlock == nullptr) return;
    release();
    external = true;
    name = busName ? busName : "unnamed";
    capacity = frames;
    channelCount = channels;
    bufferCount = buffersForChannels(channels);
    silence = silenceBlock;
    // Earlier lent pointers are dropped, and channels stay null until setChannelPointers is
    // called.
    for (float*& buffer : buffers) buffer = nullptr;
    allocate();
    holdOffsetA = false;
    holdOffsetB = true;
    validate();
    clearAll();
}

void InBuffer2_c::setup(const char* busName, int frames, int channels, const float* silenceBlock,
                        bool holdA, bool holdB) {
    if (frames <= 0 || channels < 1 || channels > kMaxChannels || silenceBlock == nullptr) return;
    release();
    external = false;
    name = busName ? busName : "unnamed";
    // An own bus never goes below kMinCapacity frames.
    capacity = std::max(frames, kMinCapacity);
    channelCount = channels;
    bufferCount = buffersForChannels(channels);
    silence = silenceBlock;
    allocate();
    holdOffsetA = holdA;
    holdOffsetB = holdB;
    validate();
    clearAll();
}

void InBuffer2_c::resize(int frames) {
    // Only a ready own bus resizes.
    if (!ready || external) return;
    release();
    capacity = std::max(frames, kMinCapacity);
    allocate();
    validate();
    clearAll();
    // A smaller buffer must not leave block lengths or the write position behind it.
    blockFrames = std::min(blockFrames, capacity);
    // lastFrames bounds the next clearUsed, so it must not exceed the new capacity.
    lastFrames = std::min(lastFrames, capacity);
    writeOffset = std::min(writeOffset, capacity);
}

void InBuffer2_c::setChannelPointers(float* const* pointers) {
    if (!external || pointers == nullptr) return;
    for (int c = 0; c < channelCount; ++c) buffers[kChannelSlots[c]] = pointers[c];
}

bool InBuffer2_c::allocate() {
    if (capacity <= 0) return false;
    // Each buffer gets kSpareFloats beyond capacity and is zero-initialised by the (). A failed
    // nothrow allocation leaves the slot null, and validate finds it.
    const size_t floats = static_cast<size_t>(capacity) + kSpareFloats;
    for (int slot = 0; slot < bufferCount; ++slot) {
        if (!ownsSlot(slot)) continue;
        owned[slot].reset(new (std::nothrow) float[floats]());
        buffers[slot] = owned[slot].get();
    }
    return true;
}

void InBuffer2_c::release() {
    for (int slot = 0; slot < kBufferSlots; ++slot) {
        // Only owned buffers are freed; lent channel pointers stay in buffers.
        if (owned[slot] == nullptr) continue;
        owned[slot].reset();
        buffers[slot] = nullptr;
    }
    ready = false;
}

bool InBuffer2_c::validate() {
    bool ok = capacity > 0 && channelCount > 0 && silence != nullptr;
    for (int slot = 0; slot < bufferCount && ok; ++slot) {
        if (ownsSlot(slot)) ok = buffers[slot] != nullptr;
    }
    ready = ok;
    return ready;
}

void InBuffer2_c::clearSlot(int slot, int frames) {
    float* buffer = getBuffer(slot);
    if (buffer == nullptr || silence == nullptr) return;
    // Frames is clamped to 0 .. capacity, and the fill block repeats every kSilenceBlockFrames.
    bus_kernels::fillFromBlock(buffer, std::clamp(frames, 0, capacity), silence,
                               kSilenceBlockFrames);
}

void InBuffer2_c::clearAll() {
    for (int slot = 0; slot < bufferCount; ++slot) {
        if (ownsSlot(slot)) clearSlot(slot, capacity);
    }
}

void InBuffer2_c::clearSideBuffers(int frames) {
    // Stereo uses only the centre side buffer. Multi uses centre and pair, and pair use clears
    // centre too.
    if (hasStereo && centreUsed) clearSlot(kCentreSlot, frames);
    if (hasMulti) {
        if (centreUsed || pairUsed) clearSlot(kCentreSlot, frames);
        if (pairUsed) clearSlot(kPairSlot, frames);
    }
}

void InBuffer2_c::clearHelpers() {
    // An external bus's channel buffers are lent, so only its side buffers are cleared.
    clearSideBuffers(lastFrames);
}

void InBuffer2_c::clearUsed() {
    const int frames = std::min(lastFrames, capacity);
    clearSideBuffers(frames);
    // Counts the channel buffers the last block's content covered; for example, stereo clears
    // channels 0 and 1 only.
    const int usedChannels = hasMulti ? channelCount : hasStereo ? 2 : hasMono ? 1 : 0;
    for (int c = 0; c < std::min(usedChannels, channelCount); ++c) {
        clearSlot(kChannelSlots[c], frames);
    }
}

void InBuffer2_c::startBlock(int frames) {
    // Frames above capacity are refused, which keeps the previous block's state.
    if (!ready || frames < 0 || frames > capacity) return;
    blockFrames = frames;
    if (external) {
        clearHelpers();
    } else if (writeState != kNothingWritten) {
        clearUsed();
    }
    // This is set after clearing, because clearUsed and clearHelpers read the previous block's
    // length and content flags.
    lastFrames = frames;
    setContent(Content::Silent);
    centreUsed = false;
    pairUsed = false;
    writeState = kNothingWritten;
    writeOffset = 0;
}

bool InBuffer2_c::advanceOffset(int frames) {
    const bool free = !holdOffsetA && !holdOffsetB;
    // An external bus always advances; an own bus advances only when neither hold flag is set, and
    // the result reports which case applied.
    if (external || free) {
        // Kept inside the buffer: a position past the capacity is refused later.
        const long long moved = static_cast<long long>(writeOffset) + std::max(frames, 0);
        // For example, writeOffset 60, frames 10 and capacity 64 give 64; negative frames never
        // move the offset back.
        writeOffset = static_cast<int>(std::min<long long>(moved, capacity));
    }
    return free;
}

bool InBuffer2_c::fits(int frames) const {
    // Widening to long long keeps a huge frames from overflowing; with writeOffset 60 and capacity
    // 64, 4 frames fit but 5 do not.
    return frames >= 0 && static_cast<long long>(writeOffset) + frames <= capacity;
}
