// WaveSlicer_c's slices: loading a loop into its 64 sets, finding the slices
// (analysis, a REX file's list, or the sets' stored ranges), choosing them by
// threshold, giving each set its slice, writing the groove, and clearing.
#include <algorithm>
#include <cmath>
#include <string>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/parameter.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/pool/zone_write_hold.h"
#include "sound/sources/slicing/auto_slice.h"
#include "sound/sources/slicing/slice_display_data.h"
#include "sound/sources/slicing/wave_slicer.h"

namespace {

// The index of a parameter of zone 0, the zone a slice plays from. (The
// slicer's own parameters share some names with the pool's zone parameters.)
constexpr int zoneZero(int k) {
    return pool_layout::zoneParameter(0, k);
}

// A tick position held inside the integers (a zone without frames makes the
// ticks per frame huge).
int tickAt(int frame, float ticksPerFrame) {
    const float ticks = static_cast<float>(frame) * ticksPerFrame;
    if (!(ticks < 2.0e9f)) return 2000000000;
    return ticks > -2.0e9f ? static_cast<int>(ticks) : -2000000000;
}

// A stored slice: the whole of its range counts, at full strength.
SliceRecord storedSlice(int start, int end) {
    return {start, end, 1.0f, 1.0f, SliceRecord::kUnclassified};
}

}  // namespace

bool WaveSlicer_c::loadFile(const char* path) {
    if (parameters == nullptr || !loadEnabled || path == nullptr) return false;
    if (pool->loadZoneSample(firstSet, 0, path)) {
        setParameterText(kFilename, path);
        prepareSliceSets(true);
        slice();
    }
    return hasSample();
}

// Loads the loop's file into zone 0 of the 63 further sets too (the pool
// shares the data); only the first set's load reports a REX slice list.
void WaveSlicer_c::prepareSliceSets(bool resetZones) {
    const std::string path = filename();
    if (path.empty()) return;
    pool->setPostRexInfo(false);
    const int current = getValue(0, kSlices);
    for (int i = 1; i < kMaxSlices; ++i) {
        const int set = firstSet + i;
        pool->unlimitFrameRanges(set);
        if (resetZones || i >= current) setSliceZone(set, kFirstKey + i, 0, 0);
        pool->loadZoneSample(set, 0, path.c_str());
    }
    pool->setPostRexInfo(true);
}

void WaveSlicer_c::slice() {
    if (!saving) {
        if (rexPending) {
            importRexSlices();
        } else {
            resetAndAutoSlice();
        }
    }
    mapSlicesToZones();
    if (saving) return;
    updateDisplayData();
    writeSliceNotes();
}

void WaveSlicer_c::importRexSlices() {
    if (!rexPending) return;
    const std::vector<int32_t>& ends = rexInfo.sliceEnds;
    const int count = std::min(static_cast<int>(ends.size()), kMaxSlices);
    detectedCount = count;
    setValue(0, kSlices, count);
    for (int i = 0; i < count; ++i) {
        const int start = i == 0 ? 0 : ends[static_cast<size_t>(i - 1)] + 1;
        detected[i] = slices[i] = storedSlice(start, ends[static_cast<size_t>(i)]);
    }
    rexPending = false;
}

void WaveSlicer_c::autoSlice() {
    if (parameters == nullptr || detector == nullptr) return;
    WaveSample_c* zone = firstZone();
    if (zone == nullptr) return;
    sampleLength = zone->getLength();
    const std::vector<SliceRecord> found = ::autoSlice(*zone, *detector);
    if (found.empty()) return;
    detectedCount = static_cast<int>(found.size());
    std::copy(found.begin(), found.end(), detected.begin());
    const SampleFormat& format = zone->getFormat();
    setValue(0, kSampleRate, format.sampleRate);
    // The list reads 0 Mono, 1 Stereo: the channel count less one.
    setValue(0, kChannels, format.channels - 1);
    setValue(0, kBitDepth, format.bitDepth);
    autoSlicePending = false;
    rexPending = false;
    applySliceThreshold();
}

void WaveSlicer_c::resetAndAutoSlice() {
    for (int i = 0; i < kMaxSlices; ++i) {
        slices[i].reset();
        detected[i].reset();
    }
    autoSlice();
}

// 0.99999988 is the float two steps below 1: a threshold of 1.000 still keeps
// the strongest candidate.
void WaveSlicer_c::applySliceThreshold() {
    const float threshold = getScaledValue(0, kSliceThreshold) * 0.99999988f;
    int count = 0;
    for (int i = 0; i < detectedCount; ++i) {
        if (detected[i].relativeStrength > threshold) slices[count++] = detected[i];
    }
    if (count == 0) return;
    slices[0].startFrame = 0;
    for (int i = 0; i + 1 < count; ++i) slices[i].endFrame = slices[i + 1].startFrame - 1;
    slices[count - 1].endFrame = sampleLength;
    setValue(0, kSlices, count);
    mapSlicesToZones();
    readSliceFrames();
    updateDisplayData();
    writeSliceNotes();
}

void WaveSlicer_c::slicesFromZones() {
    if (!hasSample()) return;
    autoSlicePending = true;
    const int count = getValue(0, kSlices);
    detectedCount = count;
    prepareSliceSets(false);
    for (int i = 0; i < count && i < kMaxSlices; ++i) {
        const int set = firstSet + i;
        SliceRecord record = storedSlice(pool->getValue(set, zoneZero(pool_layout::kStartFrame)),
                                         pool->getValue(set, zoneZero(pool_layout::kEndFrame)));
        const bool emptyEnd = record.endFrame == 0;
        const WaveSample_c* zone = pool->getZone(set, 0);
        const int last = zone != nullptr ? zone->getLength() - 1 : 0;
        if (!emptyEnd && i == count - 1 && record.endFrame < last) {
            record.endFrame = last;
            pool->setValue(set, zoneZero(pool_layout::kEndFrame), last);
        }
        detected[i] = slices[i] = record;
        if (emptyEnd) {
            setValue(0, kSlices, i);
            break;
        }
    }
    mapSlicesToZones();
    updateDisplayData();
    writeSliceNotes();
}

// One count with the engine around a loop's slices: no slice's rewrite then
// waits for a block of its own. A block stuck past the wait still reads the
// slices: they stay as they are.
void WaveSlicer_c::zonesFromSlices() {
    const ZoneChangeHold change(pool != nullptr ? pool->getSynth() : nullptr);
    if (!change.held()) return;
    for (int i = 0; i < kMaxSlices; ++i) {
        setSliceZone(firstSet + i, kFirstKey + i, slices[i].startFrame, slices[i].endFrame);
    }
    writeSliceNotes();
}

void WaveSlicer_c::mapSlicesToZones() {
    if (pool == nullptr) return;
    pool->setPostRexInfo(false);
    const ZoneChangeHold change(pool->getSynth());
    if (!filename().empty() && change.held()) {
        for (int i = 0; i < kMaxSlices; ++i) {
            setSliceZone(firstSet + i, kFirstKey + i, slices[i].startFrame, slices[i].endFrame);
        }
    }
    pool->setPostRexInfo(true);
}

// Through the pool's change handling, so each value reaches the zone. The
// slice's zone is held for the whole rewrite: a note of the groove playing
// meanwhile finds the slice busy and passes it over rather than start on a
// key from the new slicing and a range from the old.
void WaveSlicer_c::setSliceZone(int set, int key, int startFrame, int endFrame) {
    using namespace pool_layout;
    WaveSample_c* zone = pool->getZone(set, 0);
    if (zone == nullptr) return;
    const ZoneWriteHold write(pool->getSynth(), pool->getLoaderLock(), *zone);
    if (!write.held()) return;
    const int values[][2] = {{kRoot, key},         {kZoneLo, key}, {kZoneHi, key},
                             {kVeloLo, 1},         {kVeloHi, 127}, {kStartFrame, startFrame},
                             {kEndFrame, endFrame}};
    for (const auto& [k, value] : values) pool->setValue(set, zoneZero(k), value);
    pool->snapEndFrame(set, 0);
}

void WaveSlicer_c::readSliceFrames() {
    const int count = std::min(getValue(0, kSlices), kMaxSlices);
    for (int i = 0; i < count; ++i) {
        slices[i].startFrame = pool->getValue(firstSet + i, zoneZero(pool_layout::kStartFrame));
        slices[i].endFrame = pool->getValue(firstSet + i, zoneZero(pool_layout::kEndFrame));
    }
}

void WaveSlicer_c::writeSliceNotes() {
    const WaveSample_c* zone = firstZone();
    if (zone == nullptr || midiPlayer == nullptr) return;
    const int bars = getValue(0, kLength);
    const float ticksPerFrame =
        safeDivide(static_cast<float>(bars * kTicksPerBar), static_cast<float>(zone->getLength()));
    midiPlayer->clearEvents();
    const int count = std::min(getValue(0, kSlices), kMaxSlices);
    for (int i = 0; i < count; ++i) {
        midiPlayer->addEvent(tickAt(slices[i].startFrame, ticksPerFrame), 144, midiChannel,
                             kFirstKey + i, 127);
        midiPlayer->addEvent(tickAt(slices[i].endFrame, ticksPerFrame), 128, midiChannel,
                             kFirstKey + i, 0);
    }
    midiPlayer->alignEvents();
    midiPlayer->setLoopBars(bars);
}

void WaveSlicer_c::clear() {
    if (pool == nullptr || parameters == nullptr) return;
    for (int i = 0; i < kMaxSlices; ++i) {
        const int set = firstSet + i;
        pool->unloadZone(set, 0);
        pool->setText(set, zoneZero(pool_layout::kFilename), "");
        slices[i].reset();
        detected[i].reset();
    }
    setValue(0, kSlices, 0);
    for (int param :
         {kName, kFilename, kCmdLoadFilename, kLoopDescription, kUser1, kUser2, kUser3, kUser4}) {
        setParameterText(param, "");
    }
    const int values[][2] = {{kLength, 1},    {kSlices, 1},   {kTempo, 12000}, {kSampleRate, 44100},
                             {kBitDepth, 32}, {kChannels, 0}, {kRating, 0}};
    for (const auto& [param, value] : values) setParameterValue(param, value);
    if (displayData != nullptr) {
        displayData->sample = nullptr;
        displayData->slices = nullptr;
    }
    updateDisplayData();
}
