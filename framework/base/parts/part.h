// Part_c: what every module of the engine that owns parameters or plays in a
// voice shares: a four-character part id, a parameter set of N parameters by M
// program slots reached through one uniform interface, the note the part plays
// with its key tracking and velocity gain, input and output buses, tempo and
// sample-rate derived values, tempo-sync note values, and the flags by which
// the engine activates, deactivates and validates it.
//
// Threads: notes, rendering, modulate, damp and recalculate run on the audio
// thread; parameter writes come from host automation, the editor and the idle
// path. The flags read across threads (active, busy, ready, noteActive) are
// atomics; `busy` is the hand-shake by which deactivate waits for a block to end.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/parts/note.h"
#include "framework/base/parts/part_group.h"
#include "framework/base/threads/shared_value.h"

class InBuffer2_c;
class ParaSet_c;
class Parameter_c;
class TuningTable_i;

class Part_c : public PartGroup_c {
public:
    static constexpr int kMaxProgramSlots = 440;
    static constexpr int kModulationInputs = 16;
    static constexpr int kMinKeyCenter = 24;
    static constexpr int kMaxKeyCenter = 96;
    static constexpr int kDeactivatePollMs = 5;

    // `recalculate` reasons.
    enum Reason : int {
        kParameterChanged = 1,
        kProgramApplied = 2,
        kTimingChanged = 3,
        kNoteStarted = 4,
    };

    Part_c();
    ~Part_c() override;

    // ---- group events ----
    void setSampleRate(float rate) override;
    void suspend() override;
    void resetToDefaults() override;
    void noteOn(int programSlot, Note_c note, bool keepLevel, bool keepPhase) override;
    void noteOff(int programSlot, Note_c note) override;

    // ---- parameter set ----
    virtual void resetProgramSlots(int first, int end);
    virtual void defineParameters(ParaSet_c** shared, int programs);
    virtual void defineSingleSlotParameters(ParaSet_c** shared);
    virtual void clearState() {}
    virtual int getProgramDataSize(int slot) const;
    // Writes the program block of a slot into dst (capacity bytes); its size or 0.
    virtual int writeProgramData(int32_t* dst, int capacity, int slot) const;
    virtual Parameter_c* getParameter(int slot, int index) const;

    // ---- parameter interface: (program slot, parameter index[, value]) ----
    virtual void setNormalized(int slot, int param, float x);
    virtual float getNormalized(int slot, int param) const;
    virtual void setValue(int slot, int param, int v);
    virtual void setMaximum(int slot, int param, int max);
    virtual void setMinimum(int slot, int param, int min);
    virtual float getScaledValue(int slot, int param) const;
    virtual int getValue(int slot, int param) const;
    virtual bool isOn(int slot, int param) const;
    virtual void setOn(int slot, int param, bool on);
    virtual float calcNormalized(int slot, int param) const;
    virtual int findItem(int slot, int param, const char* text) const;
    virtual float getGain(int slot, int param) const;
    virtual void setText(int slot, int param, const char* text);
    virtual void getText(int slot, int param, char* out, int length) const;
    virtual void getTextString(int slot, int param, std::string& out) const;
    virtual void getUnit(int slot, int param, char* out) const;
    virtual void getDisplayText(int slot, int param, char* out, int length);
    virtual void getName(int slot, int param, char* out) const;
    virtual float getStep(int param, int direction) const;
    virtual void copyParameterTo(int slot, int filterParam, int param, Part_c* target,
                                 int targetParam);
    virtual int getPartId() const { return 0; }
    virtual void setParametersLocked(bool locked);
    virtual float getModulationBase(int /*which*/) const { return 0.0f; }
    virtual bool isReady() const { return ready.load(); }
    virtual void beginProgramChange() {}
    // param -1: the children hear of all parameters first. A ready part with an
    // engine then has every member of its block recalculate.
    virtual void parameterChanged(int slot, int param);
    virtual void recalculate(int /*reason*/, int /*slot*/, int /*param*/) {}

    // ---- paired parameters (index i and i + 1) ----
    // Keeps a copy of the list up to its negative terminator.
    virtual void setPairedParameters(const int* indices);
    virtual void copyPairedParameters(int slot, bool forward);
    virtual void savePairedParameters(int slot, bool second);
    virtual void restorePairedParameters(int slot, bool second);

    // ---- notes ----
    virtual void beginNote(int slot, Note_c note, bool keepState);
    virtual void modulate() {}
    virtual void endNote(int /*frameOffset*/, int /*channel*/, Note_c /*note*/) {}

    // ---- activity ----
    virtual void activate();
    // Clears `active`, then (off the audio thread) waits in 5 ms sleeps until the
    // part has left its block. On the audio thread it never sleeps. True when
    // the part is not busy on return.
    virtual bool deactivate();

    // ---- tempo and key ----
    virtual void setTempo(float bpm);
    // The engine's tempo as one value with a change count: a part about to
    // run takes it (through setTempo) unless it has taken this change already.
    void followTempo(float bpm, uint32_t change) {
        if (change == tempoChange) return;
        tempoChange = change;
        setTempo(bpm);
    }
    virtual void setKeyCenter(int key);
    virtual float applyKeyTracking(float* value, float amount) const;
    virtual float applyVelocity(float* value, float amount) const;

    // ---- buses ----
    virtual void setInputBus(InBuffer2_c* bus) { inputBus = bus; }
    virtual void setAuxInputBus(InBuffer2_c* bus) { auxInputBus = bus; }
    virtual void setOutputBuses(InBuffer2_c* main, InBuffer2_c* aux);
    virtual void routeOutputBuses(int slot, InBuffer2_c* main, InBuffer2_c* aux);
    virtual InBuffer2_c* getInputBus() const { return inputBus; }
    virtual InBuffer2_c* selectInputBus(bool main) const { return main ? inputBus : auxInputBus; }
    virtual InBuffer2_c* selectOutputBus(bool main) const {
        return main ? outputBus : auxOutputBus;
    }
    // Effect write primitives: add (or store) x at the cursor, move it on.
    virtual float* mixSample(float** cursor, float x);
    virtual float* putSample(float** cursor, float x);

    virtual void validate() { ready.store(true); }
    virtual void refresh();

    // ---- non-virtual ----
    // Keeps the engine and the tuning table (which may be null); nothing for a null engine.
    void attachSynth(PartEngine_i* engine, TuningTable_i* table);
    Parameter_c* getProgramParameters(int slot) const;
    // Takes the shared set when *shared holds one (false); otherwise creates a
    // scrambled-block set, stores it in *shared and answers true so the caller
    // defines the parameters. The part that creates the set owns it, as with
    // every other shared set; *shared only observes it.
    bool attachZOBRIXParaSet(ParaSet_c** shared, int programs, int parameters);
    float* getModulationInput(int n);
    // n + 17 zeroed floats; null for a negative n or when memory is short.
    static std::unique_ptr<float[]> allocateBuffer(int n);
    float keyToFrequency(float key) const;

    float sixteenthsToSeconds(float x) const { return x * inverseTempo * 15.0f; }
    float beatsToSeconds(float x) const { return x * 60.0f * inverseTempo; }
    static float noteValueToBeats(int code);
    float noteValueToFrequency(int code) const;
    float noteValueToSeconds(int code) const;
    // Seconds times the sample rate, computed in double and saturating.
    int noteValueToSamples(int code) const;

    // ---- state for owners, the engine and tests ----
    const char* getPartIdText() const { return hasPartIdText ? partIdText : nullptr; }
    ParaSet_c* getParaSet() const { return paraSet; }
    bool ownsParameterSet() const { return ownedSet != nullptr; }
    Parameter_c* getCurrentRow() const { return currentRow; }
    int getProgramSlot() const { return programSlot; }
    // Changes of any part's program slot so far: a grouping of parts by slot
    // holds while this count stays the same.
    static uint64_t programSlotMoves();
    const Note_c& getNote() const { return note; }
    float getKeyTrack() const { return keyTrack; }
    float getVelocityGain() const { return velocityGain; }
    float getTempo() const { return tempo; }
    float getInverseTempo() const { return inverseTempo; }
    float getTwoSamplePeriods() const { return twoSamplePeriods; }
    float getRateFactor() const { return rateFactor; }
    int getKeyCenter() const { return keyCenter; }
    bool isActive() const { return active.load(); }
    bool isBusy() const { return busy.load(); }
    void setBusy(bool on) { busy.store(on); }
    bool isNoteActive() const { return noteActive.load(); }
    bool hasFixedOutputs() const { return fixedOutputs; }
    bool isRoutable() const { return routable; }
    TuningTable_i* getTuningTable() const { return tuningTable; }

    // The engine's memo of the registered block that holds this part: the
    // answer of its last lookup with the table's generation at that time
    // (0: none yet), so that a lookup on an unchanged table costs no scan.
    mutable std::atomic<uint64_t> blockLookupMemo{0};

protected:
    // The common pattern of defineParameters: takes *shared, or creates a set of
    // `parameters` by `programs` that this part owns and stores it in *shared.
    // Answers the set when it still needs its parameters defined, else null.
    ParaSet_c* obtainParaSet(ParaSet_c** shared, int programs, int parameters);
    // Takes a set created elsewhere (observed, not owned).
    void useParaSet(ParaSet_c* set) { paraSet = set; }

    // The four characters of the part id, kept in place.
    void setPartIdText(const char* text);

    // An instance holds tens of thousands of parts (every zone and effect is
    // one), so the fields go pointers first and small ones after, leaving no
    // padding between them, and what few parts use sits behind one pointer.
    InBuffer2_c* inputBus = nullptr;
    InBuffer2_c* auxInputBus = nullptr;
    InBuffer2_c* outputBus = nullptr;
    InBuffer2_c* auxOutputBus = nullptr;
    ParaSet_c* paraSet = nullptr;
    Parameter_c* currentRow = nullptr;
    TuningTable_i* tuningTable = nullptr;
    Note_c note;
    // Written by the audio thread at each note start; a program install on
    // another thread reads it to find the modules playing its slot.
    SharedValue<int> programSlot{-1};
    float twoSamplePeriods = -1.0f;
    float rateFactor = 1.0f;
    float keyTrack = 1.0f;
    float velocityGain = 1.0f;
    float tempo = 120.0f;
    float inverseTempo = 1.0f / 120.0f;
    int keyCenter = 60;
    float modulationInputs[kModulationInputs] = {};
    std::atomic<bool> ready{false};
    std::atomic<bool> noteActive{false};
    std::atomic<bool> busy{false};
    std::atomic<bool> active{true};
    bool fixedOutputs = false;
    bool routable = false;

private:
    // The paired parameter indices (without the terminator) and the values
    // last saved of them.
    struct PairedParameters {
        std::vector<int> indices;
        std::vector<int32_t> snapshot;
    };

    bool pairedIndexUsable(int i) const;
    std::unique_ptr<ParaSet_c> ownedSet;
    std::unique_ptr<PairedParameters> paired;  // null while no index is paired
    uint32_t tempoChange = 0;                  // the engine's tempo change last taken
    char partIdText[5] = {};
    bool hasPartIdText = false;
};
