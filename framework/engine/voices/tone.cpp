// Tone_c: binding, note start with the note values, pressure, and the
// matrix's compilation and per-block and per-step application.
#include "framework/engine/voices/tone.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/base/params/parameter.h"
#include "framework/base/parts/part.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/controller_ticks.h"
#include "framework/engine/instruments/instrument.h"

// bipolarScale is kept for compileModulation, which passes it to every matrix compile.
Tone_c::Tone_c(bool bipolarScale) : bipolarScale_(bipolarScale) {}

Tone_c::~Tone_c() {
    note_.reset();
}

void Tone_c::setSampleRate(float rate) {
    PartGroup_c::setSampleRate(rate);
    // Until a sample rate is set, smoothing_ keeps its initial 0.0025.
    smoothing_ = ControllerTicks::coefficientFor(getInverseSampleRate());
}

void Tone_c::attach(Synth* owner, Part_c* matrixPart, int voiceIndex, void* stateA, void* stateB,
                    int stateBytes, int depthSnapshotBytes) {
    // A rejected call leaves any earlier binding in place.
    if (owner == nullptr || matrixPart == nullptr) return;
    if (stateBytes != 0 && (stateA == nullptr || stateB == nullptr)) return;
    owner_ = owner;
    matrixPart_ = matrixPart;
    voiceIndex_ = voiceIndex;
    stateA_ = static_cast<uint8_t*>(stateA);
    stateB_ = static_cast<uint8_t*>(stateB);
    // A negative stateBytes counts as 0, so the state copies are skipped. The depth snapshot size
    // is capped at the byte size of depths_ so that the copies between depths_ and depthSnapshot_
    // stay inside both arrays.
    stateBytes_ = std::max(stateBytes, 0);
    depthSnapshotBytes_ = std::clamp(depthSnapshotBytes, 0, static_cast<int>(sizeof depths_));
}

float Tone_c::curvedVelocity(int velocity, float m) {
    const float straight = static_cast<float>(velocity) / 127.0f;
    // Example: velocity 127 gives straight 1 and curved e^0 = 1, so the result is 1 for any m.
    // Velocity 0 gives straight 0 and curved e^-6.35 ≈ 0.0017, so m = 0.5 gives about 0.0009.
    const float curved = std::exp((velocity - 127) * 0.05f);
    return m * curved + (1.0f - m) * straight;
}

void Tone_c::computeNoteValues(const NoteC_c& note) {
    // Maps key 0..127 onto -1..1. keyExp squares it while keeping the sign and doubles it. Key 96
    // gives 0.512 linear and 0.524 exp; key 0 gives -2 before the clamp and -1 after.
    const double linear = note.key * (1.0 / 127.0) * 2.0 - 1.0;
    keyLinear_ = static_cast<float>(linear);
    keyExp_ = std::clamp(std::fabs(keyLinear_) * keyLinear_ * 2.0f, -1.0f, 1.0f);
    velocity_ = curvedVelocity(note.velocity, owner_->velocityCurveAmount());
    velocityBipolar_ = velocity_ * 2.0f - 1.0f;
}

void Tone_c::startVoice(int programSlot, NoteC_c note, bool keepLevel, bool keepPhase) {
    if (owner_ == nullptr) return;
    programSlot_ = programSlot;
    instrument_ = owner_->getPart(programSlot);
    note_ = note;
    programParameters_ = matrixPart_->getProgramParameters(programSlot);
    sampleCounter_ = 0;
    computeNoteValues(note);
    // Key pressure starts at 0, so pressure starts as the instrument's channel pressure. The
    // smoothed value is set to it, so a new note does not glide from the previous note's pressure.
    setChannelPressure(instrument_ != nullptr ? instrument_->getVoicePressure() : 0.0f);
    setKeyPressure(0.0f);
    smoothedPressure_ = pressure_;
    if (instrument_ != nullptr) alternate_ = instrument_->getAlternation();
    // The note may have activated other modules: every one is looked at.
    tempoTaken_ = 0;
    takeTempo();
    // Modules hear key and velocity clamped to 0..127, while note_ and the note values keep what
    // the caller passed.
    Note_c heard(std::clamp(note.key, 0, 127), std::clamp(note.velocity, 0, 127));
    PartGroup_c::noteOn(programSlot, heard, keepLevel, keepPhase);
}

void Tone_c::takeTempo() {
    if (owner_ == nullptr) return;
    const HostTempo& tempo = owner_->hostTempo();
    const uint32_t count = tempo.changes();
    // The change count is unchanged since the last walk, so no module needs the tempo.
    if (count == tempoTaken_) return;
    tempoTaken_ = count;
    for (int i = 0; i < childCount; ++i) {
        Part_c* module = children[i];
        if (module != nullptr && module->isActive()) tempo.bringUpToDate(*module);
    }
}

float* Tone_c::getDepthAddress(int connection) {
    return connection >= 0 && connection < kDepths ? &depths_[connection] : nullptr;
}

void Tone_c::setKeyPressure(float value) {
    keyPressure_ = value;
    // Both setters recompute the sum, so pressure_ is right whichever one is called last.
    pressure_ = keyPressure_ + channelPressure_;
}

void Tone_c::setChannelPressure(float value) {
    channelPressure_ = value;
    pressure_ = keyPressure_ + channelPressure_;
}

float* Tone_c::getDestinationPointer(int destination) {
    if (destination < 0 || destination >= ModulationMatrix::kDestinations) return nullptr;
    return matrix_.destination(destination).value;
}

void Tone_c::setModulationDestination(int index, float* value, bool additive, bool noteStart) {
    matrix_.setDestination(index, value, additive, noteStart);
}

void Tone_c::setModulationSource(int index, const float* value, bool blockRate,
                                 bool bipolarCapable) {
    matrix_.setSource(index, value, blockRate, bipolarCapable);
}

// A voice without the note's program rows keeps its previous lists.
void Tone_c::compileModulation(int sourceParameter, int /*depthParameter*/,
                               int destinationParameter, int firstDepthDestination, int connections,
                               int depthDestinations) {
    // The working arrays hold at most kConnections entries; connections outside 0..that count are
    // clamped.
    if (programParameters_ == nullptr || matrixPart_ == nullptr) return;
    int sources[ModulationMatrix::kConnections];
    int destinations[ModulationMatrix::kConnections];
    const int n = std::clamp(connections, 0, ModulationMatrix::kConnections);
    // A row shorter than the connections asks for reads as "no connection".
    auto numberAt = [this](int parameter) {
        const Parameter_c* p = matrixPart_->getParameter(programSlot_, parameter);
        // A parameter missing from the row reads as -1.
        return p != nullptr ? p->getValue() : -1;
    };
    for (int j = 0; j < n; ++j) {
        sources[j] = numberAt(sourceParameter + j);
        destinations[j] = numberAt(destinationParameter + j);
    }
    ModulationMatrix::Connections c;
    c.sources = sources;
    c.destinations = destinations;
    c.count = n;
    c.firstDepthDestination = firstDepthDestination;
    c.depthDestinations = depthDestinations;
    matrix_.compile(c, depths_, bipolarScale_);
}

void Tone_c::applyBlockModulation() {
    matrix_.applyRate(modulation::kBlock);
    // After the block-rate pass, stateB is copied into stateA and the depths into the snapshot.
    // These are what every control step of the block restores.
    if (stateBytes_ != 0) std::memcpy(stateA_, stateB_, static_cast<size_t>(stateBytes_));
    if (depthSnapshotBytes_ != 0) {
        std::memcpy(depthSnapshot_, depths_, static_cast<size_t>(depthSnapshotBytes_));
    }
}

// The pressure is smoothed at each step that starts on a multiple of 64
// samples and the controllers tick at each step that ends on one; the steps
// between are counted at once.
void Tone_c::countControlSteps(int steps) {
    while (steps > 0) {
        // Example with steps = 10 from counter 0. Phase 0 smooths; toTick = (64 + 7) / 8 = 8
        // steps, the counter reaches 64 and the controllers tick. Phase 0 smooths again; the last
        // 2 steps bring it to 80, with no tick.
        const uint32_t phase = sampleCounter_ % kControllerTick;
        if (phase == 0) {
            smoothedPressure_ = (1.0f - smoothing_) * smoothedPressure_ + smoothing_ * pressure_;
        }
        // Rounds up, so a phase that is not a multiple of 8 still reaches the next multiple of 64.
        const int toTick =
            static_cast<int>((kControllerTick - phase + kControlStep - 1) / kControlStep);
        const int n = std::min(steps, toTick);
        sampleCounter_ += static_cast<uint32_t>(n * kControlStep);
        steps -= n;
        if (sampleCounter_ % kControllerTick == 0 && instrument_ != nullptr) {
            instrument_->nextControllerTick(voiceIndex_, this);
        }
    }
}

// Each control step starts again from what the block step left, so control
// modulation never accumulates from step to step.
void Tone_c::applyTickModulation() {
    countControlSteps(1);
    // The depths are restored only when state blocks are bound.
    if (stateBytes_ != 0) {
        std::memcpy(stateB_, stateA_, static_cast<size_t>(stateBytes_));
        if (depthSnapshotBytes_ != 0) {
            std::memcpy(depths_, depthSnapshot_, static_cast<size_t>(depthSnapshotBytes_));
        }
    }
    // The control-step rate is applied only after the restore, so it works on the block step's
    // values.
    matrix_.applyRate(modulation::kControlStep);
}
