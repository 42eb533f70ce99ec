// The audio bus of the engine: a named buffer of 1 to 6 float channels through
// which generators, tone modules, effects, instruments and outputs pass audio.
// A bus tracks what it holds in the current block (nothing, mono, stereo, six
// channels) so writers fill only what they use and readers ask for the layout
// they want; a bus nobody wrote costs nothing to clear. Side buffers collect
// mono and stereo writes into wider content before they are merged in.
//
// Buffers, in order of use:  0 channel 0 (left/mono), 1 centre (side),
// 2 channel 1 (right), 3 second side buffer, 4..7 channels 2..5.
//
// Used on the audio thread only; set-up and resizing happen while audio is stopped.
#pragma once

#include <memory>

class InBuffer2_c {
public:
    static constexpr int kMaxChannels = 6;
    static constexpr int kMinCapacity = 256;
    static constexpr int kSpareFloats = 5;
    static constexpr int kBufferSlots = 8;
    // Level at or below which written samples count as no signal.
    static constexpr double kSignalThreshold = 1e-5;
    // Level above which `isSilent` hears something.
    static constexpr double kAudibleThreshold = 0.001;

    // `writeState` values: what the current block has seen.
    enum WriteState : int {
        kNothingWritten = 0,
        kMonoPending = 1,
        kStereoPending = 2,
        kMultiPending = 3,
        kMerged = 4,
    };
    enum class Content { Silent, Mono, Stereo, Multi };

    InBuffer2_c() = default;
    ~InBuffer2_c() { release(); }
    InBuffer2_c(const InBuffer2_c&) = delete;
    InBuffer2_c& operator=(const InBuffer2_c&) = delete;

    // ---- set-up (not on the audio thread) ----
    // A bus over channel buffers given from outside (host outputs); only the side
    // buffers are owned. Channel pointers come later through setChannelPointers.
    void setupExternal(const char* busName, int frames, int channels, const float* silenceBlock);
    // A bus that owns its buffers; capacity is at least 256 frames.
    void setup(const char* busName, int frames, int channels, const float* silenceBlock, bool holdA,
               bool holdB);
    // New capacity for a ready bus with own buffers; external buses are left alone.
    void resize(int frames);
    // External buses: channel i uses pointers[i] for i < channel count.
    void setChannelPointers(float* const* pointers);

    // ---- block life ----
    // Starts a block: clears what the last block wrote, content silent, offset 0.
    // Ignored when the bus is not ready or frames is outside 0 .. capacity.
    void startBlock(int frames);
    // Moves the write position on after a sub-block (kept within the capacity);
    // true when neither hold flag is set.
    bool advanceOffset(int frames);
    void rewind() { writeOffset = 0; }

    // ---- whole writes ----
    // Copies a signal in when it holds anything above 1e-5; false when nothing was written.
    bool writeMono(const float* data, int count);
    bool writeStereo(const float* left, const float* right, int count);
    // Adds (mixFrom) or copies (copyFrom) another bus's content in, with an
    // optional control-rate gain array; false when nothing was mixed in. A
    // silent source (without forceStereo) hands on only its write state.
    bool mixFrom(InBuffer2_c* source, int frames, bool forceStereo, const float* gain);
    bool copyFrom(InBuffer2_c* source, int frames, bool forceStereo, const float* gain);
    // Copies frames samples of channel 0 into channel 1 at the write offset (clamped).
    void copyFirstToSecond(int frames);
    // Adds the content at the write offset into two plain arrays (either may be null).
    void addInto(float* left, float* right, int count) const;
    // Turns stereo content into mono, averaging both sides or keeping the left.
    void collapseToMono(bool average);
    // True unless mono or stereo content has a sample above 0.001.
    bool isSilent() const;

    // ---- write protocol: ask for positions, write frames samples, then merge ----
    // Every request names the frames it will touch from the write offset and fails,
    // changing nothing, when they do not fit in the capacity.
    bool getMonoWritePointer(float** out, bool direct, int frames);
    bool getStereoWritePointers(float** left, float** right, int frames);
    bool getMultiWritePointers(float** out6, int frames);
    void mixCentreIn();
    void mixCentresIn();
    void markMultichannel();

    // ---- read layouts ----
    bool getMonoReadPointer(float** out, bool allowMix, int frames);
    bool getStereoReadPointers(float** left, float** right, int frames) const;
    bool getMultiReadPointers(float** out6, int frames) const;

    // ---- control-rate scaling (one gain per 8 frames) ----
    static void mixScaled(float* dst, const float* src, int count, const float* gain) noexcept;
    static void copyScaled(float* dst, const float* src, int count, const float* gain) noexcept;

    // ---- state for owners, readers and tests ----
    const char* getName() const { return name; }
    int getChannelCount() const { return channelCount; }
    int getBufferCount() const { return bufferCount; }
    int getCapacity() const { return capacity; }
    int getWriteState() const { return writeState; }
    int getBlockFrames() const { return blockFrames; }
    int getWriteOffset() const { return writeOffset; }
    bool isReady() const { return ready; }
    // Scratch buses a voice's modules share (A) or an instrument's inserts
    // share (B): their owners start them before each voice or each part.
    bool holdsOffsetA() const { return holdOffsetA; }
    bool holdsOffsetB() const { return holdOffsetB; }
    bool isExternal() const { return external; }
    bool carriesSignal() const { return writeState != kNothingWritten; }
    // Started, and neither written nor moved on since: every frame holds the
    // fill block (see fillBlock).
    bool isUntouched() const {
        return ready && !external && writeState == kNothingWritten && writeOffset == 0 &&
               getContent() == Content::Silent;
    }
    // What a started bus holds where nothing was written: this block, over
    // and over (the near-silence block of the engine).
    const float* fillBlock() const { return silence; }
    Content getContent() const;
    bool isCentreUsed() const { return centreUsed; }
    bool isPairUsed() const { return pairUsed; }
    // Buffer by slot (0..7, see the layout above); null when absent.
    float* getBuffer(int slot) const;
    // Buffer of channel 0..5; null when absent.
    float* getChannel(int channel) const;
    static int channelSlot(int channel);

private:
    // Slots of the buffer layout above.
    static constexpr int kCentreSlot = 1;
    static constexpr int kPairSlot = 3;
    static constexpr int kChannelSlots[kMaxChannels] = {0, 2, 4, 5, 6, 7};

    bool allocate();
    void release();
    void clearAll();
    void clearHelpers();
    void clearUsed();
    bool validate();

    bool ownsSlot(int slot) const;
    bool fits(int frames) const;
    void clearSlot(int slot, int frames);
    void clearSideBuffers(int frames);
    void addSlotInto(int from, const int* targets, int targetCount);
    void setContent(Content content);
    bool readAsStereo(float** left, float** right, int frames);
    bool transfer(InBuffer2_c* source, int frames, bool forceStereo, const float* gain, bool add);

    const char* name = "unnamed";
    bool holdOffsetA = false;
    bool holdOffsetB = false;
    const float* silence = nullptr;
    int channelCount = 0;
    int bufferCount = 0;
    int capacity = 0;
    int writeState = kNothingWritten;
    bool ready = false;
    bool external = false;
    bool hasMono = false;
    bool hasStereo = false;
    bool hasMulti = false;
    bool centreUsed = false;
    bool pairUsed = false;
    int blockFrames = 0;
    int lastFrames = 0;
    int writeOffset = 0;
    float* buffers[kBufferSlots] = {};
    std::unique_ptr<float[]> owned[kBufferSlots];
};
