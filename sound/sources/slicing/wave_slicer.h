// WaveSlicer_c: the part "TS00" that cuts one loop slot's sample into up to 64
// slices, each a sound of its own on a key of its own (slice i in pool set
// firstSet + i, played from key 36 + i). It loads the loop's sample into zone
// 0 of all 64 sets (the pool shares the data), finds the slices by onset
// analysis, from a REX file's slice list or from the frame ranges already
// stored in the sets, keeps those whose relative strength passes the "Slice
// Threshold", gives every set its slice's key and frame range, and writes the
// slices into the loop's groove player so the groove replays the loop. Its
// one-slot parameter set holds the loop's name, length, tempo, format facts,
// rating, user texts and the loop browser's search fields; loop files carry
// it as the slicer's block.
//
// Threads: it runs where loop slots are edited, loaded and saved and reaches
// zone data only through the pool. A change that reloads, re-slices or
// rewrites the groove ("Slice Threshold" and "Length" are host-writable, so a
// controller may bring them on the audio thread) is handed to the idle path
// there: slicing allocates, frees, reads zone data and may ask a question.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/base/params/para_set_zobrix.h"
#include "framework/base/system/os_lib.h"
#include "sound/sources/pool/rex_info.h"
#include "sound/sources/samples/wave_base.h"
#include "sound/sources/slicing/onset_detector.h"
#include "sound/sources/slicing/slice_hosts.h"
#include "sound/sources/slicing/slice_record.h"

class SliceDisplayData_c;
class WaveRAM2_c;
class WaveSample_c;

class WaveSlicer_c : public WaveBase_c {
public:
    static constexpr int32_t kPartId = 0x54533030;  // "TS00"
    static constexpr int kParameterCount = 47;
    // Slice i plays from this key + i.
    static constexpr int kFirstKey = 36;
    // Ticks of one 4/4 bar in the groove player.
    static constexpr int kTicksPerBar = 3840;
    // The first pool set of the loop slots; slot k starts at 51 + 64 k.
    static constexpr int kFirstLoopSet = 51;

    // The parameters, in stored order.
    enum Param : int {
        kVersion,
        kFilename,
        kBase,
        kUnusedSliceMode,
        kSliceThreshold,
        kCmdLoadFilename,
        kName,
        kLength,
        kSlices,
        kTempo,
        kLoopDescription,
        kSampleRate,
        kBitDepth,
        kChannels,
        kRating,
        kUser1,
        kUser2,
        kUser3,
        kUser4,
        kSName,
        kSLoopDescription,
        kSLength,
        kSTempo,
        kSSlices,
        kSSampleRate,
        kSBitDepth,
        kSChannels,
        kSRating,
        kSUser1,
        kSUser2,
        kSUser3,
        kSUser4,
        kLoopNameCriteria,
        kLoopDescCriteria,
        kBarsCriteria,
        kSlicesCriteria,
        kTempoCriteria,
        kSampleRateCriteria,
        kBitDepthCriteria,
        kChannelsCriteria,
        kRatingCriteria,
        kUser1Criteria,
        kUser2Criteria,
        kUser3Criteria,
        kUser4Criteria,
        kCriteriaMode,
        kSavePath,
    };

    // Defines the 47 parameters in program slot 0 of `set` and copies them
    // into its other slots (the loop file reader and tests build sets of the
    // same layout with it).
    static void defineParameterTable(ParaSet_c* set);

    WaveSlicer_c();
    ~WaveSlicer_c() override;

    // ---- part ----
    // A caller without a set receives the slicer's own; the 47 parameters are
    // defined unless the set already is.
    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    // On the audio thread a change that has work to do waits for the idle path.
    void parameterChanged(int slot, int param) override;

    // ---- the slicer's operations ----
    // Binds the slicer to its 64 sets, the pool, the display record and the
    // groove player; nothing when one of the three is null. Creates the
    // detector and the parameter set.
    virtual void init(int firstSet, WaveRAM2_c* pool, SliceDisplayData_c* display,
                      SliceGroove_i* groove, int midiChannel);
    // loadFile with the "Filename" when there is one.
    virtual bool reloadFile();
    virtual void zonesFromSlices();
    // Rebuilds the slices from the frame ranges stored in the sets (after a
    // loop file or a project was loaded).
    virtual void slicesFromZones();
    virtual void setLoadEnabled(bool on) { loadEnabled = on; }
    // "Filename" := the file name of zone 0 of the first set, when text is
    // not empty (the text itself is not used).
    virtual void takeFileNameFromZone(const char* text);
    virtual void updateDisplayData();
    // Current slice i; null outside 0..63.
    virtual SliceRecord* getSlice(int i);
    virtual bool loadFile(const char* path);
    virtual void clear();
    virtual bool hasSample() const;
    // Whether "Filename" names the loop's file, loaded or not.
    bool namesSample() const;
    virtual void slice();
    virtual void mapSlicesToZones();
    virtual void setSliceZone(int set, int key, int startFrame, int endFrame);
    virtual void readSliceFrames();
    virtual void autoSlice();
    virtual void resetAndAutoSlice();
    virtual void writeSliceNotes();
    virtual void applySliceThreshold();

    void setSliceCount(int n);
    int getSliceCount() const;
    // Keeps a copy of a REX file's slice list, to be turned into slices.
    void setRexInfo(const Tool::Rex::Info_c& info);
    void setAskBeforeReslice(bool on) { askBeforeReslice = on; }
    void setSaving(bool on) { saving = on; }
    // The loop was edited since it was last stored: its owner marks it when a
    // slice sound's parameters change (on any thread).
    void setModified(bool on) { modified.store(on); }
    bool isModified() const { return modified.load(); }

    // ---- state, for the instrument and tests ----
    int getFirstSet() const { return firstSet; }
    int getDetectedCount() const { return detectedCount; }
    const SliceRecord& getDetected(int i) const { return detected[static_cast<size_t>(i)]; }
    int getSampleLength() const { return sampleLength; }
    bool isAutoSlicePending() const { return autoSlicePending; }
    bool isRexPending() const { return rexPending; }
    bool isAskingBeforeReslice() const { return askBeforeReslice; }
    const Tool::Rex::Info_c& getRexInfo() const { return rexInfo; }

    // The steps of loading and slicing.
    void prepareSliceSets(bool resetZones);
    void importRexSlices();

private:
    WaveSample_c* firstZone() const;
    std::string filename() const;
    // Whether a change of the parameter (-1 all) reloads, re-slices or
    // rewrites the groove.
    static bool hasWork(int param);
    void cmdLoadFilenameChanged(int slot);
    void thresholdChanged();
    // The question before the first re-slice; Yes counts only while the
    // slicer still holds the loop it asked about.
    bool confirmReslice();
    void setBarsAndTempo(int slot, double seconds);
    void setParameterText(int param, const char* text);
    void setParameterValue(int param, int value);

    Parameter_c* parameters = nullptr;
    SliceDisplayData_c* displayData = nullptr;
    int32_t firstSet = -1;
    WaveRAM2_c* pool = nullptr;
    bool loadEnabled = false;
    OsLib_c os;
    std::array<SliceRecord, kMaxSlices> slices{};
    std::array<SliceRecord, kMaxSlices> detected{};
    int32_t detectedCount = 0;
    SliceGroove_i* midiPlayer = nullptr;
    int32_t midiChannel = -1;
    bool autoSlicePending = false;
    int32_t sampleLength = 0;
    std::unique_ptr<OnsetDetector_c> detector;
    bool askBeforeReslice = false;
    bool saving = false;
    std::atomic<bool> modified{false};
    Tool::Rex::Info_c rexInfo;
    bool rexPending = false;
    std::unique_ptr<ParaSetZOBRIX_c> ownSet;
};
