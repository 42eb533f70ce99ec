// The LFO part: its parameter table, its own random table, note starts, the
// "Sync" switch and the rate.
#include "framework/engine/modulation/lfo_simp.h"

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"

namespace {

using P = LFOSimp_c;

// Item names of six characters each, in Waveform order.
constexpr const char* kWaveformItems = "Sine  TriangSawtooSquareNoise Sam&Ho";

// The note values -13 .. 26, five characters each.
constexpr const char* kNoteValueItems =
    "Off  16/1*16/1 16/1T8/1* 8/1  8/1T 4/1* 4/1  4/1T 2/1* 2/1  2/1T "
    "1/1* 1/1  1/1T 1/2* 1/2  1/2T 1/4* 1/4  1/4T 1/8* 1/8  1/8T "
    "1/16*1/16 1/16T1/32*1/32 1/32T1/64 5/16 7/16 9/16 5/8  11/1613/167/8  15/16";

// One row per Param, in enum order; the "Unused" and "Reserve" rows hold their indices.
constexpr ParameterRow kRows[P::kParameterCount] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    onOffRow("S0 On/Off", 1),
    listRow("Waveform", "", 0, P::kWaveformCount - 1, 6, P::kTriangle, kWaveformItems),
    numberRow("Frequency", "Hz", 1, 3200, 2, 100, 4.0f),
    onOffRow("Sync", 1),
    listRow("Frequency", "Notes", P::kNoteValueOff, 26, 5, P::kNoteValueOff, kNoteValueItems),
    numberRow("Unused", "", 0, 96, 0, 0),
    numberRow("Reserve", "", 0, 1, 0, 0),
    numberRow("Reserve", "", 0, 1, 0, 0),
    numberRow("Unused", "", 0, 1, 0, 0),
    numberRow("Symmetry", "%", 4, 96, 2, 50),
};

// A seed of 30 bits from two draws of the process-wide generator: LFOs built
// one after another get different sequences.
uint32_t freshSeed() {
    const auto high = static_cast<uint32_t>(vintrel::os::random15());
    return (high << 15) ^ static_cast<uint32_t>(vintrel::os::random15());
}

}  // namespace

LFOSimp_c::LFOSimp_c() : random(freshSeed()) {
    // Each of the 256 bytes takes the low byte of one draw of the LFO's own generator.
    for (uint8_t& byte : randomTable) byte = static_cast<uint8_t>(random.next() & 0xFF);
}

void LFOSimp_c::defineParameters(ParaSet_c** shared, int programs) {
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
}

void LFOSimp_c::noteOn(int programSlot, Note_c n, bool keepLevel, bool keepPhase) {
    Part_c::noteOn(programSlot, n, keepLevel, keepPhase);
    // Without a runnable row the cells are not touched.
    if (!canRun()) return;
    loadCells();
    if (!keepLevel) own.value = 0.0f;
    // The same sample-rate test as canStep, so the segment entered below can be stepped.
    if (!keepPhase && sampleRate > 1.0f) {
        rateFactorA = 1.0f;
        rateFactorB = 1.0f;
        own.increment = 0.0f;
        // Cleared so that a start on the first segment does not keep the previous note's increment
        // or length.
        own.ticks = 0;
        const int w = waveformOf(currentRow);
        if (w >= kNoise) {
            // The first step starts at once, from a random place of the table.
            randomPosition = random.next() % kRandomTableSize;
            randomStep();
        } else {
            enterSegment(0);
        }
    }
    if (!keepLevel) storeCells();
}

void LFOSimp_c::parameterChanged(int slot, int param) {
    Part_c::parameterChanged(slot, param);
    // Only a change to "Sync", or a param of -1, is handled here.
    if (param != kSync && param != -1) return;
    Parameter_c* row = getProgramParameters(slot);
    if (row == nullptr || row[kSync].isOn()) return;
    // Setting the note value to its minimum makes frequencyOf use the rate in Hz again.
    row[kNoteValue].setValue(row[kNoteValue].getMin());
    row[kSync].setOn(true);
}

float LFOSimp_c::getCycleRate(int programSlot) const {
    const Parameter_c* row = getProgramParameters(programSlot);
    if (row == nullptr || !(sampleRate > 0.0f)) return 0.0f;
    // Cycles per control step: 2 Hz at a control rate of 1000 Hz gives 0.002. Noise and sample and
    // hold give a 32nd of that, 0.0000625.
    double rate = frequencyOf(row) / sampleRate;
    if (waveformOf(row) >= kNoise) rate /= 32.0;
    return static_cast<float>(rate);
}

double LFOSimp_c::frequencyOf(const Parameter_c* row) const {
    const Parameter_c& noteValue = row[kNoteValue];
    // A note value above its minimum locks to the tempo, but only at a tempo of kMinSyncTempo or
    // more; otherwise the rate in Hz is used.
    if (noteValue.getValue() > noteValue.getMin() && tempo >= kMinSyncTempo) {
        return noteValueToFrequency(noteValue.getValue());
    }
    return row[kFrequency].getScaledValue();
}

int LFOSimp_c::waveformOf(const Parameter_c* row) const {
    const int w = row[kWaveform].getValue();
    // Out-of-range values read as sine, unlike breakpoints(), which clamps them.
    return (w >= 0 && w < kWaveformCount) ? w : kSine;
}

double LFOSimp_c::cycleTicks(const Parameter_c* row) const {
    // Control steps per cycle, stretched by both rate factors; noteOn resets those factors to 1.
    return safeDivide(static_cast<double>(sampleRate), frequencyOf(row)) * rateFactorA *
           rateFactorB;
}

void LFOSimp_c::nextSegment() {
    if (!canStep()) return;
    // Starts from the value, increment and ticks that the owner's cells hold now.
    loadCells();
    if (waveformOf(currentRow) >= kNoise) {
        randomStep();
    } else {
        // stage + 1 past the last record wraps to the first in enterSegment.
        enterSegment(stage + 1);
    }
    storeCells();
}

void LFOSimp_c::loadCells() {
    own = {*valueCell, *incrementCell, *ticksCell};
}

void LFOSimp_c::storeCells() {
    // Writes the value first, then the segment's increment and length.
    setCellValue(own.value);
    writeSegment(own.increment, own.ticks);
}
