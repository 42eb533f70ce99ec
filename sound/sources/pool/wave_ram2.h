// WaveRAM2_c: the instrument's one sample pool, part "TM04". 435 sets (one
// per sound: the 48 pads, three further pad-like sounds and the 384 slices of
// the six loop slots), each of 30 zones. A zone is a WaveSample_c with its own
// lock; its parameters (file, key and velocity window, frame positions, loop
// settings, volume, reverse, alternation, delay) live in the pool's parameter
// set, program slot = set, and are mirrored into the zone for the audio
// thread. Zones that load the same file share one copy of its samples.
//
// Threads. Loading, unloading, reversing and every sharing change run off the
// audio thread, under the pool's loader lock (taken first, with waiting) and
// then the zone's lock. Such a change that arrives on the audio thread is
// handed to the idle path instead. The sample voice only tries a zone's lock
// once per block and skips a busy zone; zone selection at note start reads
// the parameters and mirrored fields without locks. When a zone that lends
// its data goes, its first borrower takes over the very arrays it already
// reads, so no voice ever reads freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/base/files/disk.h"
#include "framework/base/files/path.h"
#include "framework/base/parts/note.h"
#include "framework/base/parts/part_engine.h"
#include "framework/base/text/text_string.h"
#include "framework/base/threads/lock.h"
#include "platform/os/random.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "sound/sources/samples/wave_base.h"
#include "sound/sources/samples/wave_sample.h"

class FileDialogOwner_i;
class PSUData_i;

class WaveRAM2_c : public WaveBase_c {
public:
    static constexpr int32_t kPartId = 0x544D3034;  // "TM04"
    // The frame positions' maximum while a set waits for its samples.
    static constexpr int kUnlimitedFrames = 999999999;
    // Zone selection at note start gives a voice at most this many zones.
    static constexpr int kMaxZonesPerNote = 4;

    // Builds the zones, each with its sharing record, and the parameter set.
    WaveRAM2_c();
    // Unloads every zone and clears every file name.
    ~WaveRAM2_c() override;

    // ---- part ----
    int getPartId() const override { return kPartId; }
    // Part_c's handling; then each loaded zone's start, loop start, loop end
    // and loop modulation range are limited to its last frame again.
    void setSampleRate(float rate) override;
    // The 610 parameters, defined once per shared set and copied into all slots.
    void defineParameters(ParaSet_c** shared, int programs) override;
    // Runs the handling of a changed parameter of set `set` (index -1: all).
    void parameterChanged(int set, int index) override;

    // ---- sharing ----
    void sharingChanged(const SampleInfo_c& record) override;
    void handOverSharedData(const SampleInfo_c& record) override;
    void makeDataPrivate(const SampleInfo_c& record) override;
    // The first other zone, set by set, whose data this zone may borrow for
    // the file its record names; an own zone found becomes shared. Null when
    // there is none or this zone itself borrows.
    WaveSample_c* findZoneWithSameSample(int set, int zone);

    // ---- queries (set 0..434, zone 0..29) ----
    // Null for a set or zone outside its range.
    WaveSample_c* getZone(int set, int zone) const;
    bool hasSamples(int set) const;
    int countLoadedZones(int set, bool stopAtEmpty) const;
    // The largest value among the set's zones that hold frames, 0 when none.
    int maxSampleRate(int set) const;
    int maxBitDepth(int set) const;
    int maxChannels(int set) const;
    // The longest of those zones in seconds, 0.0 when none.
    double maxDuration(int set) const;
    // The zone's "Filename" (a copy the caller owns); empty outside the ranges.
    std::string getZoneFileName(int set, int zone) const;

    // ---- settings ----
    void setAutoLoad(bool on) { autoLoad = on; }
    void setAskForMissing(bool on) { askForMissing = on; }
    void setSingleKeyZones(bool on) { singleKeyZones = on; }
    void setRexAvailable(bool on) { rexAvailable = on; }
    void setPostRexInfo(bool on) { postRexInfo = on; }
    void setIntegrateSamples(bool on) { integrateSamples = on; }
    void setUseFileLoops(bool on) { useFileLoops = on; }
    // The folders a relative "Filename" is looked for under, in order (the
    // instance hands in a copy of its own search list). Never on the audio thread.
    void setSearchFolders(const Tool::Disk::PathList& folders) { searchFolders = folders; }
    // The file a stored zone path opens: one missing, relative or with a
    // drive letter is looked for under the search folders.
    Tool::Disk::Path_c fileToOpen(const Tool::Disk::Path_c& stored) const;
    // The window the locate-sample chooser stays above; without an owner it
    // has no parent window.
    void setDialogOwner(FileDialogOwner_i* owner) { dialogOwner = owner; }
    bool getAutoLoad() const { return autoLoad; }
    bool getAskForMissing() const { return askForMissing; }
    bool getSingleKeyZones() const { return singleKeyZones; }
    bool getRexAvailable() const { return rexAvailable; }
    bool getIntegrateSamples() const { return integrateSamples; }
    bool getUseFileLoops() const { return useFileLoops; }

    // ---- frame positions ----
    // Lets the five frame positions of all 30 zones reach kUnlimitedFrames, so
    // stored positions survive a program load made before the samples are
    // back; loading a zone narrows them again.
    void unlimitFrameRanges(int set);
    // Moves "End Frame" to a quiet point at most 500 frames before it.
    void snapEndFrame(int set, int zone);
    // Limits the loop points to the data and to each other (adjust), or takes
    // them as they are (a change of all parameters).
    void fixLoopPoints(int set, int zone, bool adjust, bool startChanged);

    // ---- key windows ----
    // Every zone of the set answers to `key` alone ("Zone Hi", then "Zone
    // Lo" unless the high key's handling wrote it, through the change
    // handling). A zone whose stored window and mirror already hold the key
    // is left alone: a bank load keys each pad three times over, and each
    // write reruns the zone's handling.
    void keyZones(int set, int key);
    // A reset of the set brings every zone's window back to `key` (the
    // parameters' own default) instead of the shared one: a set keyed again
    // after every reset then finds its zones keyed already.
    void resetZonesToKey(int set, int key);

    // ---- alternation groups ----
    // Zone - 1's key and velocity window written into zone. Both answer false
    // when a zone's lock could not be had (only tried on the audio thread).
    bool copyRangesFromPrevious(int set, int zone);
    bool updateAlternationRanges(int set, int index, int zone);

    // ---- loading (never on the audio thread) ----
    // Taken before a zone's own lock by everything that changes zone data or
    // sharing records; the audio thread only ever tries it.
    Lock_c& getLoaderLock() { return loaderLock; }
    bool loadSampleIntoZone(int set, int zone, const char* path);
    // REX files render through the REX library; without it nothing loads. A
    // zone holding the same file's rendering lends it instead (a loop slot's
    // 64 sets hold one rendering). More than 65536 slices are refused.
    virtual bool loadRexIntoZone(int set, int zone, const char* path);
    // Tells the user about a file that did not load and, for a missing one,
    // offers to locate it.
    bool loadSampleWithDialogs(int set, int zone, const char* path);
    // loadSampleIntoZone, and loadSampleWithDialogs when that fails for the
    // file's sake; a load the engine refused is reported as refused.
    bool loadZoneSample(int set, int zone, const char* path);
    // The common end of a load, called with the zone's lock held; releases it.
    void finishZoneLoad(int set, int zone, bool process);
    void unloadZone(int set, int zone);
    void clearSet(int set);
    void unloadAll();
    // Loads again every zone of sets first..last that names a file; stops
    // when a box on the way found the state replaced by another load.
    void reloadSets(int first, int last);
    // Replaces the zone's file by the next or previous one of its folder.
    bool stepZoneSample(bool next, int set, int zone);
    StringList getSampleExtensions() const;
    bool isSampleExtension(const char* extension) const;

    // ---- sample files for saving, editing and moved kits ----
    // Every stored path of sets first..last that lies in oldFolder (the folder
    // itself or below it) moves to the same place under newFolder, set
    // through the change handling, so the zone loads from there.
    void rebaseSamplePaths(const Tool::Disk::Path_c& oldFolder, const Tool::Disk::Path_c& newFolder,
                           int first, int last);
    // Puts the zone's sample file into the folder for saving: a copy, found
    // again when an equal one is there, or a D4T file for REX files and when
    // asked. The path to use from now on; empty when the zone names no file
    // or nothing could be written (the caller then keeps its old path).
    Tool::Disk::Path_c copySampleForSaving(int set, int zone, const Tool::Disk::Path_c& folder,
                                           bool asD4T);
    // The zone's sample as a file in the folder for an external editor: a
    // 24-bit WAV when asked and the file is no WAV, else a copy; always under
    // a name that is free. Empty when the zone holds nothing or names no
    // file, or the file could not be written.
    Tool::Disk::Path_c exportZoneAsWav(int set, int zone, const Tool::Disk::Path_c& folder,
                                       bool asWav);

    // ---- zone selection (the audio thread, at note start; zone locks only tried) ----
    // Writes at most `capacity` zones that play the note, then a null entry,
    // with each chosen zone's per-note delay, root frequency, frames per root
    // cycle and gain. Writes nothing without a row for the set. A zone whose
    // lock a loader holds is passed over, as the render passes over it.
    void selectZonesForNote(int set, const Note_c& note, WaveSample_c** chosen, int capacity);
    int alternationGroupSize(int set, int first) const;
    int pickAlternateZone(int set, int first, int count);
    // Whether a loaded zone of the set covers the key (and, unless it is 0,
    // the velocity).
    bool hasZoneForNote(int set, const Note_c& note) const;
    // Whether a read of a zone on this thread must try the zone's lock: false
    // only inside a block on the audio thread that found no zone change
    // counted with the engine. Read once per block step, not per zone.
    bool zoneLocksNeeded() const { return getSynth() == nullptr || getSynth()->zoneLocksNeeded(); }

private:
    bool validSet(int set) const { return set >= 0 && set < pool_layout::kSets; }
    bool validZone(int zone) const { return zone >= 0 && zone < pool_layout::kZonesPerSet; }
    WaveSample_c& zoneAt(int set, int zone) const {
        return zones[set * pool_layout::kZonesPerSet + zone];
    }
    Parameter_c* zoneRow(int set, int zone) const;
    int zoneValue(int set, int zone, int k) const;
    void setZoneValue(int set, int zone, int k, int value);
    void setZoneText(int set, int zone, int k, const char* text);
    template <typename Fn>
    int maxOverLoadedZones(int set, Fn value) const;

    // parameterChanged's steps.
    bool mustDefer(int index) const;
    void defer(int set, int index);
    bool changeZone(int set, int index, int zone);
    void filenameChanged(int set, int zone, bool all);
    bool zoneHighChanged(int set, int zone);
    bool syncKeyRange(int set, int zone, int k);
    void positionChanged(int set, int zone, int k);
    void loopModRangeChanged(int set, int zone, bool all);
    void reverseChanged(int set, int zone);
    void postEditorData(PSUData_i& payload);
    void postSamplesInfo(int set);

    Tool::Disk::Path_c saveZoneAsD4T(int set, int zone, const Tool::Disk::Path_c& target);

    // Loading steps.
    void limitFrameRanges(int set, int zone, int last);
    void processLoadedData(WaveSample_c& zone);
    bool loadChosenFile(int set, int zone, const char* path);
    // A load the engine refused (a block stayed in progress past its wait):
    // noted for loadZoneSample, false.
    bool refuseLoad();
    void reportRefusedLoad(const char* path);
    bool askToLocate(const char* path);
    void askWhetherToKeepAsking();

    void takeOverBorrowers(WaveSample_c& departing);
    // Whether the zone holds data, asked under its lock (only tried: a zone
    // a loader holds counts as empty).
    bool holdsData(int set, int zone, bool tryLock) const;
    void selectNoteValues(int set, int zone);
    void crossFade(WaveSample_c** chosen, int count, int velocity, bool tryLocks) const;

    std::unique_ptr<WaveSample_c[]> zones;
    uint8_t lastPicked[pool_layout::kZones];
    Disk_c disk;
    OsLib_c os;
    bool rexAvailable = false;
    bool postRexInfo = true;
    bool integrateSamples = true;
    bool askForMissing = true;
    bool loadRefused = false;
    bool useFileLoops = true;
    bool autoLoad = true;
    bool singleKeyZones = false;

    // Serialises every change of zone data and sharing records between the
    // threads that load (the audio thread only ever tries it).
    Lock_c loaderLock;
    FileDialogOwner_i* dialogOwner = nullptr;
    Tool::Disk::PathList searchFolders;
    // Zone selection draws from a generator of its own (the audio thread).
    vintrel::os::RandomState random{vintrel::os::randomSeedFromTime()};
};
