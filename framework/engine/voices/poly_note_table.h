// PolyNoteTable_c: the voice table of the engine. All parts share one fixed
// pool of voices; the table keeps one VoiceSlot per voice and decides which
// voice a note start gets: the lowest free one, or, when the part has reached
// its voice limit or every voice is in use, one taken over by the stealing
// order (released before playing, the part's own before any other, the same
// key before the same channel, the oldest first). It also keeps each owning
// instrument's count of the voices it holds. A voice whose last part is held
// by a program install (Instrument_c::voicesHeld) is neither taken nor
// taken over.
//
// Threads: the table has no lock and exactly one writer, the audio thread
// (other threads reach it only while the audio thread is held out of its
// block, or by posting to the audio queue).
#pragma once

#include <cstdint>
#include <memory>

#include "framework/base/files/tool.h"
#include "framework/base/parts/note.h"
#include "framework/engine/voices/voice_slot.h"

class PolyNoteTable_c : public Tool_c {
public:
    // Answers of the part-voice walk.
    static constexpr int kNoVoiceOfPart = -2;
    static constexpr int kNoSlotInUse = -3;
    static constexpr int kNoWalk = -1;
    // Channel and key values that match any.
    static constexpr int kAnyChannel = 16;
    static constexpr int kAnyKey = 128;

    using ClockFn = uint32_t (*)();

    // n voices (and one spare slot that is never used); every slot free.
    explicit PolyNoteTable_c(int voices);

    // Every slot free and cleared (the channel is kept); every former
    // owner's voice count 0.
    void reset();

    // A voice for part p (owner o, voice limit L, 0 counting as 1) to play
    // the note: surplus voices beyond L are freed first, then the lowest free
    // voice is taken, or one is taken over (tookOver true) when the part is
    // at its limit or no voice is free. -1 when nothing could be had.
    int allocateVoice(int part, Instrument_c* owner, int polyphony, const NoteC_c& note,
                      bool* tookOver);
    // Releases the lowest playing voice of the part with the note's key and
    // channel (16: any); its index or -1.
    int releaseNote(int part, const NoteC_c& note);
    VoiceSlot* freeVoice(int voice);
    VoiceSlot* stopVoice(int voice);

    // The lowest voice of the part, playing or released, with that key (128:
    // any) and channel (16: any); -1 when none.
    int findVoice(int part, int key, int channel) const;
    int findFreeVoice() const;
    int findVoiceToSteal(int part, int key, int channel) const;
    // Frees `count` voices of the part, each time its oldest released one or,
    // failing that, its oldest playing one; the last voice freed or -1.
    int freeOldestVoices(int part, int count);
    // Voices playing (note held) on the channel (16: any), any part.
    int countPlaying(int channel) const;

    void getVoiceNote(int voice, NoteC_c* note) const;
    bool getPlayingNote(int voice, int* part, int* key) const;
    bool getOwnedKey(int voice, int part, int* key) const;
    const VoiceSlot* getSlot(int voice) const;

    // The walk over one part's voices (every slot in use that it owns, in
    // index order). One walk at a time: it keeps its place in the table.
    int firstVoiceOf(int part, int* key);
    int nextVoiceOf(int part, int* key);

    int voiceCount() const { return voiceCount_; }
    int usedCount() const { return usedCount_; }
    bool isValid() const { return slots_ != nullptr; }
    // The millisecond clock the table stamps with (tests drive their own).
    void setClock(ClockFn clock) { clock_ = clock; }

private:
    // Which slots a stealing or freeing step considers.
    struct StealStep {
        int32_t state;
        bool ownPart;
        bool sameKey;
        bool sameChannel;
    };

    int clampVoice(int voice) const;
    static bool heldByItsPart(const VoiceSlot& slot);
    // The state change with its effect on the used count and the owners'
    // voice counts.
    void changeState(int voice, int32_t state, Instrument_c* newOwner);
    void adjustOwnerCount(Instrument_c* owner, int delta) const;
    // The slot of the step stamped longest ago (not later than now), ties to
    // the lowest index; -1 when none matches.
    int oldestMatching(const StealStep& step, int part, int key, int channel, uint32_t now) const;
    int ownedFrom(int start, int part, int* key) const;
    // Keeps the slot's entry of slotParts_ in step with its state and part.
    void notePart(int voice);

    int voiceCount_ = 0;
    std::unique_ptr<VoiceSlot[]> slots_;
    // Per slot, the part whose voice it plays, or kNoPart while it is free.
    // The walk over a part's voices, run for every sounding part in every
    // block, reads this packed copy rather than the slots.
    static constexpr int32_t kNoPart = INT32_MIN;
    std::unique_ptr<int32_t[]> slotParts_;
    int usedCount_ = 0;
    static constexpr int kWalkIdle = -2;
    int cursor_ = kWalkIdle;
    ClockFn clock_;
};
