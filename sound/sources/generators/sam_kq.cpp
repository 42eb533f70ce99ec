// SamKQ_c: the parameter table, note start and the block render of the
// chosen zones.
#include "sound/sources/generators/sam_kq.h"

#include <algorithm>
#include <cmath>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/buses/near_silence.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/pool/zone_read_hold.h"

namespace {

// Row order must match the index constants kVersion through kBaseNote. Base Note defaults to key
// 60.
constexpr ParameterRow kRows[SamKQ_c::kParameterCount] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("On/Off", 1),
    decibelRow("Volume", -48, 6, 0, true),
    numberRow("Panorama", "", -100, 100, 2, 0),
    noteRow("Base Note", 0, 127, 60),
};

}  // namespace

SamKQ_c::SamKQ_c() : Generator_c(true) {}

void SamKQ_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void SamKQ_c::setSources(WaveRAM2_c* samplePool, const float* pitchModulationArray) {
    pool = samplePool;
    pitchModulation = pitchModulationArray;
}

void SamKQ_c::beginNote(int slot, Note_c n, bool keepState) {
    // Without a pool, Part_c's note start is skipped as well, so the note and the current row keep
    // what the previous note left.
    if (pool == nullptr) return;
    Generator_c::beginNote(slot, n, keepState);
    if (currentRow == nullptr) return;
    // Clears the previous note's zones, including the one extra slot beyond kMaxZones. That slot
    // stays null and ends the list.
    std::fill(std::begin(zones), std::end(zones), nullptr);
    std::fill(std::begin(zonePositions), std::end(zonePositions), 0.0);
    pool->selectZonesForNote(programSlot, note, zones, kMaxZones);
    const bool tryLocks = pool->zoneLocksNeeded();
    // The start frame and gain are read under the zone's lock like its data.
    // A zone that another thread holds now (its values being rewritten) has
    // no part in this note: the note plays the zones it could read whole.
    int kept = 0;
    // Each entry is nulled before a held zone is copied down to index kept, which is never above
    // i. Skipped zones leave no gap: zones A, B and C with B held elsewhere become A, C, null.
    for (int i = 0; i < kMaxZones && zones[i] != nullptr; ++i) {
        WaveSample_c* zone = zones[i];
        zones[i] = nullptr;
        const ZoneReadHold hold(zone->lock, tryLocks);
        if (!hold.held()) continue;
        zones[kept] = zone;
        zoneDelays[kept] = zone->delayFrames;
        zonePositions[kept] = zone->getStartFrame();
        zoneGains[kept] = zone->gain;
        ++kept;
    }
    fade = zone_render::EndFade{};
    fadeAtEnd = programSlot > kLastUnfadedSlot;
}

bool SamKQ_c::renderZones(bool /*flag*/, int frames) {
    InBuffer2_c* bus = selectOutputBus(true);
    // Returning false here reports the note finished.
    if (currentRow == nullptr || pool == nullptr || bus == nullptr || frames <= 0) return false;
    bool playing = false;
    const bool tryLocks = pool->zoneLocksNeeded();
    for (int i = 0; i < kMaxZones && zones[i] != nullptr; ++i) {
        // No zone short-circuits the others. Each zone is rendered every block, even after one has
        // reported playing.
        if (renderZone(i, frames, *bus, tryLocks)) playing = true;
    }
    return playing;
}

bool SamKQ_c::renderZone(int i, int frames, InBuffer2_c& bus, bool tryLock) {
    WaveSample_c& zone = *zones[i];
    const ZoneReadHold hold(zone.lock, tryLock);
    if (!hold.held() || zone.getLeft() == nullptr) return false;

    const int delay = zoneDelays[i];
    // A delay that covers the whole block writes nothing and counts down. Returning true keeps the
    // note alive: a delay of 300 with 128 frames leaves 172.
    if (delay >= frames) {
        zoneDelays[i] = delay - frames;
        float* unused = nullptr;
        if (bus.getMonoWritePointer(&unused, false, frames)) bus.mixCentreIn();
        return true;
    }
    // A shorter delay offsets the writes. Delay 40 in a 128-frame block renders 88 frames from
    // frame 40. Later blocks start at frame 0.
    zoneDelays[i] = 0;
    const zone_render::ZoneSource source = sourceOf(zone);
    double position = zonePositions[i];
    // Written as a negation so that a NaN position also ends the zone.
    if (!(position < source.end)) return false;
    const double step = baseStep(zone);
    if (!(step > 0.0)) {
        // A zone that cannot move forward ends rather than holding the voice.
        zonePositions[i] = source.end;
        return false;
    }

    float* left = nullptr;
    float* right = nullptr;
    const bool stereo = source.right != nullptr;
    // A stereo zone needs both channel pointers. A mono zone writes only the left pointer and is
    // mixed to the centre.
    const bool writable = stereo ? bus.getStereoWritePointers(&left, &right, frames)
                                 : bus.getMonoWritePointer(&left, false, frames);
    if (!writable) return false;
    zone_render::renderZoneRun(source, position, step, pitchModulation, zoneGains[i],
                               fadeAtEnd ? &fade : nullptr, left + delay,
                               stereo ? right + delay : nullptr, frames - delay);
    if (stereo) {
        bus.mixCentresIn();
    } else {
        bus.mixCentreIn();
    }
    zonePositions[i] = position;
    const bool playing = position < source.end;
    // Prefetch runs only for a zone that keeps playing.
    if (playing) zone_render::prefetchNextRun(source, position, step, frames);
    return playing;
}

bool SamKQ_c::renderAsIs(int frames, AsIsSink& sink, bool* playing) {
    InBuffer2_c* bus = selectOutputBus(true);
    // The checks on zones[0] and zones[1] require exactly one chosen zone.
    if (currentRow == nullptr || pool == nullptr || bus == nullptr || frames <= 0 ||
        zones[0] == nullptr || zones[1] != nullptr || fadeAtEnd || zoneDelays[0] != 0 ||
        !bus->isUntouched() || frames > kSilenceBlockFrames) {
        return false;
    }
    WaveSample_c& zone = *zones[0];
    const ZoneReadHold hold(zone.lock, pool->zoneLocksNeeded());
    if (!hold.held() || zone.getLeft() == nullptr) return false;
    const zone_render::ZoneSource source = sourceOf(zone);
    // renderZone's stereo write needs two channels.
    if (source.right != nullptr && bus->getChannelCount() < 2) return false;
    const double position = zonePositions[0];
    const double step = baseStep(zone);
    if (!(step > 0.0) || !zone_render::playsAsIs(source, position, step, pitchModulation, frames)) {
        return false;
    }
    // Truncates the position to the frame where the as-is run starts reading both channels.
    const auto k = static_cast<size_t>(position);
    const AsIsRun run{source.left + k, source.right != nullptr ? source.right + k : nullptr,
                      zoneGains[0], bus->fillBlock(), frames};
    // When the sink declines, nothing has been stored yet, so renderZones can still render this
    // block.
    if (!sink.take(run)) return false;
    // The position moves by exactly the block's frames, since the run plays one frame per output
    // frame.
    zonePositions[0] = position + frames;
    *playing = zonePositions[0] < source.end;
    if (*playing) zone_render::prefetchNextRun(source, zonePositions[0], step, frames);
    return true;
}

zone_render::ZoneSource SamKQ_c::sourceOf(const WaveSample_c& zone) {
    const int length = zone.getLength();
    const int endFrame = zone.getEndFrame();
    // An end frame of 0 or below plays the whole length. A larger end is clamped: length 1000 with
    // end frame 1500 gives 1000.
    return {zone.getLeft(), zone.getRight(),
            static_cast<double>(endFrame > 0 ? std::min(endFrame, length) : length)};
}

double SamKQ_c::baseStep(const WaveSample_c& zone) const {
    double ratio = 1.0;
    // Only zones that span all keys are transposed, by the ratio of the note's frequency to the
    // Base Note's frequency. Other zones keep a ratio of 1.
    if (zone.keyHigh == Parameter_c::kAllNotes) {
        ratio = static_cast<double>(keyToFrequency(static_cast<float>(note.key))) /
                keyToFrequency(static_cast<float>(currentRow[kBaseNote].getValue()));
    }
    const float rates = static_cast<float>(zone.getFormat().sampleRate) * getInverseSampleRate();
    const double step = ratio * rates;
    // A NaN, infinite or non-positive step becomes 0, which renderZone ends and renderAsIs
    // declines.
    return std::isfinite(step) && step > 0.0 ? step : 0.0;
}
