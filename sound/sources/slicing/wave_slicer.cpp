// WaveSlicer_c: its parameter table, binding, and the handling of a changed
// parameter (reloading, re-slicing at a new threshold after asking, writing
// the groove for a new length, and estimating bars and tempo of a new loop).
#include "sound/sources/slicing/wave_slicer.h"

#include <cmath>
#include <string>

#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/base/parts/part_engine.h"
#include "framework/base/threads/audio_thread.h"
#include "platform/os/dialog_gap.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/slicing/slice_display_data.h"

namespace {

// Each list's items are cut from one string in fixed-width fields, with the width given just
// before the default. These two strings give three items of width 3 and five of width 2.
constexpr const char* kMatchItems = "=  *< <*>";
constexpr const char* kCompareItems = "< > = <=>=";

// The rows are indexed by the parameter numbers, so their order must match the class's parameter
// constants. Tempo uses two decimals with a default of 12000 (120.00), which is why tempoValue
// stores tempo times 100.
constexpr ParameterRow kRows[WaveSlicer_c::kParameterCount] = {
    numberRow("Version", "", 200, 9900, 2, 300),
    textRow("Filename", true),
    noteRow("Base", 0, 127, 36),
    listRow("Unused Slice Mode", "", 0, 1, 4, 0, "Auto1/16"),
    numberRow("Slice Threshold", "", 0, 1000, 3, 0),
    textRow("Cmd Load Filename", false),
    textRow("Name", false),
    numberRow("Length", "Bars", 1, 16, 0, 1),
    numberRow("Slices", "", 1, 64, 0, 1),
    numberRow("Tempo", "", 100, 100000, 2, 12000),
    textRow("Loop Description", false),
    numberRow("SampleRate", "", 1000, 192000, 0, 44100),
    numberRow("BitDepth", "", 1, 32, 0, 32),
    listRow("Channels", "", 0, 1, 6, 0, "Mono  Stereo"),
    numberRow("Rating", "", 0, 10, 0, 0),
    textRow("User1", false),
    textRow("User2", false),
    textRow("User3", false),
    textRow("User4", false),
    textRow("SName", false),
    textRow("SLoop Description", false),
    textRow("SLength", false),
    textRow("STempo", false),
    textRow("SSlices", false),
    textRow("SSampleRate", false),
    textRow("SBitDepth", false),
    listRow("SChannels", "", -1, 1, 7, -1, "Not setMono   Stereo "),
    numberRow("SRating", "", -1, 10, 0, -1),
    textRow("SUser1", false),
    textRow("SUser2", false),
    textRow("SUser3", false),
    textRow("SUser4", false),
    listRow("Loop Name Criteria", "", 0, 2, 3, 2, kMatchItems),
    listRow("Loop Desc Criteria", "", 0, 2, 3, 2, kMatchItems),
    listRow("Bars Criteria", "", 0, 4, 2, 4, kCompareItems),
    listRow("Slices Criteria", "", 0, 4, 2, 4, kCompareItems),
    listRow("Tempo Criteria", "", 0, 4, 2, 4, kCompareItems),
    listRow("SampleRate Criteria", "", 0, 4, 2, 4, kCompareItems),
    listRow("BitDepth Criteria", "", 0, 4, 2, 4, kCompareItems),
    listRow("Channels Criteria", "", 0, 4, 2, 4, kCompareItems),
    listRow("Rating Criteria", "", 0, 4, 2, 4, kCompareItems),
    listRow("User1 Criteria", "", 0, 2, 3, 2, kMatchItems),
    listRow("User2 Criteria", "", 0, 2, 3, 2, kMatchItems),
    listRow("User3 Criteria", "", 0, 2, 3, 2, kMatchItems),
    listRow("User4 Criteria", "", 0, 2, 3, 2, kMatchItems),
    listRow("Criteria Mode", "", 0, 1, 9, 0, "Match AnyMatch All"),
    textRow("Save Path", false),
};

constexpr const char* kResliceCaption = "Warning!";
constexpr const char* kResliceQuestion =
    "Auto reslicing will erase settings for all slices! Proceed?";

// tempo x 100, truncated toward zero and held inside the integers.
int tempoValue(float tempo) {
    // 120.5 gives 12050. NaN fails both comparisons and is not above 0, so it gives 0. 3e7 gives
    // 2000000000.
    const float hundredths = tempo * 100.0f;
    if (!(hundredths > -2.0e9f && hundredths < 2.0e9f)) return hundredths > 0.0f ? 2000000000 : 0;
    return static_cast<int>(hundredths);
}

}  // namespace

WaveSlicer_c::WaveSlicer_c() = default;

WaveSlicer_c::~WaveSlicer_c() {
    // Detaches the set while ownSet still exists, because the member is destroyed only after this
    // body runs.
    useParaSet(nullptr);
}

void WaveSlicer_c::defineParameterTable(ParaSet_c* set) {
    defineParameterSet(set, kRows, kParameterCount);
}

void WaveSlicer_c::defineParameters(ParaSet_c** shared, int /*programs*/) {
    // An empty shared slot receives this slicer's own set. A set is defined only once.
    if (shared != nullptr && *shared == nullptr) *shared = ownSet.get();
    if (ownSet != nullptr && !ownSet->isDefined()) defineParameterTable(ownSet.get());
}

void WaveSlicer_c::init(int first, WaveRAM2_c* samplePool, SliceDisplayData_c* display,
                        SliceGroove_i* groove, int channel) {
    // Any missing collaborator makes init return before any field is set.
    if (samplePool == nullptr || display == nullptr || groove == nullptr) return;
    firstSet = first;
    pool = samplePool;
    displayData = display;
    midiPlayer = groove;
    midiChannel = channel;
    loadEnabled = true;
    detector = std::make_unique<OnsetDetector_c>();
    autoSlicePending = true;
    // The set is created, put in use and defined before getProgramParameters reads it.
    ownSet = std::make_unique<ParaSetZOBRIX_c>(kPartId, 1, kParameterCount);
    useParaSet(ownSet.get());
    defineParameters(nullptr, 1);
    parameters = getProgramParameters(0);
}

bool WaveSlicer_c::hasWork(int param) {
    return param == -1 || param == kFilename || param == kSliceThreshold || param == kLength ||
           param == kCmdLoadFilename;
}

void WaveSlicer_c::parameterChanged(int slot, int param) {
    if (getParaSet() == nullptr || slot != 0) return;
    // Reloading and slicing are moved off the audio thread into the engine. Without an engine, the
    // change is dropped.
    if (hasWork(param) && isAudioThread()) {
        if (PartEngine_i* engine = getSynth()) engine->deferParameterChange(this, slot, param);
        return;
    }
    parameters = getProgramParameters(0);
    if (parameters == nullptr) return;
    // For a full update, the order is reload, then threshold, then writing the groove, so each
    // step sees the previous one's result.
    const bool all = param == -1;
    if (all || param == kFilename) reloadFile();
    if (all || param == kSliceThreshold) {
        // Only the first threshold change asks. A "no" returns before the length, command and
        // refresh steps, even for a full update.
        if (askBeforeReslice) {
            if (!confirmReslice()) return;
            // A pending analysis is run, mapped onto the zones, shown and written to the groove
            // before the threshold is applied.
            if (autoSlicePending) {
                resetAndAutoSlice();
                mapSlicesToZones();
                updateDisplayData();
                writeSliceNotes();
            }
            askBeforeReslice = false;
        }
        thresholdChanged();
    }
    // A missing or zero-length sample writes no groove.
    if ((all || param == kLength) && hasSample()) writeSliceNotes();
    if (param == kCmdLoadFilename) cmdLoadFilenameChanged(slot);
    // The editor is refreshed only for a threshold change, not for a full update.
    if (param == kSliceThreshold && displayData != nullptr && displayData->owner != nullptr) {
        displayData->owner->refreshEditor();
    }
}

// The question lets go of the engine's lock while it waits for its answer
// (the presenter's dialog gap): meanwhile a load may have replaced the loop,
// its slices or the question itself.
bool WaveSlicer_c::confirmReslice() {
    // The filename taken before asking tells whether another loop was loaded while the dialog was
    // open.
    const std::string asked = filename();
    return os.askYesNo(kResliceCaption, kResliceQuestion) &&
           vintrel::os::stateKeptOverLastDialog() && askBeforeReslice && filename() == asked;
}

void WaveSlicer_c::thresholdChanged() {
    if (!hasSample()) return;
    applySliceThreshold();
    if (displayData != nullptr && displayData->owner != nullptr) {
        // The loop index counts 64 sets per loop, so a firstSet of kFirstLoopSet + 128 is loop 2.
        displayData->owner->resetSliceGroups((firstSet - kFirstLoopSet) / kMaxSlices);
    }
}

void WaveSlicer_c::cmdLoadFilenameChanged(int slot) {
    std::string path;
    getTextString(slot, kCmdLoadFilename, path);
    if (path.empty()) return;
    // The path goes into the filename and is reloaded through parameterChanged. The bars are then
    // estimated from the loaded sets, and the length step writes the groove.
    parameters[kFilename].setString(path.c_str());
    parameterChanged(slot, kFilename);
    // Without a pool, the duration 0 makes setBarsAndTempo return at once.
    setBarsAndTempo(slot, pool != nullptr ? pool->maxDuration(firstSet) : 0.0);
    parameterChanged(slot, kLength);
}

// A REX file brings its tempo; otherwise the loop is taken as 1, 2, 4, 8 or
// 16 bars, the fewest that give a tempo above 160 or one in 80..160 with at
// most 20 slices per bar. A loop without duration keeps its length and tempo
// rather than getting an infinite tempo.
void WaveSlicer_c::setBarsAndTempo(int slot, double seconds) {
    // The negated comparison also rejects NaN.
    if (!(seconds > 0.0)) return;
    const float duration = static_cast<float>(seconds);
    float tempo = 0.0f;
    int bars = 1;
    if (rexPending) {
        tempo = rexInfo.tempo;
        // 0.0041666669 is 1/240, one bar of four beats at 60 s per minute: 120 bpm over 8 s gives
        // floor(4.0), which is 4 bars.
        bars = static_cast<int>(std::floor(tempo * duration * 0.0041666669f));
    } else {
        // For an 8 s loop: 1 bar gives tempo 30, 2 bars give 60, and 4 bars give 120, which is
        // kept if the slices number at most 80.
        const float slicesNow = static_cast<float>(getValue(slot, kSlices));
        for (; bars <= 16; bars *= 2) {
            tempo = static_cast<float>(bars * 240) * (1.0f / duration);
            if (tempo > 160.0f || (tempo > 80.0f && tempo <= 160.0f &&
                                   slicesNow / static_cast<float>(bars) <= 20.0f)) {
                break;
            }
        }
    }
    setValue(slot, kLength, bars);
    setValue(slot, kTempo, tempoValue(tempo));
}

bool WaveSlicer_c::reloadFile() {
    const std::string path = filename();
    // An empty filename reports false without trying to load.
    return !path.empty() && loadFile(path.c_str());
}

void WaveSlicer_c::takeFileNameFromZone(const char* text) {
    // The text is only tested for being non-empty. The name written comes from the pool's stored
    // zone file, reduced to its file-name part.
    if (text == nullptr || *text == '\0' || pool == nullptr) return;
    const Tool::Disk::Path_c stored(pool->getZoneFileName(firstSet, 0).c_str());
    getParaSet()->setText(0, kFilename, stored.getFileName().c_str());
}

void WaveSlicer_c::updateDisplayData() {
    if (displayData == nullptr) return;
    // The display gets the first of the 64 records, so it reads the whole array from there.
    displayData->sample = firstZone();
    displayData->slices = getSlice(0);
}

SliceRecord* WaveSlicer_c::getSlice(int i) {
    if (i < 0 || i >= kMaxSlices) return nullptr;
    return &slices[static_cast<size_t>(i)];
}

bool WaveSlicer_c::hasSample() const {
    const WaveSample_c* zone = firstZone();
    // A zone with no frames counts as no sample.
    return zone != nullptr && zone->getLength() > 0;
}

bool WaveSlicer_c::namesSample() const {
    return !filename().empty();
}

void WaveSlicer_c::setSliceCount(int n) {
    setValue(0, kSlices, n);
}

int WaveSlicer_c::getSliceCount() const {
    return getValue(0, kSlices);
}

void WaveSlicer_c::setRexInfo(const Tool::Rex::Info_c& info) {
    rexInfo = info;
    // The pending flag makes setBarsAndTempo take the tempo from this info instead of guessing.
    rexPending = true;
}

WaveSample_c* WaveSlicer_c::firstZone() const {
    return pool != nullptr ? pool->getZone(firstSet, 0) : nullptr;
}

std::string WaveSlicer_c::filename() const {
    std::string path;
    getTextString(0, kFilename, path);
    return path;
}

void WaveSlicer_c::setParameterText(int param, const char* text) {
    // Before init, or when the set has no parameters, writes are ignored.
    if (parameters != nullptr) parameters[param].setString(text);
}

void WaveSlicer_c::setParameterValue(int param, int value) {
    if (parameters != nullptr) parameters[param].setValue(value);
}
