// WaveRAM2_c's choice of the zones that play a note: key and velocity
// windows, one zone per alternation group picked by the set's "Alt Mode",
// the per-note values written into each chosen zone, and the velocity
// cross-fade of overlapping layers. Runs on the audio thread at note start:
// one pass over the 30 zones, no allocation; each zone's data are read under
// the zone's own lock, only tried, as the render reads them: a zone a loader
// holds is passed over for this note. In a block that found no zone change
// counted with the engine the locks are not tried at all.
#include <algorithm>
#include <cmath>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/parameter.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/pool/zone_read_hold.h"

using namespace pool_layout;

namespace {

constexpr double kKeyZeroFrequency = 8.175798915643707;
constexpr float kMinFadedGain = -0.00001f;
constexpr float kMaxFadedGain = 4.0f;

bool covers(const Parameter_c* zone, int key, int velocity) {
    return zone[kZoneLo].getValue() <= key && key <= zone[kZoneHi].getValue() &&
           zone[kVeloLo].getValue() <= velocity && velocity <= zone[kVeloHi].getValue();
}

}  // namespace

void WaveRAM2_c::selectZonesForNote(int set, const Note_c& note, WaveSample_c** chosen,
                                    int capacity) {
    if (chosen == nullptr || !validSet(set) || getProgramParameters(set) == nullptr) return;
    const bool tryLocks = zoneLocksNeeded();
    int count = 0;
    int zone = 0;
    while (zone < kZonesPerSet) {
        int next = zone + 1;
        const bool qualifies = covers(zoneRow(set, zone), note.key, note.velocity) &&
                               holdsData(set, zone, tryLocks) && count < capacity;
        if (qualifies) {
            int playing = zone;
            if (zone < kZonesPerSet - 1 && zoneValue(set, zone + 1, kAlterne) != 0) {
                const int members = alternationGroupSize(set, zone);
                playing = pickAlternateZone(set, zone, members);
                next = zone + members;
            }
            WaveSample_c& z = zoneAt(set, playing);
            const ZoneReadHold hold(z.lock, tryLocks);
            if (hold.held() && z.getLeft() != nullptr) {
                selectNoteValues(set, playing);
                chosen[count++] = &z;
            }
        }
        zone = next;
    }
    chosen[count] = nullptr;
    if (count > 1) crossFade(chosen, count, note.velocity, tryLocks);
}

bool WaveRAM2_c::holdsData(int set, int zone, bool tryLock) const {
    WaveSample_c& z = zoneAt(set, zone);
    const ZoneReadHold hold(z.lock, tryLock);
    return hold.held() && z.getLeft() != nullptr;
}

// Reads the zone's format: the caller holds the zone's lock.
void WaveRAM2_c::selectNoteValues(int set, int zone) {
    WaveSample_c& z = zoneAt(set, zone);
    const Parameter_c* row = zoneRow(set, zone);
    const double delay = row[kDelay].getScaledValue() * static_cast<double>(sampleRate) * 0.001;
    // Before the pool knows its rate the delay counts as none.
    z.delayFrames = delay > 0.0 ? static_cast<int32_t>(delay) : 0;
    z.rootFrequency =
        static_cast<float>(kKeyZeroFrequency * std::exp2(row[kRoot].getValue() / 12.0));
    z.framesPerRootCycle =
        safeDivide(static_cast<float>(z.getFormat().sampleRate), z.rootFrequency);
    z.gain = row[kVolume].getGain();
}

// Layers whose velocity windows overlap fade into each other across the
// overlap: the upper layer rises, the lower falls. Each zone is read and
// written under its lock, as at its selection; a zone a writer holds now is
// left out (its note start finds it busy too).
void WaveRAM2_c::crossFade(WaveSample_c** chosen, int count, int velocity, bool tryLocks) const {
    int low = 1;
    int high = Note_c::kMaxVelocity;
    for (int i = 0; i < count; ++i) {
        const ZoneReadHold hold(chosen[i]->lock, tryLocks);
        if (!hold.held()) continue;
        low = std::max(low, static_cast<int>(chosen[i]->velocityLow));
        high = std::min(high, static_cast<int>(chosen[i]->velocityHigh));
    }
    const float e =
        low < high ? static_cast<float>(velocity - low + 1) / static_cast<float>(high - low + 2)
                   : 1.0f;
    for (int i = 0; i < count; ++i) {
        WaveSample_c& z = *chosen[i];
        const ZoneReadHold hold(z.lock, tryLocks);
        if (!hold.held()) continue;
        float factor;
        if (z.velocityLow == low && z.velocityHigh > high) {
            factor = e;
        } else if (z.velocityHigh == high && z.velocityLow < low) {
            factor = 1.0f - e;
        } else {
            continue;
        }
        z.gain = std::clamp(z.gain * factor, kMinFadedGain, kMaxFadedGain);
    }
}

int WaveRAM2_c::alternationGroupSize(int set, int first) const {
    if (!validSet(set) || !validZone(first) || getProgramParameters(set) == nullptr) return 1;
    int size = 1;
    while (first + size < kZonesPerSet && zoneValue(set, first + size, kAlterne) != 0) ++size;
    return size;
}

int WaveRAM2_c::pickAlternateZone(int set, int first, int count) {
    if (!validSet(set) || !validZone(first) || getProgramParameters(set) == nullptr) return first;
    uint8_t& last = lastPicked[set * kZonesPerSet + first];
    int picked;
    switch (count > 1 ? getValue(set, kAltMode) : kCycling) {
        case kRandom:
            picked = first + random.next() % count;
            break;
        case kRandomNoRepeat:
            do {
                picked = first + random.next() % count;
            } while (picked == last);
            break;
        default:
            picked = last + 1 >= first + count ? first : last + 1;
            break;
    }
    last = static_cast<uint8_t>(picked);
    return picked;
}

bool WaveRAM2_c::hasZoneForNote(int set, const Note_c& note) const {
    if (!validSet(set) || getProgramParameters(set) == nullptr) return false;
    const bool tryLocks = zoneLocksNeeded();
    for (int zone = 0; zone < kZonesPerSet; ++zone) {
        const Parameter_c* row = zoneRow(set, zone);
        const bool keyFits =
            row[kZoneLo].getValue() <= note.key && note.key <= row[kZoneHi].getValue();
        const bool velocityFits = note.velocity == 0 || (row[kVeloLo].getValue() <= note.velocity &&
                                                         note.velocity <= row[kVeloHi].getValue());
        if (keyFits && velocityFits && holdsData(set, zone, tryLocks)) return true;
    }
    return false;
}
