// WaveRAM2_c's handling of a changed parameter: loading a new file, mirroring
// key and velocity windows, volume, frame positions and loop points into the
// zone, reversing its data, and keeping alternation groups on one window.
#include <algorithm>
#include <string>

#include "framework/base/params/parameter.h"
#include "framework/base/parts/part_engine.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/lock_hold.h"
#include "framework/base/threads/yielding_lock_hold.h"
#include "sound/sources/pool/sample_pool_messages.h"
#include "sound/sources/pool/sample_search_path.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/pool/zone_write_hold.h"

using namespace pool_layout;

namespace {

constexpr float kMinZoneGain = -0.0001f;
constexpr float kMaxZoneGain = 4.0f;

bool isRangeParameter(int k) {
    return k == kZoneLo || k == kZoneHi || k == kVeloLo || k == kVeloHi;
}

}  // namespace

// On the audio thread a change that loads, reverses (waiting for a zone's
// lock) or covers all parameters goes to the idle path.
bool WaveRAM2_c::mustDefer(int index) const {
    const int k = kindOfParameter(index);
    return index == -1 || k == kFilename || k == kCmdLoadFilename || k == kReverse;
}

void WaveRAM2_c::defer(int set, int index) {
    if (PartEngine_i* engine = getSynth()) engine->deferParameterChange(this, set, index);
}

void WaveRAM2_c::parameterChanged(int set, int index) {
    if (!validSet(set) || getProgramParameters(set) == nullptr) return;
    const bool onAudioThread = isAudioThread();
    if (onAudioThread && mustDefer(index)) return defer(set, index);
    // Frame positions read the zone's data: no loader may change it meanwhile.
    // Off the audio thread a lock that cannot be had in time does not stop the
    // change; each zone's own lock still guards its arrays. A question asked
    // while a file loads lets the lock go for its length, so other threads'
    // loads and key changes go on meanwhile.
    YieldingLockHold loader(loaderLock, onAudioThread ? LockHold::Take::Try : LockHold::Take::Wait);
    if (onAudioThread && !loader.held()) return defer(set, index);
    // One count around the whole change: each zone write below then finds no
    // block in flight that reads the zones without their locks. When a block
    // stayed in progress past the wait, each write and load below finds so
    // itself, leaves its zone as it is and a load says so.
    const ZoneChangeHold change(getSynth());

    Part_c::parameterChanged(set, index);
    // A zone's parameter changes nothing in the other zones, a set
    // parameter nothing in any.
    const int zone = zoneOfParameter(index);
    if (index == -1) {
        for (int z = 0; z < kZonesPerSet; ++z) changeZone(set, index, z);
    } else if (zone >= 0 && !changeZone(set, index, zone) && onAudioThread) {
        // A zone the audio thread could not hold (a display draws it): the
        // idle path makes the whole change again from the parameters.
        return defer(set, index);
    }

    if (zone >= 0 && kindOfParameter(index) == kCmdLoadFilename) {
        std::string command;
        getTextString(set, index, command);
        if (command.empty()) return;
        setZoneText(set, zone, kFilename, command.c_str());
        parameterChanged(set, zoneParameter(zone, kFilename));
    }
}

// The zone's playing values are rewritten under its write hold, so a note
// never starts on half of them; key sync and alternation groups reach other
// zones, each held in turn. False when a zone could not be held.
bool WaveRAM2_c::changeZone(int set, int index, int zone) {
    const bool all = index == -1;
    const int k = zoneOfParameter(index) == zone ? kindOfParameter(index) : -1;
    if (all || k == kFilename) filenameChanged(set, zone, all);
    bool whole = true;
    {
        WaveSample_c& z = zoneAt(set, zone);
        const ZoneWriteHold write(getSynth(), loaderLock, z);
        if (!write.held()) return false;
        if (all || k == kZoneLo) {
            z.keyLow = zoneValue(set, zone, kZoneLo);
            whole = syncKeyRange(set, zone, kZoneLo);
        }
        if (all || k == kZoneHi) whole = zoneHighChanged(set, zone) && whole;
        if (all || k == kVeloLo) z.velocityLow = zoneValue(set, zone, kVeloLo);
        if (all || k == kVeloHi) z.velocityHigh = zoneValue(set, zone, kVeloHi);
        whole = updateAlternationRanges(set, index, zone) && whole;
        if (all || k == kVolume) {
            const Parameter_c* volume = zoneRow(set, zone) + kVolume;
            z.gain = std::clamp(volume->getGain(), kMinZoneGain, kMaxZoneGain);
        }
        if (k == kStartFrame || k == kEndFrame) positionChanged(set, zone, k);
        if (all || k == kLoopStartFrame || k == kLoopEndFrame) {
            fixLoopPoints(set, zone, !all, all || k == kLoopStartFrame);
        }
        if (all || k == kLoopModRange) loopModRangeChanged(set, zone, all);
    }
    if (all || k == kReverse) reverseChanged(set, zone);
    return whole;
}

void WaveRAM2_c::filenameChanged(int set, int zone, bool all) {
    unloadZone(set, zone);
    const std::string path = sampleNameAsGiven(getZoneFileName(set, zone).c_str());
    if (!autoLoad || path.empty()) return;
    // A whole program keeps its stored loop points over those of the file.
    const bool fileLoops = useFileLoops;
    if (all) useFileLoops = false;
    loadZoneSample(set, zone, path.c_str());
    useFileLoops = fileLoops;
    postSamplesInfo(set);
}

// With "Key Sync" on, every zone of the set takes the zone's value of the
// key parameter k ("Zone Lo" or "Zone Hi") and its mirror.
bool WaveRAM2_c::syncKeyRange(int set, int zone, int k) {
    if (getValue(set, kKeySync) == 0) return true;
    const WaveSample_c& source = zoneAt(set, zone);
    const int mirror = k == kZoneLo ? source.keyLow : source.keyHigh;
    const int value = zoneValue(set, zone, k);
    bool whole = true;
    for (int other = 0; other < kZonesPerSet; ++other) {
        setZoneValue(set, other, k, value);
        WaveSample_c& z = zoneAt(set, other);
        const ZoneWriteHold write(getSynth(), loaderLock, z);
        if (!write.held()) {
            whole = false;
            continue;
        }
        (k == kZoneLo ? z.keyLow : z.keyHigh) = mirror;
    }
    return whole;
}

bool WaveRAM2_c::zoneHighChanged(int set, int zone) {
    WaveSample_c& z = zoneAt(set, zone);
    const int high = zoneValue(set, zone, kZoneHi);
    if (high == Parameter_c::kAllNotes) {
        if (singleKeyZones) {
            setZoneValue(set, zone, kZoneLo, 0);
            z.keyLow = 0;
        } else {
            setZoneValue(set, zone, kZoneHi, Note_c::kMaxKey);
        }
    }
    z.keyHigh = high;
    if (singleKeyZones && high != Parameter_c::kAllNotes) {
        setValue(set, zoneParameter(zone, kZoneLo), high);
    }
    return syncKeyRange(set, zone, kZoneHi);
}

void WaveRAM2_c::keyZones(int set, int key) {
    const Parameter_c* row = validSet(set) ? getProgramParameters(set) : nullptr;
    if (row == nullptr) return;
    // Read through the row: a bank load asks this of every zone of every pad.
    const auto keyedAt = [this, row, set, key](int zone, int k) {
        const WaveSample_c& z = zoneAt(set, zone);
        return row[zoneParameter(zone, k)].getValue() == key &&
               (k == kZoneLo ? z.keyLow : z.keyHigh) == key;
    };
    for (int zone = 0; zone < kZonesPerSet; ++zone) {
        if (keyedAt(zone, kZoneLo) && keyedAt(zone, kZoneHi)) continue;
        setValue(set, zoneParameter(zone, kZoneHi), key);
        // Single-key zones take their low key from the high one: writing it
        // again would only repeat that change and its notices.
        if (!keyedAt(zone, kZoneLo)) setValue(set, zoneParameter(zone, kZoneLo), key);
    }
}

void WaveRAM2_c::resetZonesToKey(int set, int key) {
    Parameter_c* row = validSet(set) ? getProgramParameters(set) : nullptr;
    if (row == nullptr) return;
    for (int zone = 0; zone < kZonesPerSet; ++zone) {
        for (int k : {kZoneLo, kZoneHi}) {
            Parameter_c& window = row[zoneParameter(zone, k)];
            if (window.getDefault() != key) window.setDefault(key);
        }
    }
}

void WaveRAM2_c::positionChanged(int set, int zone, int k) {
    WaveSample_c& z = zoneAt(set, zone);
    int frame = zoneValue(set, zone, k);
    if (z.getLeft() != nullptr) {
        frame = std::clamp(frame, 0, z.getLength() - 1);
        if (frame > 0 && zoneValue(set, zone, kSuppressAutoXCross) == 0) {
            z.snapPosition(integrateSamples, true, frame);
        }
        setZoneValue(set, zone, k, frame);
    }
    if (k == kStartFrame) {
        z.setStartFrame(frame);
    } else {
        z.setEndFrame(frame);
    }
}

void WaveRAM2_c::loopModRangeChanged(int set, int zone, bool all) {
    WaveSample_c& z = zoneAt(set, zone);
    int range = zoneValue(set, zone, kLoopModRange);
    if (!all && z.getLeft() != nullptr) {
        range = std::clamp(range, 0, z.getLength() - 1);
        setZoneValue(set, zone, kLoopModRange, range);
    }
    z.loopModRange = range;
}

void WaveRAM2_c::reverseChanged(int set, int zone) {
    WaveSample_c& z = zoneAt(set, zone);
    const ZoneWriteHold write(getSynth(), loaderLock, z);
    if (write.held()) z.setReversed(zoneValue(set, zone, kReverse) != 0);
}

// ---- alternation groups ----

// The previous zone's mirrors are written only under the loader lock, which
// the hold takes: they are read without that zone's own lock.
bool WaveRAM2_c::copyRangesFromPrevious(int set, int zone) {
    if (!validSet(set) || zone < 1 || zone >= kZonesPerSet) return true;
    if (getProgramParameters(set) == nullptr) return true;
    for (int k : {kZoneLo, kZoneHi, kVeloLo, kVeloHi}) {
        setZoneValue(set, zone, k, zoneValue(set, zone - 1, k));
    }
    // The mirrors follow, so the velocity cross-fade sees the group's window.
    const WaveSample_c& previous = zoneAt(set, zone - 1);
    WaveSample_c& z = zoneAt(set, zone);
    const ZoneWriteHold write(getSynth(), loaderLock, z);
    if (!write.held()) return false;
    z.keyLow = previous.keyLow;
    z.keyHigh = previous.keyHigh;
    z.velocityLow = previous.velocityLow;
    z.velocityHigh = previous.velocityHigh;
    return true;
}

bool WaveRAM2_c::updateAlternationRanges(int set, int index, int zone) {
    if (!validSet(set) || !validZone(zone) || getProgramParameters(set) == nullptr) return true;
    const bool all = index == -1;
    const int k = zoneOfParameter(index) == zone ? kindOfParameter(index) : -1;
    bool whole = true;
    if ((all || k == kAlterne) && zoneValue(set, zone, kAlterne) != 0) {
        // The first zone has no zone before it to alternate with.
        if (zone == 0) {
            setZoneValue(set, zone, kAlterne, 0);
        } else {
            whole = copyRangesFromPrevious(set, zone);
        }
    }
    if (!all && !isRangeParameter(k)) return whole;
    if (zoneValue(set, zone, kAlterne) != 0) return copyRangesFromPrevious(set, zone) && whole;
    for (int next = zone + 1; next < kZonesPerSet - 1 && zoneValue(set, next, kAlterne) != 0;
         ++next) {
        whole = copyRangesFromPrevious(set, next) && whole;
    }
    return whole;
}

// ---- messages to the instrument ----

void WaveRAM2_c::postEditorData(PSUData_i& payload) {
    if (PartEngine_i* engine = getSynth()) engine->handleEditorData(-1, &payload);
}

void WaveRAM2_c::postSamplesInfo(int set) {
    InstrumentSamplesInfo_c info(set, maxChannels(set), maxBitDepth(set), maxSampleRate(set),
                                 static_cast<float>(maxDuration(set)));
    postEditorData(info);
}
