// Tone_c: one voice of the engine's shared pool. A part group whose children
// are the voice's modules (generators, tone modules, envelopes, LFOs). This
// base holds what every voice needs whatever the instrument: its binding to
// the engine and to the part that holds the modulation rows, the note values
// computed at note start (key, velocity through the engine's velocity curve,
// pressure) and the modulation matrix, which it compiles at each note start
// and applies per block and per control step of 8 frames. The instrument's
// voice derives from it, builds the modules, binds their values as sources
// and destinations, and renders.
//
// Threads: note starts, rendering and pressure all run on the audio thread.
// Nothing is allocated after construction.
#pragma once

#include <cstdint>

#include "framework/base/parts/note.h"
#include "framework/base/parts/part_group.h"
#include "framework/engine/voices/modulation_matrix.h"

class Instrument_c;
class Parameter_c;
class Part_c;
class Synth;

class Tone_c : public PartGroup_c {
public:
    static constexpr int kControlStep = 8;
    static constexpr int kControllerTick = 64;
    static constexpr int kDepths = ModulationMatrix::kConnections;

    // bipolarScale: whether connections from bipolar-capable sources into
    // multiplied destinations use the bipolar-scale kind.
    explicit Tone_c(bool bipolarScale);
    ~Tone_c() override;

    void setSampleRate(float rate) override;

    // Binds the voice once, before its first note: the engine, the part whose
    // program rows hold the connections, its index in the pool, and the two
    // state blocks (stateBytes each) that the control steps restore from the
    // block step. Ignored without an engine or a matrix part, or when
    // stateBytes is not 0 and a block is missing.
    virtual void attach(Synth* owner, Part_c* matrixPart, int voiceIndex, void* stateA,
                        void* stateB, int stateBytes, int depthSnapshotBytes);
    // Note start in a part's program slot: note values, pressure, then every
    // active module hears the note.
    virtual void startVoice(int programSlot, NoteC_c note, bool keepLevel, bool keepPhase);
    // Renders a block; true when the voice has finished. The base renders
    // nothing and is finished at once.
    virtual bool render(int /*frames*/) { return true; }
    // Every active module of the voice takes the engine's tempo when it
    // changed since the module last took it: at note start, and by the
    // instrument before each render, so a held note follows a tempo ramp.
    // Between note starts the voice's active modules stay the same, so a
    // render whose tempo count the voice has already passed on walks none.
    void takeTempo();
    // depths[connection] for 0..23, else null.
    virtual float* getDepthAddress(int connection);
    virtual void setKeyPressure(float value);
    virtual void setChannelPressure(float value);
    virtual float* getDestinationPointer(int destination);

    // ---- matrix binding and use (called by the instrument's voice) ----
    void setModulationDestination(int index, float* value, bool additive, bool noteStart);
    void setModulationSource(int index, const float* value, bool blockRate, bool bipolarCapable);
    // Builds the nine lists from the current note's connection rows: the
    // source, (unused) depth and destination numbers of connection j are
    // parameters sourceParameter + j, ... of the matrix part's row.
    void compileModulation(int sourceParameter, int depthParameter, int destinationParameter,
                           int firstDepthDestination, int connections, int depthDestinations);
    void applyBlockModulation();
    void applyTickModulation();
    // Whether control steps modulate anything. Without connections at that
    // rate a step leaves the working values and depths as the block step left
    // them, and the voice may run its steps and then count them with
    // countControlSteps instead of calling applyTickModulation for each.
    bool modulatesPerStep() const { return matrix_.appliesAt(modulation::kControlStep); }
    // What applyTickModulation does besides the matrix, for `steps` steps:
    // the pressure smoothing and the controller ticks.
    void countControlSteps(int steps);
    // Note-start lists: multiply, then add; after the voice wrote its
    // note-start base values and the depths.
    void applyNoteStartModulation() { matrix_.applyNoteStart(); }

    // ---- state for the instrument's voice and tests ----
    Synth* getOwner() const { return owner_; }
    int getVoiceIndex() const { return voiceIndex_; }
    int getProgramSlot() const { return programSlot_; }
    Instrument_c* getInstrument() const { return instrument_; }
    const NoteC_c& getNote() const { return note_; }
    const Parameter_c* getProgramParameters() const { return programParameters_; }
    float getKeyLinear() const { return keyLinear_; }
    float getKeyExp() const { return keyExp_; }
    float getVelocity() const { return velocity_; }
    float getVelocityBipolar() const { return velocityBipolar_; }
    float getKeyPressure() const { return keyPressure_; }
    float getChannelPressure() const { return channelPressure_; }
    float getPressure() const { return pressure_; }
    float getSmoothedPressure() const { return smoothedPressure_; }
    float getAlternate() const { return alternate_; }
    float getSmoothing() const { return smoothing_; }
    uint32_t getSampleCounter() const { return sampleCounter_; }
    const ModulationMatrix& matrix() const { return matrix_; }
    const float* depths() const { return depths_; }
    // The note values' addresses, for binding them as sources.
    const float* keyLinearValue() const { return &keyLinear_; }
    const float* keyExpValue() const { return &keyExp_; }
    const float* velocityBipolarValue() const { return &velocityBipolar_; }
    const float* smoothedPressureValue() const { return &smoothedPressure_; }
    const float* alternateValue() const { return &alternate_; }

protected:
    // The velocity curve: a blend of v / 127 and e^((v - 127) / 20), by m.
    static float curvedVelocity(int velocity, float m);
    void computeNoteValues(const NoteC_c& note);

    float depths_[kDepths] = {};
    float depthSnapshot_[kDepths] = {};

private:
    Synth* owner_ = nullptr;
    Part_c* matrixPart_ = nullptr;
    int voiceIndex_ = -1;
    int programSlot_ = -1;
    Instrument_c* instrument_ = nullptr;
    NoteC_c note_;
    Parameter_c* programParameters_ = nullptr;

    float keyLinear_ = -1.0f;
    float keyExp_ = -1.0f;
    float velocity_ = 0.0f;
    float velocityBipolar_ = -1.0f;
    float keyPressure_ = 0.0f;
    float channelPressure_ = 0.0f;
    float pressure_ = 0.0f;
    float smoothedPressure_ = 0.0f;
    float alternate_ = 0.0f;
    // Samples of the note in steps of 8; unsigned, so a long note wraps on a
    // multiple of 64 instead of overflowing.
    uint32_t sampleCounter_ = 0;
    float smoothing_ = 0.0025f;
    // The tempo change count the voice's modules were last brought up to.
    uint32_t tempoTaken_ = 0;

    ModulationMatrix matrix_;
    bool bipolarScale_;
    uint8_t* stateA_ = nullptr;
    uint8_t* stateB_ = nullptr;
    int stateBytes_ = 0;
    int depthSnapshotBytes_ = 0;
};
