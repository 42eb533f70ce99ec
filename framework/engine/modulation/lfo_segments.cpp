// The LFO's segments: the breakpoint tables of the shaped waveforms, entering
// a segment with its carried fraction of a tick, the steps of noise and sample
// and hold, and moving to a phase of the cycle.
#include <algorithm>
#include <cmath>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/parameter.h"
#include "framework/engine/modulation/lfo_simp.h"

namespace {

using B = LFOSimp_c::Breakpoint;

// Breakpoint records as {length %, level, half}. In each table the lengths add up to 100.
constexpr B kSine[] = {{10, 30, 0}, {8, 45, 0},  {6, 50, 0},   {2, 50, 0},  {6, 45, 0},
                       {8, 30, 0},  {10, 0, 0},  {10, -30, 1}, {8, -45, 1}, {6, -50, 1},
                       {2, -50, 1}, {6, -45, 1}, {8, -30, 1},  {10, 0, 1}};
constexpr B kTriangle[] = {{25, 50, 0}, {25, 0, 0}, {25, -50, 1}, {25, 0, 1}};
// Zero-length records jump. Each cycle restarts from 0, jumps to +1, falls to 0 and then to -1
// over half the cycle each.
constexpr B kSawtooth[] = {{0, 50, 0}, {50, 0, 0}, {50, -50, 1}};
constexpr B kSquare[] = {{0, 50, 0}, {50, 50, 0}, {0, -50, 1}, {50, -50, 1}};
// Noise and sample and hold walk the random table; their records are never read.
constexpr B kRandomWalk[] = {{50, 0, 1}, {50, 0, 1}};

// A waveform's records and their count.
struct Table {
    const B* records;
    int count;
};

// Indexed by Waveform, so its order must match that enum.
constexpr Table kTables[LFOSimp_c::kWaveformCount] = {
    {kSine, 14}, {kTriangle, 4}, {kSawtooth, 3}, {kSquare, 4}, {kRandomWalk, 2}, {kRandomWalk, 2},
};

// Level 50 gives 1.0, full scale.
constexpr double kLevelScale = 0.02;  // level 50 is full scale
// Limits the increment per control step when a segment is entered or a random step is taken.
constexpr float kMaxSegmentStep = 2.0f;
// The tighter limit used when moving to a phase.
constexpr float kMaxPhaseStep = 1.0f;
// A cycle of segments that all truncate to 0 ticks holds for this long.
constexpr int32_t kHoldTicks = 8;
constexpr double kStepsPerCycle = 8.0;  // noise and sample and hold
// Phase 1.0 maps just below 256, so the position stays within 0..255 and its fraction stays below
// 1.
constexpr double kLastRandomPosition = 255.999999999744;

float level(const B& b) {
    return static_cast<float>(b.level * kLevelScale);
}

}  // namespace

const LFOSimp_c::Breakpoint* LFOSimp_c::breakpoints(int waveform, int* count) {
    // Out-of-range waveforms are clamped to the first or last table.
    const Table& t = kTables[std::clamp(waveform, 0, kWaveformCount - 1)];
    if (count != nullptr) *count = t.count;
    return t.records;
}

double LFOSimp_c::shareOf(const Breakpoint& b, const Parameter_c* row) const {
    const double s = row[kSymmetry].getScaledValue();
    // A symmetry near 0.5 keeps the table shares unchanged.
    if (s >= 0.499 && s <= 0.501) return b.length;
    // First-half records are scaled by 2s, second-half ones by 2(1 - s). With s 0.3, the
    // triangle's 25s become 15, 15, 35 and 35, which still add up to 100.
    return b.length * (b.half == 0 ? 2.0 * s : 2.0 * (1.0 - s));
}

double LFOSimp_c::segmentTicks(double cycle, double share) {
    // The carry adds up fractions of a step: a cycle of 333.33 with 25% shares gives 83, 83, 83
    // and then 84 steps.
    const double total = cycle * share * 0.01 + ticksCarry;
    const double whole = std::floor(total);
    ticksCarry = static_cast<float>(total - whole);
    return whole;
}

void LFOSimp_c::enterSegment(int k) {
    int count = 0;
    const Breakpoint* records = breakpoints(waveformOf(currentRow), &count);
    const double cycle = cycleTicks(currentRow);
    // A k past the last record, as nextSegment passes after the last segment, wraps to the first.
    if (k < 0 || k >= count) k = 0;
    const int first = k;
    for (;;) {
        // Each cycle restarts from 0, whatever value the last segment left.
        if (k == 0) own.value = 0.0f;
        stage = k;
        target = level(records[k]);
        const int32_t ticks = limitTicks(segmentTicks(cycle, shareOf(records[k], currentRow)));
        if (ticks > 0) {
            // The increment is clamped to ±kMaxSegmentStep.
            own.increment = std::clamp((target - own.value) / static_cast<float>(ticks),
                                       -kMaxSegmentStep, kMaxSegmentStep);
            own.ticks = ticks;
            return;
        }
        // A segment shorter than one step sets the value to its level and the loop moves on to the
        // next record.
        own.value = target;
        k = (k + 1 < count) ? k + 1 : 0;
        if (k == first) {
            // Every segment is shorter than a tick: hold rather than loop.
            own.increment = 0.0f;
            own.ticks = kHoldTicks;
            return;
        }
    }
}

float LFOSimp_c::randomLevel(int position) const {
    // Byte 0 gives -1 and byte 255 gives +1.
    return static_cast<float>(getRandomByte(position) * (1.0 / 255.0) * 2.0 - 1.0);
}

void LFOSimp_c::randomStep() {
    // The mask wraps because the table size is a power of two.
    randomPosition = (randomPosition + 1) & (kRandomTableSize - 1);
    target = randomLevel(randomPosition);
    // Each step lasts an eighth of the cycle, at least one control step.
    const int32_t ticks = std::max<int32_t>(limitTicks(cycleTicks(currentRow) / kStepsPerCycle), 1);
    own.ticks = ticks;
    // Sample and hold jumps to the new level and holds; noise ramps toward it.
    if (waveformOf(currentRow) == kSampleAndHold) {
        own.value = target;
        own.increment = 0.0f;
        return;
    }
    own.increment = std::clamp((target - own.value) / static_cast<float>(ticks), -kMaxSegmentStep,
                               kMaxSegmentStep);
}

void LFOSimp_c::setPhase(float phase) {
    if (!canStep()) return;
    // A NaN phase counts as 0; other phases are limited to 0..1.
    const double p = std::isnan(phase) ? 0.0 : std::clamp(static_cast<double>(phase), 0.0, 1.0);
    if (waveformOf(currentRow) >= kNoise) {
        setRandomPhase(p);
    } else {
        setBreakpointPhase(p);
    }
    storeCells();
}

void LFOSimp_c::setBreakpointPhase(double p) {
    int count = 0;
    const Breakpoint* records = breakpoints(waveformOf(currentRow), &count);
    int k = 0;
    double start = 0.0;
    double share = 0.0;
    // Adds up the segment shares until p falls inside one. The last segment reaches 1.0, so
    // rounding in the shares cannot leave p outside every segment.
    for (; k < count; ++k) {
        share = shareOf(records[k], currentRow) * 0.01;
        const double end = (k == count - 1) ? 1.0 : start + share;
        if (p < end || k == count - 1) break;
        start = end;
    }
    // The fraction already passed within the segment; 0 for a segment of zero share.
    const double c = share > 0.0 ? std::clamp((p - start) / share, 0.0, 1.0) : 0.0;
    // The segment starts at the previous record's level, or at 0 for the first one, as
    // enterSegment does.
    const float previous = k > 0 ? level(records[k - 1]) : 0.0f;
    stage = k;
    target = level(records[k]);
    own.value = static_cast<float>(previous + (target - previous) * c);
    // share × 100 turns the fraction back into percent; this call also updates the tick carry.
    const double ticks = segmentTicks(cycleTicks(currentRow), share * 100.0);
    // Only the rest of the segment remains, at least one step.
    own.ticks = std::max<int32_t>(limitTicks((1.0 - c) * ticks), 1);
    own.increment = std::clamp((target - own.value) / static_cast<float>(own.ticks), -kMaxPhaseStep,
                               kMaxPhaseStep);
}

void LFOSimp_c::setRandomPhase(double p) {
    // Phase 0 gives position 0 with fraction 0, and the step then aims at the level of position 1.
    const double x = p * kLastRandomPosition;
    const int position = std::clamp(static_cast<int>(x), 0, kRandomTableSize - 1);
    const double fraction = x - position;
    randomPosition = (position + 1) & (kRandomTableSize - 1);
    target = randomLevel(randomPosition);
    // The cycle here is sample rate over frequency, without the rate factors that cycleTicks
    // applies.
    const double cycle = safeDivide(static_cast<double>(sampleRate), frequencyOf(currentRow));
    // The part of the eighth-cycle step that remains after the fraction already passed.
    own.ticks = std::max<int32_t>(limitTicks(cycle * (1.0 - fraction) / kStepsPerCycle), 1);
    if (waveformOf(currentRow) == kSampleAndHold) {
        own.value = target;
        own.increment = 0.0f;
        return;
    }
    const float from = randomLevel(position);
    // Noise starts between the previous and next table levels, in proportion to the fraction.
    own.value = static_cast<float>(from + (target - from) * fraction);
    own.increment = std::clamp((target - own.value) / static_cast<float>(own.ticks), -kMaxPhaseStep,
                               kMaxPhaseStep);
}
