// Part_c life: construction, engine attachment, rate and tempo, note start with
// key tracking and velocity gain, activation, buses and tempo-sync note values.
#include "framework/base/parts/part.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <thread>

#include "framework/base/data/frame_count.h"
#include "framework/base/data/safe_divide.h"
#include "framework/base/params/para_set.h"
#include "framework/base/params/para_set_zobrix.h"
#include "framework/base/parts/part_engine.h"
#include "framework/base/parts/tuning_table.h"
#include "framework/base/threads/audio_thread.h"

namespace {

constexpr double kKeyTrackPerKey = 0.010416667;  // 1/96
constexpr double kVelocityScale = 0.031496;

// Counted for every part of the process: see Part_c::programSlotMoves.
std::atomic<uint64_t> slotMoves{0};

// p(x)^4 approximates 2^x: velocity 127 gives about 4, 64 about 1, 0 about 0.25.
float velocityGainOf(int velocity) {
    const double x = velocity * kVelocityScale - 2.0;
    const double p =
        ((0.000837907344980747 * x + 0.0155045803798573) * x + 0.173804692740267) * x + 1.0;
    const double p2 = p * p;
    return static_cast<float>(p2 * p2);
}

struct NoteValue {
    int code;
    float beats;
};

constexpr NoteValue kNoteValues[] = {
    {0, 6.0f},    {1, 4.0f},     {2, 2.6666f},   {3, 3.0f},    {4, 2.0f},     {5, 1.3333f},
    {6, 1.5f},    {8, 0.6666f},  {9, 0.75f},     {10, 0.5f},   {11, 0.3333f}, {12, 0.375f},
    {13, 0.25f},  {14, 0.1666f}, {15, 0.1875f},  {16, 0.125f}, {17, 0.0833f}, {18, 0.0625f},
    {19, 1.25f},  {20, 1.75f},   {21, 2.25f},    {22, 2.5f},   {23, 2.75f},   {24, 3.25f},
    {25, 3.5f},   {26, 3.75f},   {-1, 5.3333f},  {-2, 8.0f},   {-3, 12.0f},   {-4, 10.6666f},
    {-5, 16.0f},  {-6, 24.0f},   {-7, 21.3333f}, {-8, 32.0f},  {-9, 48.0f},   {-10, 42.6666f},
    {-11, 64.0f}, {-12, 96.0f},
};

}  // namespace

Part_c::Part_c() = default;

Part_c::~Part_c() {
    note.reset();
}

void Part_c::attachSynth(PartEngine_i* engine, TuningTable_i* table) {
    if (engine == nullptr) return;
    synth = engine;
    const uint32_t id = static_cast<uint32_t>(getPartId());
    // Byte by byte, most significant first; a zero byte ends the text early.
    for (int i = 0; i < 4; ++i) partIdText[i] = static_cast<char>((id >> (24 - 8 * i)) & 0xFF);
    partIdText[4] = '\0';
    hasPartIdText = true;
    tuningTable = table;
}

void Part_c::setPartIdText(const char* text) {
    std::fill(std::begin(partIdText), std::end(partIdText), '\0');
    for (int i = 0; i < 4 && text != nullptr && text[i] != '\0'; ++i) partIdText[i] = text[i];
    hasPartIdText = true;
}

void Part_c::setSampleRate(float rate) {
    PartGroup_c::setSampleRate(rate);
    // At 48000 Hz twoSamplePeriods is about 0.0000417 s and rateFactor is 44100/48000, about
    // 0.919. At 22050 Hz the factor would be 2 and is held at 1.
    twoSamplePeriods = safeDivide(2.0f, rate);
    rateFactor = std::min(safeDivide(44100.0f, rate), 1.0f);
    refresh();
}

void Part_c::suspend() {
    PartGroup_c::suspend();
    // A part that is not yet ready is suspended without clearing its state.
    if (ready.load()) clearState();
}

void Part_c::noteOn(int programSlot, Note_c n, bool keepLevel, bool keepPhase) {
    PartGroup_c::noteOn(programSlot, n, keepLevel, keepPhase);
    beginNote(programSlot, n, keepLevel);
}

void Part_c::noteOff(int programSlot, Note_c n) {
    PartGroup_c::noteOff(programSlot, n);
    noteActive.store(false);
}

void Part_c::beginNote(int slot, Note_c n, bool /*keepState*/) {
    currentRow = nullptr;
    // The slot is held to the slot range and the note is clamped before use. Without a parameter
    // set the note is dropped and currentRow stays null.
    const int s = std::clamp(slot, 0, kMaxProgramSlots - 1);
    n.clamp();
    if (paraSet == nullptr) return;
    // Only real changes of slot are counted, summed over every part of the process.
    if (programSlot != s) slotMoves.fetch_add(1, std::memory_order_relaxed);
    programSlot = s;
    note.key = n.key;
    note.velocity = n.velocity;
    // keyTrack is the distance from the key center in units of 96 keys: key 72 with center 60
    // gives 0.125.
    keyTrack = static_cast<float>((n.key - keyCenter) * kKeyTrackPerKey);
    velocityGain = velocityGainOf(n.velocity);
    currentRow = paraSet->getSlot(s);
    if (!fixedOutputs && routable && synth != nullptr) synth->patchRoutePart(this, s);
    std::fill(std::begin(modulationInputs), std::end(modulationInputs), 0.0f);
    // noteActive is raised last, after the row, the routing and the cleared modulation inputs are
    // in place.
    noteActive.store(true);
}

uint64_t Part_c::programSlotMoves() {
    return slotMoves.load(std::memory_order_relaxed);
}

void Part_c::activate() {
    active.store(true);
}

bool Part_c::deactivate() {
    active.store(false);
    // The audio thread is the one that clears busy: waiting there would never end.
    if (isAudioThread()) return !busy.load();
    while (busy.load()) std::this_thread::sleep_for(std::chrono::milliseconds(kDeactivatePollMs));
    return true;
}

void Part_c::setTempo(float bpm) {
    // Tempos under 4 BPM, NaN, and changes of 0.01 BPM or less are ignored, which spares a
    // refresh.
    if (!(bpm >= 4.0f) || !(std::fabs(bpm - tempo) > 0.01f)) return;
    tempo = bpm;
    inverseTempo = 1.0f / bpm;
    refresh();
}

void Part_c::setKeyCenter(int key) {
    keyCenter = std::clamp(key, kMinKeyCenter, kMaxKeyCenter);
}

float Part_c::applyKeyTracking(float* value, float amount) const {
    // With amount 1, the factor 8/96 makes one doubling per 12 keys, so keyTrack 0.125 gives 2.
    // The factor is returned even when value is null.
    const double factor = std::exp2(8.0 * amount * keyTrack);
    if (value != nullptr) *value = static_cast<float>(*value * factor);
    return static_cast<float>(factor);
}

float Part_c::applyVelocity(float* value, float amount) const {
    if (value == nullptr) return 0.0f;
    const float g = velocityGain;
    float v = *value;
    // Positive amounts move the multiplier from 1 toward the velocity gain. Negative ones divide
    // instead: amount -1 at a gain of 4 gives a quarter of the value.
    if (amount > 0.0f) {
        v = v * ((g - 1.0f) * amount + 1.0f);
    } else {
        v = safeDivide(v, (1.0f - g) * amount + 1.0f);
    }
    const float unclamped = v;
    // The stored value is held to 0..1e9, with NaN going to 0, while the caller gets the value
    // from before that limit.
    if (!(v >= 0.0f)) v = 0.0f;
    if (v > 1e9f) v = 1e9f;
    *value = v;
    return unclamped;
}

void Part_c::setOutputBuses(InBuffer2_c* main, InBuffer2_c* aux) {
    outputBus = main;
    auxOutputBus = aux;
    fixedOutputs = true;
}

void Part_c::routeOutputBuses(int slot, InBuffer2_c* main, InBuffer2_c* aux) {
    // A route for a slot other than the current one is ignored.
    if (slot != programSlot) return;
    outputBus = main;
    auxOutputBus = aux;
}

float* Part_c::mixSample(float** cursor, float x) {
    **cursor += x;
    return ++*cursor;
}

float* Part_c::putSample(float** cursor, float x) {
    **cursor = x;
    return ++*cursor;
}

void Part_c::refresh() {
    validate();
    // validate() runs on every change, but the recalculation waits until the part is ready.
    if (ready.load()) recalculate(kTimingChanged, -1, -1);
}

float* Part_c::getModulationInput(int n) {
    return (n >= 0 && n < kModulationInputs) ? &modulationInputs[n] : nullptr;
}

std::unique_ptr<float[]> Part_c::allocateBuffer(int n) {
    if (n < 0) return nullptr;
    // Short memory answers null, never an exception: callers stay not ready.
    return std::unique_ptr<float[]>(new (std::nothrow) float[static_cast<size_t>(n) + 17]());
}

float Part_c::keyToFrequency(float key) const {
    // Without a tuning table every key gives 440 Hz.
    if (tuningTable == nullptr) return 440.0f;
    return interpolateKeyFrequency(tuningTable->getFrequencies(), key);
}

float Part_c::noteValueToBeats(int code) {
    // The search is linear, and a code not in the table counts as one beat.
    for (const NoteValue& entry : kNoteValues) {
        if (entry.code == code) return entry.beats;
    }
    return 1.0f;
}

float Part_c::noteValueToFrequency(int code) const {
    // This turns beats into cycles per second: at 120 BPM a one-beat value gives 120 / 60 = 2 Hz.
    return safeDivide(tempo, 60.0f * noteValueToBeats(code));
}

float Part_c::noteValueToSeconds(int code) const {
    return beatsToSeconds(noteValueToBeats(code));
}

int Part_c::noteValueToSamples(int code) const {
    return secondsToFrames(noteValueToSeconds(code), sampleRate);
}

ParaSet_c* Part_c::obtainParaSet(ParaSet_c** shared, int programs, int parameters) {
    if (shared == nullptr) return nullptr;
    // The first part to find the shared pointer empty creates and owns the set; later parts only
    // use it.
    if (*shared == nullptr) {
        ownedSet = std::make_unique<ParaSet_c>(getPartId(), programs, parameters);
        *shared = ownedSet.get();
    }
    paraSet = *shared;
    // The set is returned only while it still needs defining. Once it is defined, every caller
    // gets null.
    if (paraSet == nullptr || paraSet->isDefined()) return nullptr;
    return paraSet;
}

bool Part_c::attachZOBRIXParaSet(ParaSet_c** shared, int programs, int parameters) {
    if (shared == nullptr) return false;
    if (*shared != nullptr) {
        paraSet = *shared;
        // false tells the caller the set already existed; true comes only when this part created
        // it.
        return false;
    }
    ownedSet = std::make_unique<ParaSetZOBRIX_c>(getPartId(), programs, parameters);
    paraSet = ownedSet.get();
    *shared = paraSet;
    return true;
}
