// WaveRAM2_c: construction, the parameter table, the per-set queries and the
// limits of the frame positions.
#include "sound/sources/pool/wave_ram2.h"

#include <algorithm>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/base/threads/lock_hold.h"
#include "sound/sources/pool/zone_change_hold.h"

using namespace pool_layout;

namespace {

// The set's own rows, written from slot 0 in this order, so their order is the parameter index of
// each; kFirstZoneParameter of them fill the space before the first zone's block.
constexpr ParameterRow kSetRows[kFirstZoneParameter] = {
    numberRow("Version", "", 200, 9900, 2, 300),
    onOffRow("Reserve00", 0),
    numberRow("Distortion", "%", 0, 100, 2, 0),
    numberRow("Compression", ":1", 100, 2000, 2, 100),
    numberRow("BitCrushing", "Bit", 10, 240, 1, 240),
    onOffRow("Key Sync", 0),
    onOffRow("Reserve05", 0),
    onOffRow("Reserve06", 0),
    onOffRow("Reserve07", 0),
};

// One zone's block of rows, repeated for every zone from zoneParameter(zone, 0); a row's place
// here is the k that zoneParameter(zone, k), zoneValue and setZoneValue take.
constexpr ParameterRow kZoneRows[kZoneParameters] = {
    textRow("Filename", true),
    noteRow("Root", 0, 127, 60),
    noteRow("Zone Lo", 0, 127, 0),
    noteRow("Zone Hi", 0, Parameter_c::kAllNotes, 127),
    numberRow("Velo Lo", "", 1, 127, 0, 1),
    numberRow("Velo Hi", "", 1, 127, 0, 127),
    numberRow("Start Frame", "Samples", 0, 9999999, 0, 0),
    numberRow("End Frame", "Samples", 0, 9999999, 0, 0),
    decibelRow("Volume", -48, 6, 0, true),
    numberRow("Panorama", "", -100, 100, 2, 0),
    onOffRow("Reverse", 0),
    numberRow("Loop Start Frame", "Samples", 0, 9999999, 0, 0),
    numberRow("Loop End Frame", "Samples", 0, 9999999, 0, 0),
    numberRow("Loop Counter", "Samples", 1, 9999, 0, 9999),
    numberRow("Loop Mode", "", 0, 3, 0, 0),
    textRow("Cmd Load Filename", false),
    numberRow("Loop Mod Range", "Samples", 1, 9999999, 0, 10),
    onOffRow("Suppress AutoXCross", 0),
    onOffRow("Alterne", 0),
    numberRow("Delay", "", 0, 999, 1, 0),
};

// A single row, written at kAltMode after all the zone blocks.
constexpr ParameterRow kAltModeRow =
    listRow("Alt Mode", "", kCycling, kRandomNoRepeat, 7, kCycling, "CyclingRandom Random+");

// The positions that follow a zone's length.
constexpr int kFramePositions[] = {kStartFrame, kEndFrame, kLoopStartFrame, kLoopEndFrame,
                                   kLoopModRange};

}  // namespace

// Each lastPicked entry starts at its own index within its set, so entry i holds i % kZonesPerSet.
// Without a valid parameter set the zones get no sharing owner at all.
WaveRAM2_c::WaveRAM2_c() : zones(std::make_unique<WaveSample_c[]>(kZones)) {
    for (int i = 0; i < kZones; ++i) lastPicked[i] = static_cast<uint8_t>(i % kZonesPerSet);
    ParaSet_c* shared = nullptr;
    defineParameters(&shared, kSets);
    if (getParaSet() == nullptr || !getParaSet()->isValid()) return;
    SampleInfo_c record;
    for (int set = 0; set < kSets; ++set) {
        for (int zone = 0; zone < kZonesPerSet; ++zone) {
            // The one record is reset to each zone's (set, zone) before it is handed over, so
            // every zone starts as its own owner with the pool to ask.
            record.setId(set, zone, SampleInfo_c::kOwn);
            zoneAt(set, zone).setSharingOwner(record, this);
        }
    }
}

WaveRAM2_c::~WaveRAM2_c() {
    // The engine that rendered the pool renders no more and may be gone
    // already: the last unloads count themselves with nobody.
    synth = nullptr;
    // synth is cleared first so that unloadAll counts its unloads with no engine.
    unloadAll();
    // Zones still holding data (a lock that could not be had) resolve their
    // own sharing as they go; the pool is no longer there to ask.
    SampleInfo_c record;
    // A blank record and no owner for every zone, loaded or not.
    for (int i = 0; i < kZones; ++i) zones[i].setSharingOwner(record, nullptr);
}

void WaveRAM2_c::defineParameters(ParaSet_c** shared, int programs) {
    // Rows are written into slot 0 only; replicateFirstSlot runs last, once every set, zone and
    // Alt Mode row is in place.
    ParaSet_c* set = obtainParaSet(shared, programs, kParameters);
    if (set == nullptr || !set->isValid()) return;
    Parameter_c* row = set->getSlot(0);
    defineParameterRows(row, kSetRows, kFirstZoneParameter);
    for (int zone = 0; zone < kZonesPerSet; ++zone) {
        defineParameterRows(row + zoneParameter(zone, 0), kZoneRows, kZoneParameters);
    }
    defineParameterRows(row + kAltMode, &kAltModeRow, 1);
    set->replicateFirstSlot();
}

// For each loaded zone the start, loop start, loop end and loop mod range maxima become its last
// frame: a zone of 1000 frames gets 999. End Frame is not among them. A set without parameters
// stops the whole pass, later sets included.
void WaveRAM2_c::setSampleRate(float rate) {
    Part_c::setSampleRate(rate);
    static constexpr int kFollowLength[] = {kStartFrame, kLoopStartFrame, kLoopEndFrame,
                                            kLoopModRange};
    // One count around the zones' changes: none of them waits for a block.
    const ZoneChangeHold change(getSynth());
    // Nothing changes when the hold cannot be had.
    if (!change.held()) return;
    for (int set = 0; set < kSets; ++set) {
        if (getProgramParameters(set) == nullptr) return;
        for (int zone = 0; zone < kZonesPerSet; ++zone) {
            const int length = zoneAt(set, zone).getLength();
            if (length < 1) continue;
            for (int k : kFollowLength) {
                setMaximum(set, zoneParameter(zone, k), length - 1);
                parameterChanged(set, zoneParameter(zone, k));
            }
        }
    }
}

// ---- parameter access ----

Parameter_c* WaveRAM2_c::zoneRow(int set, int zone) const {
    Parameter_c* row = getProgramParameters(set);
    return row != nullptr ? row + zoneParameter(zone, 0) : nullptr;
}

int WaveRAM2_c::zoneValue(int set, int zone, int k) const {
    return getValue(set, zoneParameter(zone, k));
}

void WaveRAM2_c::setZoneValue(int set, int zone, int k, int value) {
    if (ParaSet_c* params = getParaSet()) params->setValue(set, zoneParameter(zone, k), value);
}

void WaveRAM2_c::setZoneText(int set, int zone, int k, const char* text) {
    if (ParaSet_c* params = getParaSet()) params->setText(set, zoneParameter(zone, k), text);
}

// ---- queries ----

WaveSample_c* WaveRAM2_c::getZone(int set, int zone) const {
    return validSet(set) && validZone(zone) ? &zoneAt(set, zone) : nullptr;
}

bool WaveRAM2_c::hasSamples(int set) const {
    return countLoadedZones(set, false) > 0;
}

// A zone counts as loaded when its left channel is there. With stopAtEmpty only the leading run
// counts: zones 0, 1 and 3 loaded give 2, without it 3.
int WaveRAM2_c::countLoadedZones(int set, bool stopAtEmpty) const {
    if (!validSet(set)) return 0;
    int count = 0;
    for (int zone = 0; zone < kZonesPerSet; ++zone) {
        if (zoneAt(set, zone).getLeft() != nullptr) {
            ++count;
        } else if (stopAtEmpty) {
            break;
        }
    }
    return count;
}

// Here a zone counts when its length is above 0; the answer is 0 for an invalid set or when no
// zone counts, and value is never called for the others.
template <typename Fn>
int WaveRAM2_c::maxOverLoadedZones(int set, Fn value) const {
    int best = 0;
    if (!validSet(set)) return best;
    for (int zone = 0; zone < kZonesPerSet; ++zone) {
        const WaveSample_c& z = zoneAt(set, zone);
        if (z.getLength() > 0) best = std::max(best, value(z));
    }
    return best;
}

int WaveRAM2_c::maxSampleRate(int set) const {
    return maxOverLoadedZones(set, [](const WaveSample_c& z) { return z.getFormat().sampleRate; });
}

int WaveRAM2_c::maxBitDepth(int set) const {
    return maxOverLoadedZones(set,
                              [](const WaveSample_c& z) { return int{z.getFormat().bitDepth}; });
}

int WaveRAM2_c::maxChannels(int set) const {
    return maxOverLoadedZones(set,
                              [](const WaveSample_c& z) { return int{z.getFormat().channels}; });
}

// Seconds of each zone with at least one frame, its length over its own rate: 88200 frames at
// 44100 give 2.0.
double WaveRAM2_c::maxDuration(int set) const {
    double longest = 0.0;
    if (!validSet(set)) return longest;
    for (int zone = 0; zone < kZonesPerSet; ++zone) {
        const WaveSample_c& z = zoneAt(set, zone);
        if (z.getLength() < 1) continue;
        longest = std::max(longest, static_cast<double>(z.getLength()) / z.getFormat().sampleRate);
    }
    return longest;
}

std::string WaveRAM2_c::getZoneFileName(int set, int zone) const {
    std::string text;
    // An invalid set or zone leaves the answer empty.
    if (validSet(set) && validZone(zone)) getTextString(set, zoneParameter(zone, kFilename), text);
    return text;
}

// ---- frame positions ----

void WaveRAM2_c::unlimitFrameRanges(int set) {
    if (!validSet(set)) return;
    for (int zone = 0; zone < kZonesPerSet; ++zone) {
        // Every zone's five frame positions are freed up to kUnlimitedFrames, as before a load
        // whose lengths are not yet known.
        for (int k : kFramePositions) setMaximum(set, zoneParameter(zone, k), kUnlimitedFrames);
    }
}

void WaveRAM2_c::limitFrameRanges(int set, int zone, int last) {
    for (int k : kFramePositions) setMaximum(set, zoneParameter(zone, k), last);
}

// Without adjust the parameters are taken as they stand and only copied into the zone. With it,
// end is kept within the zone's frames and start within 0..end, both snapped unless Suppress
// AutoXCross is on, then start is raised to Start Frame. If that leaves start past end, the side
// just changed yields.
void WaveRAM2_c::fixLoopPoints(int set, int zone, bool adjust, bool startChanged) {
    if (!validSet(set) || !validZone(zone) || getProgramParameters(set) == nullptr) return;
    WaveSample_c& z = zoneAt(set, zone);
    int start = zoneValue(set, zone, kLoopStartFrame);
    int end = zoneValue(set, zone, kLoopEndFrame);
    if (adjust) {
        const int last = std::max(z.getLength() - 1, 0);
        end = std::clamp(end, 0, last);
        start = std::clamp(start, 0, end);
        if (zoneValue(set, zone, kSuppressAutoXCross) == 0) {
            z.snapPosition(integrateSamples, true, start);
            z.snapPosition(integrateSamples, true, end);
        }
        // Start Frame 600, loop 100..400: start becomes 600; startChanged then lowers it to 400,
        // else end rises to 600.
        start = std::max(start, zoneValue(set, zone, kStartFrame));
        if (startChanged) {
            start = std::min(start, end);
        } else {
            end = std::max(end, start);
        }
        setZoneValue(set, zone, kLoopStartFrame, start);
        setZoneValue(set, zone, kLoopEndFrame, end);
    }
    // The zone mirrors the parameters in either case, so loopStart and loopEnd always match what
    // was written back.
    z.loopStart = start;
    z.loopEnd = end;
}

void WaveRAM2_c::snapEndFrame(int set, int zone) {
    WaveSample_c* z = getZone(set, zone);
    if (z == nullptr || z->getLeft() == nullptr || getProgramParameters(set) == nullptr) return;
    // The end frame is held to the zone's last frame before either channel is read.
    const int e = std::min(zoneValue(set, zone, kEndFrame), z->getLength() - 1);
    // Scans down from e for the last n where the sample and the one before it differ in sign; with
    // none found the answer is e. The scan stops at n = 2, so the first pair is never tested.
    const auto lastSignChange = [e](const float* x) {
        for (int n = e; n >= 2; --n) {
            if (x[n - 1] * x[n] < 0.0f) return n;
        }
        return e;
    };
    const float* left = z->getLeft();
    // A mono zone reads its left channel twice, so low equals high and no search follows.
    const float* right = z->getRight() != nullptr ? z->getRight() : left;
    // Each channel's crossing is kept within 500 frames below e: e = 10000 with a crossing at 9200
    // gives 9500.
    const int low = std::max(lastSignChange(left), e - 500);
    const int high = std::max(lastSignChange(right), e - 500);
    int result = low;
    // When the channels disagree, the frame between them whose larger sample is lowest wins; the
    // threshold starts at 1.0, so if no frame lies below it, the lower of the two is kept.
    if (low != high) {
        const int from = std::min(low, high);
        const int to = std::max(low, high);
        result = from;
        float quietest = 1.0f;
        for (int i = from; i <= to; ++i) {
            const float level = std::max(left[i], right[i]);
            if (level < quietest) {
                quietest = level;
                result = i;
            }
        }
    }
    setZoneValue(set, zone, kEndFrame, result);
}
