// Gator_c: parameters and pattern links, the step length and ramp, the song
// position lock, and the gated block.
#include "sound/processors/effects/dynamics/gator.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/params/parameter_row.h"
#include "framework/engine/buses/in_buffer2.h"
#include "sound/processors/effects/note_value_items.h"
#include "sound/processors/effects/output_writers.h"

namespace {

namespace items = note_value_items;
using G = Gator_c;

// A step pattern: a text (not a path) with its default steps.
constexpr ParameterRow patternRow(const char* defaultSteps) {
    // The default steps are kept in the row's items field.
    ParameterRow row = textRow("Step On/Off", false);
    row.items = defaultSteps;
    return row;
}

// Rows are in Param order; the left and right patterns default to alternating complementary steps,
// and the Link items run from kLinkOff to kLinkInverse.
constexpr ParameterRow kRows[] = {
    numberRow("Version", "", 200, 9900, 2, 200),
    patternRow("1010101010101010"),
    patternRow("0101010101010101"),
    listRow("Frequency", "Notes", 1, 17, items::kWidth, 13, items::kFrom1To17),
    numberRow("Smooth", "%", 0, 100, 2, 5),
    listRow("Link", "Mode", G::kLinkOff, G::kLinkInverse, 5, G::kLinkOff, " off link xlink"),
    numberRow("Wet", "%", 0, 100, 2, 100),
};
static_assert(std::size(kRows) == G::kParameterCount);

}  // namespace

// A null owner is refused and leaves any earlier source in place.
bool Gator_c::setTimeSource(BarPositionSource_i* owner, int second) {
    if (owner == nullptr) return false;
    timeSource = owner;
    timeSourceSecond = second;
    return true;
}

void Gator_c::defineParameters(ParaSet_c** shared, int programs) {
    const bool creates = shared != nullptr && *shared == nullptr;
    defineParameterSet(obtainParaSet(shared, programs, kParameterCount), kRows, kParameterCount);
    if (creates && paraSet != nullptr) currentRow = paraSet->getSlot(0);
}

// Each '1' becomes '0' and any other character becomes '1', keeping the length: "10x" becomes
// "011".
std::string Gator_c::invertPattern(const std::string& text) {
    std::string inverse(text.size(), '1');
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '1') inverse[i] = '0';
    }
    return inverse;
}

// Bit k is set for a '1' at position k; reading stops after kSteps characters or at the
// terminator, and null text gives 0, so "1010" gives 0x5.
uint16_t Gator_c::patternMask(const char* text) {
    uint16_t mask = 0;
    for (int k = 0; text != nullptr && k < kSteps && text[k] != '\0'; ++k) {
        if (text[k] == '1') mask = static_cast<uint16_t>(mask | (1u << k));
    }
    return mask;
}

// Channel 0 reads the low 16 bits; any other channel reads the high 16 bits.
uint16_t Gator_c::getPatternMask(int channel) const {
    return static_cast<uint16_t>(patterns.load(std::memory_order_relaxed) >>
                                 (channel == 0 ? 0 : 16));
}

float Gator_c::getModulationBase(int which) const {
    if (currentRow == nullptr || which != 0) return 0.0f;
    return currentRow[kWet].getNormalized();
}

void Gator_c::parameterChanged(int slot, int param) {
    Part_c::parameterChanged(slot, param);
    Parameter_c* row = getProgramParameters(slot);
    // linkMode is the value kept by the last recalculate, not the row just changed.
    if (row == nullptr || linkMode == kLinkOff) return;
    const bool inverse = linkMode == kLinkInverse;
    const auto linked = [inverse](const Parameter_c& from) {
        const std::string text = from.getText();
        return inverse ? invertPattern(text) : text;
    };
    // With param -1 both blocks run: right is first derived from left, then left from that right.
    // With plain linking both end up equal to left; with inverse linking, left returns to itself
    // if it holds only '0' and '1'.
    if (param == -1 || param == kLeftPattern) {
        row[kRightPattern].setString(linked(row[kLeftPattern]).c_str());
    }
    if (param == -1 || param == kRightPattern) {
        row[kLeftPattern].setString(linked(row[kRightPattern]).c_str());
    }
}

void Gator_c::recalculate(int /*reason*/, int /*slot*/, int /*param*/) {
    const Parameter_c* row = currentRow;
    if (row == nullptr) return;
    depth = row[kWet].getScaledValue();
    const uint32_t left = patternMask(row[kLeftPattern].getText());
    const uint32_t right = patternMask(row[kRightPattern].getText());
    // Both masks are packed into one atomic word, so the audio thread reads the left and right
    // patterns together.
    patterns.store(left | (right << 16), std::memory_order_relaxed);
    linkMode = row[kLink].getValue();
    const int code = row[kStepNote].getValue();
    // In double and unrounded: a 1/16 step at 120 BPM and 44100 Hz is 5512.5 samples.
    stepLength = static_cast<double>(noteValueToSeconds(code)) * sampleRate;
    // The beats are divided by 4 as if a bar held four beats: a 1/16 note (0.25 beats) is 0.0625
    // bars, and 1 / 0.0625 + 0.1 truncates to 16 steps per bar, the + 0.1 absorbing results like
    // 15.9999.
    stepBars = noteValueToBeats(code) * 0.25f;
    stepsPerBar = std::clamp(static_cast<int>(1.0f / stepBars + 0.1f), 1, 4 * kSteps);
    const float smooth = 1.0f - 0.8f * row[kSmooth].getScaledValue();
    // A smooth of 0 gives a factor of 1 (1000 / sampleRate per sample); a scaled smooth of 1 gives
    // 0.2³ = 0.008 of that, for a slower glide.
    rampRate = smooth * smooth * smooth * safeDivide(1.0f, sampleRate) * 1000.0f;
}

void Gator_c::beginNote(int slot, Note_c n, bool keepState) {
    Part_c::beginNote(slot, n, keepState);
}

void Gator_c::resume() {
    currentStep = 0;
    phase = 0.0;
    for (Glide& g : glides) {
        g.gain = 0.0f;
        g.slope = 0.0f;
    }
}

// Full depth closes the gate to 1e-7; depth 0.5 gives 0.25 + 1e-7.
float Gator_c::offLevel() const {
    const float open = 1.0f - depth;
    return open * open + 1e-7f;
}

void Gator_c::followSongPosition() {
    int bar = 0;
    int position = 0;
    if (timeSource == nullptr || !(stepLength > 0.0)) return;
    if (!timeSource->getBarPosition(&bar, &position) || bar <= 0) return;
    // j and m are the step index and in-step offset of the phase; o and t are the same for the
    // host position. With 16 steps per bar, bar = 88200, position = 44100, a step length of 5512.5
    // and phase = 1000: o = 8 and t = 0, so the phase becomes 45100 and then 44100.
    const int bars = kSteps / stepsPerBar;
    // The phase stays below 16 steps, so both counts are small.
    const int j = static_cast<int>(safeDivide(phase, stepLength));
    const int m = static_cast<int>(std::fmod(phase, stepLength));
    int o = static_cast<int>(static_cast<double>(position) / bar * stepsPerBar) % kSteps;
    const int t = static_cast<int>(std::fmod(static_cast<double>(position), stepLength));
    // For a pattern longer than one bar (8 steps per bar gives 2 bars), o is raised by a bar at a
    // time until it reaches j, so the phase stays in its current bar rather than jumping back to
    // the first.
    if (bars > 1 && o > 0) {
        while (o < j) o += stepsPerBar;
    }
    if (j != o) {
        phase += (o - j) * stepLength;
        // A backward jump below 0 is wrapped by one whole pattern length.
        if (phase < 0.0) phase += kSteps * stepLength;
    }
    if (m != t) phase += t - m;
}

void Gator_c::processAudio(int frames) {
    BusyScope busy(*this);
    if (frames <= 0 || inputBus == nullptr || outputBus == nullptr) return;
    followSongPosition();
    float* inL = nullptr;
    float* inR = nullptr;
    // Mono input is read once and fed to both sides; the output is always written as stereo.
    const bool stereo = inputBus->getContent() == InBuffer2_c::Content::Stereo;
    const bool read = stereo ? inputBus->getStereoReadPointers(&inL, &inR, frames)
                             : inputBus->getMonoReadPointer(&inL, false, frames);
    if (!read) return;
    if (!stereo) inR = inL;
    float* outL = nullptr;
    float* outR = nullptr;
    if (!outputBus->getStereoWritePointers(&outL, &outR, frames)) return;
    const uint32_t masks = patterns.load(std::memory_order_relaxed);
    const float off = offLevel();
    const float ramp = rampRate;
    const double length = stepLength;
    output_writers::withSampleWriter(outputForm(), [&](auto put) {
        for (int n = 0; n < frames; n += 8) {
            if (length > 0.0) {
                // Adding 0.1 moves each step change a tenth of a step early: with a length of
                // 5512.5, step 1 begins once n + 1 + phase reaches 4961.25.
                const double steps = std::floor((n + 1 + phase) / length + 0.1);
                int k = static_cast<int>(std::fmod(steps, static_cast<double>(kSteps)));
                if (k < 0) k += kSteps;
                // Targets are set only when the step changes, so an edited pattern takes effect at
                // the next step boundary.
                if (k != currentStep) {
                    currentStep = k;
                    glides[0].target = (masks >> k) & 1u ? 1.0f : off;
                    glides[1].target = (masks >> (16 + k)) & 1u ? 1.0f : off;
                }
            }
            // The slope chases (target − gain) × ramp through a one-pole filter (0.8 old, 0.2
            // new), so the gain eases into each change rather than jumping.
            for (Glide& g : glides) g.targetSlope = (g.target - g.gain) * ramp;
            const int end = std::min(frames, n + 8);
            for (int i = n; i < end; ++i) {
                const float xL = inL[i];
                const float xR = inR[i];
                put(outL, xL * glides[0].gain);
                put(outR, xR * glides[1].gain);
                for (Glide& g : glides) {
                    g.gain = g.gain + g.slope;
                    g.slope = 0.8f * g.slope + 0.2f * g.targetSlope;
                }
            }
        }
    });
    // The phase moves on only after the block; the steps inside it are counted from the phase at
    // its start.
    phase += frames;
    // The pattern repeats every 16 steps: keeping the phase below that keeps
    // the steps exact however long the transport stays stopped.
    const double pattern = kSteps * length;
    if (pattern > 0.0 && phase >= pattern) phase = std::fmod(phase, pattern);
    outputBus->mixCentresIn();
}
