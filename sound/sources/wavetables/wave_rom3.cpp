// WaveROM3_c: the bank's geometry in the shared store, preparing and
// rebuilding, table look-up and the harmonic sums of a build.
#include "sound/sources/wavetables/wave_rom3.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "framework/base/data/safe_divide.h"
#include "sound/sources/wavetables/wavetable_store.h"

namespace {

constexpr int kHarmonicSlots = WaveROM3_c::kTopHarmonic + 1;  // slot 0 unused
constexpr double kTwoPi = 6.283185307179586;
constexpr double kHalfPi = 1.5707963267948966;
// The taper reaches 0 at this harmonic.
constexpr double kTaperEnd = 384.0;
// Frequency of MIDI note 0.
constexpr double kNoteZeroHz = 8.175798915643707;

float noteFrequency(int note) {
    return static_cast<float>(kNoteZeroHz * std::exp2(note / 12.0));
}

// Harmonic 1 is one sine cycle; harmonic n reads it n times as fast, tapered
// by cos² of its place below the taper's end.
void fillHarmonics(float* h) {
    const int length = WaveROM3_c::kTableLength;
    float* sine = h + length;
    for (int k = 0; k < length; ++k) sine[k] = static_cast<float>(std::sin(k * kTwoPi / length));
    for (int n = 2; n < kHarmonicSlots; ++n) {
        const double c = std::cos((n - 1) * kHalfPi * (1.0 / kTaperEnd));
        const double taper = c * c;
        float* table = h + static_cast<size_t>(n) * length;
        for (int k = 0; k < length; ++k) {
            table[k] = static_cast<float>(sine[(n * k) % length] * taper);
        }
    }
}

}  // namespace

WaveROM3_c::WaveROM3_c(int slotCount, int waveCount, int first, int last)
    : firstNote(first),
      lastNote(last),
      groups((last - first) / kNotesPerGroup + 1),
      groupStride(waveCount * kTableLength),
      waves(waveCount),
      slots(slotCount) {
    const size_t wanted = static_cast<size_t>(groups) * static_cast<size_t>(groupStride);
    const size_t have = WavetableStore::shared().addBank(wanted);
    // A store made for a smaller geometry (or none at all) limits the groups
    // this bank may reach, so a look-up never leaves the store.
    if (have < wanted) groups = groupStride > 0 ? static_cast<int>(have / groupStride) : 0;
}

WaveROM3_c::~WaveROM3_c() {
    WavetableStore::shared().removeBank();
}

void WaveROM3_c::setSampleRate(float rate) {
    Part_c::setSampleRate(rate);
    WavetableStore& store = WavetableStore::shared();
    if (rate == store.storeRate()) return;
    if (buildOnRateChange) buildTables();
    store.setStoreRate(rate);
    for (int s = 0; s < slots; ++s) parameterChanged(s, -1);
}

void WaveROM3_c::prepare(bool build) {
    if (sampleRate < kMinBuildRate) Part_c::setSampleRate(kPrepareRate);
    buildOnRateChange = build;
    if (build) buildTables();
    WavetableStore::shared().setStoreRate(sampleRate);
    ready.store(true);
}

void WaveROM3_c::getTable(int wave, int note, const float** destination) const {
    if (destination != nullptr && isReady()) *destination = tableFor(note, wave);
}

const float* WaveROM3_c::tableFor(int note, int wave) const {
    const float* store = WavetableStore::shared().tables();
    if (store == nullptr || groups < 1 || waves < 1) return nullptr;
    const int group = std::clamp((note - firstNote) / kNotesPerGroup, 0, groups - 1);
    const int w = std::clamp(wave, 0, waves - 1);
    return store + (static_cast<size_t>(group) * waves + w) * kTableLength;
}

int WaveROM3_c::harmonicLimit(int group) const {
    const float f = noteFrequency(firstNote + kNotesPerGroup * group);
    return static_cast<int>(sampleRate / f * kBandLimit);
}

void WaveROM3_c::addHarmonic(int wave, int n, float value, bool reciprocal) {
    if (harmonics == nullptr || building == nullptr || !isReady() || n < 1 || n > kTopHarmonic) {
        return;
    }
    const int w = std::clamp(wave, 0, waves - 1);
    const float amplitude = reciprocal ? safeDivide(1.0f, value) : value;
    const float* h = harmonics.get() + static_cast<size_t>(n) * kTableLength;
    for (int g = 0; g < groups; ++g) {
        // Higher groups have lower limits: once n is out, it stays out.
        if (n >= harmonicLimit(g)) break;
        float* table = building.get() + (static_cast<size_t>(g) * waves + w) * kTableLength;
        for (int k = 0; k < kTableLength; ++k) table[k] += amplitude * h[k];
    }
}

bool WaveROM3_c::beginBuild() {
    building = WavetableStore::shared().newTables();
    harmonics.reset(new (std::nothrow) float[static_cast<size_t>(kHarmonicSlots) * kTableLength]);
    if (building == nullptr || harmonics == nullptr) {
        building.reset();
        harmonics.reset();
        return false;
    }
    fillHarmonics(harmonics.get());
    return true;
}

void WaveROM3_c::finishBuild() {
    if (building == nullptr) return;
    for (int t = 0; t < groups * waves; ++t) {
        normalize(building.get() + static_cast<size_t>(t) * kTableLength, kTableLength);
    }
    harmonics.reset();
    WavetableStore::shared().publish(std::move(building));
}
