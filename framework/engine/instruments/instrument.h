// Instrument_c: one sound slot of the engine. It listens to MIDI, owns the
// notes it starts, renders the voices that play them, runs its insert effects
// and writes into its output buses. MIDI arrives as time-stamped events that
// wait in a sorted queue; the block is rendered in sub-blocks of at most 256
// frames that end at every queued event and every control tick, so each
// event sounds at its own frame and the controllers glide per tick.
//
// Threads: everything from queueMidiEvent and processBlock down runs on the
// audio thread and never waits: the event lock and the program lock are only
// tried. Other threads take the program lock while they apply a program, the
// parameter lock while they write parameters, and the event lock to switch
// the instrument off.
#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "framework/base/parts/note.h"
#include "framework/base/parts/part.h"
#include "framework/base/threads/lock.h"
#include "framework/base/threads/shared_value.h"
#include "framework/engine/instruments/controller_ticks.h"
#include "framework/engine/instruments/tempo_phases.h"
#include "framework/engine/midi/midi_event_queue.h"

class InBuffer2_c;
class SoundingParts;
class Synth;
class Tone_c;

class Instrument_c : public Part_c {
public:
    static constexpr int kChannels = 16;
    static constexpr int kKeys = 128;
    static constexpr int kMaxSubBlock = 256;
    static constexpr int kMaxOutputChannels = 6;
    static constexpr double kMinTickLength = 0.0833;
    static constexpr double kMaxTickLength = 16.01;

    // Output channel count, 1..6 (0 or less gives 1).
    explicit Instrument_c(int outputChannels);
    ~Instrument_c() override;

    // Binds the instrument to its engine as part `index` with room for
    // `maxVoices` voices; voice mode starts notes through the engine's choke
    // handling (playNote). Not on the audio thread: the held-note list is
    // allocated here.
    virtual void attach(Synth* owner, int index, int maxVoices, bool voiceMode);

    // ---- block rendering ----
    virtual void process(int frames);
    virtual void processBlock(int frames);
    // One slice of a host block the engine renders in several: with more to
    // follow, events queued beyond the slice wait for the next one, their
    // offsets moved back by the slice's length.
    void processSlice(int frames, bool moreFollow);
    // The list of sounding parts this part joins, under its index, whenever
    // it may have something to render (a queued event, a note, a program
    // installed); it joins at once only when it already has something to
    // render, so that a new instance's first block walks no silent part.
    // Null: no list.
    void setSoundingList(SoundingParts* list);
    // Whether the part has anything to render in a coming slice: it sounds,
    // rings or has events waiting.
    virtual bool stillSounding() const;
    // After its slice (audio thread): leaves the list when nothing sounds.
    void leaveListIfSilent();
    // Queues one MIDI message at a sample offset of the coming block; false
    // when it was dropped (queue full, or the instrument is being switched
    // off at this moment, which empties its queue anyway).
    virtual bool queueMidiEvent(int offset, const uint8_t* bytes);
    // Queues a note of the engine's audio commands (the editor's pads and
    // auditions, "Keyboard") at the start of the coming block, after what is
    // queued there, so that it waits with its note-off, as the host's notes
    // do, when it meets another thread's write. `window` as in
    // handleMidiMessage; false when dropped, as by queueMidiEvent.
    bool queueNote(const uint8_t* bytes, bool window);
    virtual void renderSubBlock(int frames);
    virtual void renderLocked(int frames);
    virtual void renderVoices(int frames);
    virtual void processInserts(int frames);
    // A member about to run (an insert effect, an equaliser, a level stage)
    // takes the engine's tempo first when it changed since the member last
    // ran; the instrument takes it itself at the start of its block, its
    // voices at their note start and render. Members that do not run do no
    // tempo work.
    void takeTempo(Part_c& member);
    virtual InBuffer2_c* inputBusAt(int /*index*/) { return nullptr; }
    virtual InBuffer2_c* outputBusAt(int /*index*/) { return nullptr; }
    virtual void controlTick() {}

    // ---- control ticks ----
    virtual void setTickLength(double sixteenths);
    virtual void setTickPhase(double position);
    virtual void updateTickPeriod();
    // The frames to render next, at most n, ending just past the next tick.
    virtual int samplesToNextTick(int n);

    // ---- controllers ----
    virtual void smoothControllers(int frames);
    virtual void rewindControllerTicks() { controllers_.rewind(); }
    virtual void nextControllerTick(int /*voice*/, Tone_c* /*tone*/) { controllers_.nextTick(); }
    virtual void lastControllerTick() { controllers_.lastTick(); }
    // A value another part may ask this one for (see Synth::pollOtherParts);
    // plain instruments have none.
    virtual float polledValue(float /*value*/) { return 0.0f; }

    // ---- tempo phases ----
    virtual void advancePhases(int frames) { phases_.advance(frames); }
    virtual void syncPhases();
    // The host's bar length and the position in the bar, moved on by the
    // frames this instrument has rendered in the block; false without a bar.
    virtual bool getBarPosition(int* barSamples, int* position);
    void setPhaseRate(int index, double increment) { phases_.setRate(index, increment); }
    void setPhaseEnabled(int index, bool on) { phases_.setEnabled(index, on); }
    void restartPhase(int index) { phases_.restart(index); }

    // ---- MIDI (instrument_midi.cpp, instrument_controllers.cpp) ----
    virtual void handleMidiMessage(const uint8_t* bytes, bool window);
    virtual void handleNoteOn(NoteC_c note);
    virtual void handleNoteOff(NoteC_c note);
    virtual int startNote(NoteC_c note, NoteC_c received);
    virtual void releaseNote(NoteC_c note);
    virtual void retriggerLastKey(NoteC_c note);
    virtual int legatoVelocity(const NoteC_c& note) const;
    virtual void forgetKey(const Note_c& note);
    virtual bool holdNote(const NoteC_c& note);
    virtual void releaseHeldNotes(int channel);
    virtual void allNotesOff(int channel);
    virtual void setSustain(int channel, bool down);
    virtual void handleController(int channel, int controller, int value);
    virtual void setChannelPressure(float x);
    void sendChannelPressure(Tone_c* voice);
    virtual void setReceiveModWheel(bool on);
    virtual void setReceiveAftertouch(bool on);
    virtual void setReceiveSustain(bool on);
    void setReceivePitchBend(bool on) { receivePitchBend_ = on; }
    virtual void setTranspose(int semitones) { transpose_ = semitones; }
    virtual void resetMidiState();
    void clearKeyTables();
    // The key a received key sounds at: transposed, then folded into 0..120
    // by octaves.
    int soundingKey(int key) const;

    // ---- per-channel notes ----
    virtual void setLastKey(int channel, int key);
    virtual int getLastKey(int channel) const;
    virtual void setSingleNote(int channel, bool on);
    virtual bool hasSingleNote(int channel) const;

    // ---- state ----
    virtual void setActive(bool on);
    virtual void reset();
    virtual void setOutputRange(int first);
    virtual void setPolyphony(int n);
    virtual int getPolyphony() const { return polyphony_; }
    // Told by the voice table when one of its voices was freed or is being
    // taken over; the instrument keeps nothing of it.
    virtual void checkVoice(int voice, int key);

    void setSampleRate(float rate) override;
    void resume() override;
    void setTempo(float bpm) override;
    // An activated part may render again: it joins the sounding list.
    void activate() override;

    // ---- for the engine, the voices and tests ----
    Synth* getOwner() const { return owner_; }
    int getIndex() const { return index_; }
    int getMaxVoices() const { return maxVoices_; }
    bool isMono() const { return polyphony_ == 1; }
    bool isEnabled() const { return enabled_.load(); }
    // Sounding: a note start sets it, the inserts keep it while they carry
    // sound; the engine renders the part's voices only while it is set (and
    // the part is switched on, `active`, which only the engine switches).
    bool isSounding() const { return sounding_.load(); }
    void setSounding(bool on) { sounding_.store(on); }
    bool phasesRunning() const { return phases_.running(); }
    int getVoiceCount() const { return voiceCount_; }
    void setVoiceCount(int n) { voiceCount_ = n; }
    int getOutputChannelCount() const { return outputChannels_; }
    int getFirstOutput() const { return firstOutput_; }
    int getEndOutput() const { return endOutput_; }
    Lock_c& programLock() { return programLock_; }
    // While another thread installs this part's program, the voices it last
    // played keep their modules on its slot (the install recalculates them):
    // no other part's note may take them until the hold ends. Holding waits
    // for the note starts in flight (see Synth::waitForNoteStarts).
    void holdVoices();
    void releaseVoices() { voiceHolds_.fetch_sub(1); }
    bool voicesHeld() const { return voiceHolds_.load() > 0; }
    // Counted by a program install before it asks for the program lock and
    // until it let go of it: the audio thread, finding the lock held, tells
    // an install (whose program replaces what it would write or start) from
    // another thread's parameter write (which ends within its hand-over).
    // Installing first: a value that read the count of installs begun and
    // then found no install running came before this one, or this one's
    // count moves after it.
    void beginInstall() {
        installs_.fetch_add(1);
        installsBegun_.fetch_add(1);
    }
    // The installs begun so far: a value kept for the program before one has
    // nothing left to change.
    unsigned installsBegun() const { return installsBegun_.load(); }
    void endInstall() { installs_.fetch_sub(1); }
    bool installing() const { return installs_.load() > 0; }
    Lock_c& parameterLock() { return parameterLock_; }
    Lock_c& eventLock() { return eventLock_; }
    int queuedEventCount() const { return queue_.count(); }
    int getBlockPosition() const { return blockPosition_; }
    double getTickLength() const { return tickLength_; }
    double getTickPeriod() const { return tickPeriod_; }
    double getTickPhase() const { return tickPhase_; }
    const ControllerTicks& controllers() const { return controllers_; }
    const TempoPhases& phases() const { return phases_; }
    float getAlternation() const { return alternation_; }
    float getChannelPressure() const { return channelPressure_; }
    float getVoicePressure() const { return voicePressure_; }
    float getVolume() const { return volume_; }
    float getPan() const { return pan_; }
    // Controllers 16..19 as -1..1.
    const float* generalController(int n) const { return &general_[n & 3]; }
    bool isSustainDown(int channel) const { return sustain_[channel & 15]; }
    int heldCount() const { return heldCount_; }
    int getTranspose() const { return transpose_; }
    bool rpnComplete() const { return rpnComplete_; }
    int rpnNumber() const { return rpnNumber_; }

protected:
    ControllerTicks controllers_;
    TempoPhases phases_;

private:
    // The message table (instrument_midi.cpp).
    using MessageHandler = void (Instrument_c::*)(int channel, int data1, int data2, bool window);
    static const MessageHandler kMessageHandlers[8];
    void onNoteOff(int channel, int key, int velocity, bool window);
    void onNoteOn(int channel, int key, int velocity, bool window);
    void onKeyPressure(int channel, int key, int pressure, bool window);
    void onControlChange(int channel, int controller, int value, bool window);
    void onProgramChange(int channel, int program, int unused, bool window);
    void onChannelPressure(int channel, int pressure, int unused, bool window);
    void onPitchBend(int channel, int lsb, int msb, bool window);
    void onSystem(int channel, int data1, int data2, bool window);

    // The RPN pair (instrument_controllers.cpp).
    void assembleRpn(int value);
    void applyDataEntry(int value);

    void joinSoundingList();
    bool insertEvent(int offset, const uint8_t* bytes, bool window);

    // The block's start: its tempo taken, its position and program state reset.
    void startBlock();
    // Event i of the queue now: handled, or marked to play at the start of
    // the next block.
    void playOrKeep(int i, const MidiEvent& event);
    // Sub-blocks from the block position up to `frames`.
    void renderRestOfBlock(int frames);
    // Renders nothing for `frames` while the program lock is held elsewhere.
    void skipFrames(int frames);
    // Renders `frames` while nothing else can reach the part's program.
    void renderHeld(int frames);
    void rewindBuses();
    void advanceBusOffsets(int frames);
    void renderVoice(Tone_c& voice, int voiceIndex, int frames);

    Synth* owner_ = nullptr;
    SoundingParts* soundingList_ = nullptr;
    int index_ = -1;
    int maxVoices_ = 0;
    // Set by the parameter reactions while the audio thread allocates voices;
    // one voice makes the instrument mono.
    std::atomic<int> polyphony_{0};
    bool voiceMode_ = false;

    std::atomic<bool> enabled_{true};
    std::atomic<bool> sounding_{true};
    bool receiveModWheel_ = true;
    bool receivePitchBend_ = true;
    bool receiveAftertouch_ = true;
    bool receiveSustain_ = true;

    int outputChannels_ = 1;
    int firstOutput_ = 0;
    int endOutput_ = 1;

    Lock_c programLock_;
    std::atomic<int> voiceHolds_{0};
    std::atomic<int> installs_{0};
    std::atomic<unsigned> installsBegun_{0};
    Lock_c parameterLock_;
    Lock_c eventLock_;

    MidiEventQueue queue_;
    // Mirrors the queue's count for the block's early-out, which runs before
    // the event lock is tried.
    std::atomic<int> queuedCount_{0};
    int blockPosition_ = 0;
    // Set when the program lock was busy: the rest of the block stays silent.
    bool programBusy_ = false;
    // Set when a note-on met another thread's parameter write: the notes of
    // the block from it on wait for the next block, in their order.
    bool notesWait_ = false;
    // Set while a slice with more to follow renders.
    bool keepLaterEvents_ = false;

    double tickLength_ = 1.0;
    double tickPeriod_ = 11025.0;
    double tickPhase_ = 2.0;

    float defaultExpression_ = 1.0f;
    float volume_ = 0.0f;  // controller 7, as value - 1
    float pan_ = 0.0f;
    float general_[4] = {};
    float channelPressure_ = 0.0f;
    float voicePressure_ = 0.0f;

    bool sustain_[kChannels] = {};
    bool singleNote_[kChannels] = {};
    int lastKey_[kChannels] = {};
    // Mono mode: the order in which the sounding keys were pressed (a
    // counter, so two keys pressed in the same millisecond keep their order)
    // and the velocity and channel of the note each key plays (the key is
    // the index: a whole note per key would hold the key again beside a
    // virtual table pointer, 3 KB per instrument).
    struct KeyNote {
        int16_t velocity = -1;
        int8_t channel = -1;
    };
    // The note key k plays, as pressed.
    NoteC_c keyNote(int k) const { return NoteC_c(k, keyNotes_[k].velocity, keyNotes_[k].channel); }
    void storeKeyNote(const NoteC_c& note);
    uint32_t pressCounter_ = 0;
    uint32_t pressOrder_[kKeys] = {};
    bool pressed_[kKeys] = {};
    KeyNote keyNotes_[kKeys];
    std::vector<NoteC_c> heldNotes_;
    int heldCount_ = 0;
    // The host's thread sets it (a program's settings) while the audio thread
    // plays notes with it.
    SharedValue<int> transpose_;
    bool rpnComplete_ = true;
    int rpnNumber_ = -1;
    float alternation_ = -1.0f;

    int voiceCount_ = 0;
};
