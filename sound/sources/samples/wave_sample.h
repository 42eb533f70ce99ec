// WaveSample_c: the sample data of one zone of the sample pool. Up to two
// planar float channels with zeroed guard frames past their end (so a voice
// may read a little past the last frame without a test), the format facts of
// the file they came from, the zone's playback settings that the pool mirrors
// from its parameters for the audio thread, and the zone's own lock.
//
// Threads: loaders hold `lock` (waiting) while they replace the data; the
// sample voice only tries it and then reads the channels, the length and the
// mirrored settings. The readers and writers themselves take no lock.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/base/threads/lock.h"
#include "sound/sources/samples/decoded_sample.h"
#include "sound/sources/samples/sample_data_edits.h"
#include "sound/sources/samples/sample_info.h"

class SampleByteSource;
// A reader of one file format (readWav, readAiff, readD4T).
using SampleFileReader = int (*)(SampleByteSource&, DecodedSample&);

class WaveSample_c : public SampleDataEdits_c {
public:
    // How far snapPosition looks on either side. It runs wherever "Start
    // Frame", "End Frame" and the loop points change, the audio thread among
    // them, so it must stay short however long the sample; and a point further
    // away would no longer be the position asked for.
    static constexpr int kSnapSearchFrames = 2048;

    WaveSample_c() = default;
    // Frees the data (through freeData, so that sharing is resolved first).
    ~WaveSample_c() override;

    // ---- sharing ----
    // When the zone has a pool and its record is linked, the pool hears of it
    // (with a copy of the record), then the record becomes own.
    void releaseSharing() override;
    // Takes the id and file name of the record, and the pool that resolves
    // sharing changes.
    virtual void setSharingOwner(const SampleInfo_c& record, SampleDataEdits_c* pool);
    // Lets go of the zone's data (a shared zone hands them to its borrowers
    // first) and borrows `other`'s: the same arrays, format and order, and a
    // borrowed record naming `other` and its file.
    void borrowFrom(WaveSample_c& other);
    // A zone that reads arrays it does not own takes copies of its own; nothing
    // when it owns them or holds none. False when memory is short: the zone is
    // then empty.
    bool makePrivate();
    // Takes over the arrays a departing zone owns, which this zone reads as its
    // borrower. Nothing is copied or moved: a voice reading them keeps reading
    // the same memory, which no longer goes with the departing zone. False
    // (nothing changes) when this zone reads other arrays.
    bool adoptArraysOf(WaveSample_c& departing);
    // Whether this zone may borrow `other`'s data for the file its record
    // names: other is not itself borrowed and holds frames, both records name
    // the same non-empty file byte for byte, both have the same order, and this
    // zone's channel count (kept from its last content, 0 when never loaded)
    // is 0 or other's.
    bool holdsSameSample(const WaveSample_c& other) const;
    // True when the zone owns the arrays it reads (or reads none).
    bool ownsItsArrays() const { return left == ownedLeft.get() && right == ownedRight.get(); }

    // ---- files ----
    // Frees the data and reads the file by its ending, compared without case:
    // "wav", "aif"/"aiff", "d4t", "d4u" (marked integrated). True when frames
    // were read; the path then becomes the record's file name.
    bool loadSampleFile(const char* path);
    // loadSampleFile with the readers' result: frames, or a negative code of
    // sample_file_codes.h (-1 for an ending without a reader).
    int loadSampleFileResult(const char* path);
    // The readers: frames or a negative code. Each starts by freeing the data;
    // a failure leaves the zone empty.
    int loadWav(const char* path);
    int loadAiff(const char* path);
    int loadD4T(const char* path);
    // The writers: frames or a negative code; on failure no file is left.
    int saveWav24(const char* path) const;
    // The data exactly as held (running sums stay running sums).
    int saveD4T(const char* path) const;
    // saveD4T of the data in forward order; reversed data are turned round
    // for the write and back after it.
    int saveD4TUnreversed(const char* path);

    // ---- data ----
    // Frees the data and allocates `frames` frames of one or two channels
    // (more count as two), handing the arrays out (right null for mono):
    // 16-bit format facts. False, with nothing allocated, when frames or
    // channels are below 1 or memory is short.
    bool allocateData(int frames, int channels, float** outLeft, float** outRight);
    // The rate and bit depth of data written into the arrays by other means
    // than a file reader (a REX file rendered slice by slice); a bit depth
    // outside 0..65535 is held at the nearer end.
    void setRenderedFormat(int32_t sampleRate, int bitDepth);
    // Gives the data up (a shared zone hands them to its borrowers first; a
    // borrowed zone only lets go of them) and clears the file flags. Channels,
    // bit depth and rate keep their values. True when data were present.
    bool freeData();
    // Reverse the data in place when `on` differs from the current order;
    // reverseIntegrated turns running sums into those of the reversed signal.
    // Data shared with other zones are first made the zone's own.
    void setReversed(bool on);
    void reverseIntegrated(bool on);
    // Moves `position` to the nearest snap point of the left channel within
    // kSnapSearchFrames either side: a rising zero crossing (also a falling one with
    // bothDirections), or with `integratedData` (running sums) a local minimum
    // (also a maximum); frame 0 always counts. Nothing for fewer than 8
    // frames; unchanged when no position within reach qualifies.
    void snapPosition(bool integratedData, bool bothDirections, int& position) const;
    // Store n when it is 0 or more.
    void setStartFrame(int n);
    void setEndFrame(int n);

    // ---- what the zone holds ----
    const float* getLeft() const { return left; }
    const float* getRight() const { return right; }
    float* getLeft() { return left; }
    float* getRight() { return right; }
    int getLength() const { return length; }
    const SampleFormat& getFormat() const { return format; }
    bool isIntegrated() const { return integrated; }
    void setIntegrated(bool on) { integrated = on; }
    bool isReversed() const { return reversed; }
    bool isFileLoopFound() const { return fileLoopFound; }
    // Float samples of the last file read that were NaN or infinite and hold 0.
    uint64_t getNonFiniteSamples() const { return nonFiniteSamples; }
    int getStartFrame() const { return startFrame; }
    int getEndFrame() const { return endFrame; }
    const SampleInfo_c& getSharing() const { return sharing; }
    // The record itself, for the pool that marks zones shared or borrowed.
    SampleInfo_c& getSharing() { return sharing; }
    SampleDataEdits_c* getSharingOwner() const { return sharingOwner; }

    Lock_c lock;

    // ---- settings mirrored from the pool's parameters ----
    float framesPerRootCycle = 0.0f;  // sampleRate / rootFrequency, at note start
    float rootFrequency = -1.0f;      // Hz of the zone's root key; -1 before a note
    int32_t keyLow = 0;
    int32_t keyHigh = 127;
    int32_t velocityLow = 1;
    int32_t velocityHigh = 127;
    int32_t loopStart = 0;  // from the file's loop when it has one
    int32_t loopEnd = 0;
    int32_t loopModRange = 0;
    float gain = 1.0f;
    int32_t delayFrames = 0;

protected:
    // Frees the data, opens the file and runs the reader on it.
    int loadWith(const char* path, SampleFileReader reader);
    // Takes over what a reader decoded when it read frames (result > 0).
    int adopt(int result, DecodedSample& decoded);
    void setChannels(std::unique_ptr<float[]> newLeft, std::unique_ptr<float[]> newRight,
                     int frames);

    SampleInfo_c sharing;
    SampleFormat format;
    // The arrays the zone reads; they point into the owned arrays unless the
    // zone borrows another zone's data.
    float* left = nullptr;
    float* right = nullptr;
    std::unique_ptr<float[]> ownedLeft;
    std::unique_ptr<float[]> ownedRight;
    int32_t length = 0;
    bool integrated = false;
    bool fileLoopFound = false;
    bool reversed = false;
    uint64_t nonFiniteSamples = 0;
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    SampleDataEdits_c* sharingOwner = nullptr;
};
