// PolyNoteTable_c: allocation, stealing, surplus freeing, release and the
// part-voice walk over the fixed slot array.
#include "framework/engine/voices/poly_note_table.h"

#include <algorithm>
#include <new>

#include "framework/engine/instruments/instrument.h"

namespace {

// A stamp counts when it is not later than now: its unsigned distance from
// now lies in the lower half of the clock's range, so the order survives the
// clock's wrap.
constexpr uint32_t kLatestPast = 0x7FFFFFFFu;

// A slot on channel 5 matches a request for 5 or for kAnyChannel (16); the wildcard works only
// from the asking side, so a slot stored with channel 16 matches only 16.
bool channelMatches(int slotChannel, int channel) {
    return channel == PolyNoteTable_c::kAnyChannel || slotChannel == channel;
}

// The stealing order: the first step that finds a slot decides.
constexpr struct {
    int32_t state;
    bool ownPart;
    bool sameKey;
} kStealOrder[] = {
    {VoiceSlot::kReleased, true, true},   {VoiceSlot::kReleased, true, false},
    {VoiceSlot::kPlaying, true, true},    {VoiceSlot::kPlaying, true, false},
    {VoiceSlot::kReleased, false, false}, {VoiceSlot::kPlaying, false, false},
};

}  // namespace

// A negative count becomes 0 voices. One slot more than the voice count is allocated, so 8 voices
// give 9 slots, with index 8 the spare. If either array fails to allocate, both are dropped and
// the count is 0, so isValid is false and every method that checks it returns early.
PolyNoteTable_c::PolyNoteTable_c(int voices)
    : voiceCount_(std::max(voices, 0)), clock_(&OsLib_c::getTime) {
    const size_t slots = static_cast<size_t>(voiceCount_) + 1;
    slots_.reset(new (std::nothrow) VoiceSlot[slots]);
    slotParts_.reset(new (std::nothrow) int32_t[slots]);
    if (slots_ == nullptr || slotParts_ == nullptr) {
        slots_.reset();
        slotParts_.reset();
        voiceCount_ = 0;
        return;
    }
    // Every slot starts with no part, so a walk before any allocation finds nothing.
    for (size_t i = 0; i < slots; ++i) slotParts_[i] = kNoPart;
}

void PolyNoteTable_c::reset() {
    if (!isValid()) return;
    // The loop runs through the spare slot too. An owner holding several slots is set to 0 once
    // for each of them.
    for (int i = 0; i <= voiceCount_; ++i) {
        VoiceSlot& slot = slots_[i];
        if (slot.owner != nullptr) slot.owner->setVoiceCount(0);
        const int32_t channel = slot.channel;
        slot = VoiceSlot{};
        slot.channel = channel;
        slotParts_[i] = kNoPart;
    }
    usedCount_ = 0;
}

// Out-of-range indices are pinned to the ends: with 8 voices, 9 becomes 7 and -3 becomes 0. With
// no voices every index maps to slot 0, the spare.
int PolyNoteTable_c::clampVoice(int voice) const {
    return std::clamp(voice, 0, std::max(voiceCount_ - 1, 0));
}

void PolyNoteTable_c::adjustOwnerCount(Instrument_c* owner, int delta) const {
    if (owner == nullptr) return;
    owner->setVoiceCount(std::clamp(owner->getVoiceCount() + delta, 0, voiceCount_));
}

// A move to playing without a new owner changes nothing. Taking over a used slot moves one count
// from its old owner to the new one and leaves usedCount_ as it is. Taking a free slot adds one to
// usedCount_.
void PolyNoteTable_c::changeState(int voice, int32_t state, Instrument_c* newOwner) {
    VoiceSlot& slot = slots_[voice];
    const bool wasUsed = slot.state != VoiceSlot::kFree;
    if (state == VoiceSlot::kPlaying) {
        if (newOwner == nullptr) return;
        if (wasUsed) {
            adjustOwnerCount(slot.owner, -1);
        } else {
            ++usedCount_;
        }
        adjustOwnerCount(newOwner, +1);
        slot.owner = newOwner;
    } else if (state == VoiceSlot::kFree) {
        // The slot keeps its owner pointer after it is freed, because heldByItsPart still reads
        // it.
        if (wasUsed) {
            --usedCount_;
            adjustOwnerCount(slot.owner, -1);
        }
    } else if (!wasUsed) {
        // A free slot has no note to release or stop: it stays free, so the
        // used count always counts the slots that are not free.
        return;
    }
    // The state is written before notePart, which derives slotParts_ from it.
    slot.state = state;
    notePart(voice);
}

void PolyNoteTable_c::notePart(int voice) {
    const VoiceSlot& slot = slots_[voice];
    slotParts_[voice] = slot.state != VoiceSlot::kFree ? slot.partIndex : kNoPart;
}

int PolyNoteTable_c::allocateVoice(int part, Instrument_c* owner, int polyphony,
                                   const NoteC_c& note, bool* tookOver) {
    bool took = true;
    int voice = -1;
    if (isValid() && owner != nullptr) {
        // A limit of 0 or below counts as 1. If the limit drops from 8 to 4 while the owner holds
        // 6 voices, the surplus of 2 is freed from the part's oldest voices first.
        const int limit = std::max(polyphony, 1);
        const int surplus = owner->getVoiceCount() - limit;
        if (surplus > 0) {
            const int last = freeOldestVoices(part, surplus);
            // Only the last voice freed is passed to checkVoice, with the key that slot still
            // holds.
            if (last >= 0) owner->checkVoice(last, slots_[last].key);
        }
        // Stealing is chosen when the owner is at its limit or no slot is unused. The free path
        // can still yield -1 when every free slot is held by its part.
        if (owner->getVoiceCount() >= limit || usedCount_ >= voiceCount_) {
            voice = findVoiceToSteal(part, note.key, note.channel);
            // checkVoice runs before the slot's fields are overwritten, so it sees the stolen
            // note's key.
            if (voice >= 0) owner->checkVoice(voice, slots_[voice].key);
        } else {
            voice = findFreeVoice();
            took = false;
        }
        if (voice >= 0) {
            VoiceSlot& slot = slots_[voice];
            slot.partIndex = part;
            slot.key = note.key;
            slot.velocity = note.velocity;
            slot.channel = note.channel;
            slot.noteOnTime = clock_();
            // The note fields are written before the state change, so notePart records the new
            // part. took keeps its starting value of true on every path except the free-voice
            // search, including when -1 is returned.
            changeState(voice, VoiceSlot::kPlaying, owner);
        }
    }
    if (tookOver != nullptr) *tookOver = took;
    return voice;
}

// Only the lowest matching playing voice is released, so two held notes on the same key need two
// calls. The release velocity replaces the note-on velocity.
int PolyNoteTable_c::releaseNote(int part, const NoteC_c& note) {
    if (!isValid()) return -1;
    for (int i = 0; i < voiceCount_; ++i) {
        VoiceSlot& slot = slots_[i];
        if (slot.state == VoiceSlot::kPlaying && slot.partIndex == part && slot.key == note.key &&
            channelMatches(slot.channel, note.channel)) {
            slot.noteOffTime = clock_();
            slot.velocity = note.velocity;
            changeState(i, VoiceSlot::kReleased, nullptr);
            return i;
        }
    }
    return -1;
}

// The slot pointer is returned even when the slot was already free, in which case nothing changes.
VoiceSlot* PolyNoteTable_c::freeVoice(int voice) {
    if (!isValid()) return nullptr;
    const int n = clampVoice(voice);
    changeState(n, VoiceSlot::kFree, nullptr);
    return &slots_[n];
}

VoiceSlot* PolyNoteTable_c::stopVoice(int voice) {
    if (!isValid()) return nullptr;
    const int n = clampVoice(voice);
    changeState(n, VoiceSlot::kStopping, nullptr);
    return &slots_[n];
}

int PolyNoteTable_c::findVoice(int part, int key, int channel) const {
    if (!isValid()) return -1;
    for (int i = 0; i < voiceCount_; ++i) {
        const VoiceSlot& slot = slots_[i];
        const bool sounding =
            slot.state == VoiceSlot::kPlaying || slot.state == VoiceSlot::kReleased;
        if (sounding && slot.partIndex == part && (key == kAnyKey || slot.key == key) &&
            channelMatches(slot.channel, channel)) {
            return i;
        }
    }
    return -1;
}

// A slot keeps the part it last played, free or not: while that part's
// program is installed, its modules belong to the install.
bool PolyNoteTable_c::heldByItsPart(const VoiceSlot& slot) {
    return slot.owner != nullptr && slot.owner->voicesHeld();
}

int PolyNoteTable_c::findFreeVoice() const {
    if (!isValid()) return -1;
    for (int i = 0; i < voiceCount_; ++i) {
        if (slots_[i].state == VoiceSlot::kFree && !heldByItsPart(slots_[i])) return i;
    }
    return -1;
}

// Ages are unsigned differences. With now 5 and a stamp of 0xFFFFFFFB from before the wrap, the
// age is 10 and the slot counts. A stamp of 10, later than now, gives an age above kLatestPast and
// is skipped. The strict comparison keeps the lowest index on a tie.
int PolyNoteTable_c::oldestMatching(const StealStep& step, int part, int key, int channel,
                                    uint32_t now) const {
    int best = -1;
    uint32_t bestAge = 0;
    for (int i = 0; i < voiceCount_; ++i) {
        const VoiceSlot& slot = slots_[i];
        if (slot.state != step.state || heldByItsPart(slot)) continue;
        if (step.ownPart && slot.partIndex != part) continue;
        if (step.sameKey && slot.key != key) continue;
        if (step.sameChannel && !channelMatches(slot.channel, channel)) continue;
        // Released slots are aged from their note-off, playing slots from their note-on.
        const uint32_t stamp =
            step.state == VoiceSlot::kReleased ? slot.noteOffTime : slot.noteOnTime;
        const uint32_t age = now - stamp;
        if (age > kLatestPast) continue;
        if (best < 0 || age > bestAge) {
            best = i;
            bestAge = age;
        }
    }
    return best;
}

int PolyNoteTable_c::findVoiceToSteal(int part, int key, int channel) const {
    if (!isValid()) return -1;
    const uint32_t now = clock_();
    for (const auto& order : kStealOrder) {
        // sameChannel copies ownPart, so the part's own steps also need a matching channel. The
        // steps for other parts ignore both key and channel.
        const StealStep step{order.state, order.ownPart, order.sameKey, order.ownPart};
        const int voice = oldestMatching(step, part, key, channel, now);
        if (voice >= 0) return voice;
    }
    return -1;
}

// The clock is read once, so every pass compares against the same now. The key argument 0 is never
// compared, since neither step checks the key.
int PolyNoteTable_c::freeOldestVoices(int part, int count) {
    if (!isValid()) return -1;
    const uint32_t now = clock_();
    const StealStep released{VoiceSlot::kReleased, true, false, false};
    const StealStep playing{VoiceSlot::kPlaying, true, false, false};
    int last = -1;
    for (int pass = 0; pass < count; ++pass) {
        int voice = oldestMatching(released, part, 0, kAnyChannel, now);
        if (voice < 0) voice = oldestMatching(playing, part, 0, kAnyChannel, now);
        if (voice < 0) break;
        changeState(voice, VoiceSlot::kFree, nullptr);
        last = voice;
    }
    return last;
}

int PolyNoteTable_c::countPlaying(int channel) const {
    if (!isValid()) return 0;
    int count = 0;
    for (int i = 0; i < voiceCount_; ++i) {
        const VoiceSlot& slot = slots_[i];
        if (slot.state == VoiceSlot::kPlaying && channelMatches(slot.channel, channel)) ++count;
    }
    return count;
}

void PolyNoteTable_c::getVoiceNote(int voice, NoteC_c* note) const {
    if (!isValid() || note == nullptr) return;
    const VoiceSlot& slot = slots_[clampVoice(voice)];
    note->key = slot.key;
    note->velocity = slot.velocity;
    note->channel = slot.channel;
}

bool PolyNoteTable_c::getPlayingNote(int voice, int* part, int* key) const {
    const VoiceSlot* slot = getSlot(voice);
    const bool playing = slot != nullptr && slot->state == VoiceSlot::kPlaying;
    if (part != nullptr) *part = playing ? slot->partIndex : -1;
    if (key != nullptr) *key = playing ? slot->key : -1;
    return playing;
}

// Released and stopping slots count as owned too; only free slots and other parts' slots fail.
bool PolyNoteTable_c::getOwnedKey(int voice, int part, int* key) const {
    const VoiceSlot* slot = getSlot(voice);
    if (slot == nullptr || slot->state == VoiceSlot::kFree || slot->partIndex != part) return false;
    if (key != nullptr) *key = slot->key;
    return true;
}

const VoiceSlot* PolyNoteTable_c::getSlot(int voice) const {
    return isValid() ? &slots_[clampVoice(voice)] : nullptr;
}

// This scan reads only the packed part array, and it stops before the spare slot.
int PolyNoteTable_c::ownedFrom(int start, int part, int* key) const {
    for (int i = start; i < voiceCount_; ++i) {
        if (slotParts_[i] == part) {
            if (key != nullptr) *key = slots_[i].key;
            return i;
        }
    }
    return -1;
}

// The answer -3 means no slot is in use at all, and -2 means none belongs to this part. Either way
// the cursor goes idle.
int PolyNoteTable_c::firstVoiceOf(int part, int* key) {
    if (!isValid()) return -1;
    if (usedCount_ <= 0) {
        cursor_ = kWalkIdle;
        return kNoSlotInUse;
    }
    const int voice = ownedFrom(0, part, key);
    cursor_ = voice >= 0 ? voice : kWalkIdle;
    return voice >= 0 ? voice : kNoVoiceOfPart;
}

// The scan resumes after the last voice found. Once a walk ends the cursor is idle, so later calls
// return kNoWalk until firstVoiceOf starts a new walk.
int PolyNoteTable_c::nextVoiceOf(int part, int* key) {
    if (!isValid() || cursor_ < 0) return kNoWalk;
    const int voice = ownedFrom(cursor_ + 1, part, key);
    cursor_ = voice >= 0 ? voice : kWalkIdle;
    return voice >= 0 ? voice : kNoVoiceOfPart;
}
