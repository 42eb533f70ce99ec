// MIDIPlayer_c: playback on the audio thread, the hand-over of edited grooves,
// the loop's timing and the host's transport.
#include "instrument/grooves/midi_player.h"

#include <algorithm>
#include <cstdlib>

#include "framework/base/data/safe_divide.h"
#include "framework/base/params/para_set.h"
#include "instrument/grooves/groove_host.h"

namespace {
// The mailbox holds a list index 0..2 in its low two bits; bit 2 marks a groove that has been
// published but not yet adopted.
constexpr int kFresh = 4;
constexpr int kIndexMask = 3;
}  // namespace

MIDIPlayer_c::MIDIPlayer_c()
    : lists_(std::make_unique<GrooveList[]>(3)), draft_(std::make_unique<GrooveList>()) {
    setPartIdText("MID1");
}

MIDIPlayer_c::~MIDIPlayer_c() = default;

void MIDIPlayer_c::bind(GrooveHost_i* host, bool fitNoteOffs, bool qHeader) {
    host_ = host;
    fitNoteOffs_ = fitNoteOffs;
    qHeader_ = qHeader;
}

// ---- the hand-over ----

// The writers' finished groove goes into their back list, which then changes
// places with the mailbox; the audio thread takes the mailbox at its next block.
void MIDIPlayer_c::publish() {
    lists_[back_].copyFrom(*draft_);
    // The mailbox takes the back list with the fresh bit set, and the list it held becomes the new
    // back. Example: with back 1 and mailbox 2, the mailbox becomes 5 and back becomes 2. Live,
    // back and mailbox always stay a permutation of 0..2. A groove that has not yet been adopted
    // is overwritten by the next publish.
    back_ = mailbox_.exchange(back_ | kFresh) & kIndexMask;
}

void MIDIPlayer_c::takeRequests() {
    if ((mailbox_.load() & kFresh) != 0) {
        // Storing live_ without the fresh bit clears that bit, so the next block adopts nothing.
        // The old live list goes into the mailbox for the writers.
        live_ = mailbox_.exchange(live_) & kIndexMask;
        // The notes of the old groove end with it.
        endAllHeld();
        // Sample times come first, because the loop length is derived from the last event's sample
        // time.
        ticksToSamples();
        computeLoopLengthNow(lists_[live_].requestedBars);
    }
    // Looked at before they are taken: a block with no request pending
    // (nearly all of them) writes neither flag.
    if (stopRequested_.load(std::memory_order_relaxed) && stopRequested_.exchange(false)) {
        endAllHeld();
    }
    if (restartRequested_.load(std::memory_order_relaxed) && restartRequested_.exchange(false)) {
        position_ = 0;
    }
}

// ---- editing, on the window and idle path ----

void MIDIPlayer_c::clearEvents() {
    draft_->clear();
    fileState_.runningStatus = 0;
}

void MIDIPlayer_c::addEvent(int ticks, int status, int channel, int key, int velocity) {
    draft_->addEvent(ticks, static_cast<uint8_t>(status), static_cast<uint8_t>(channel),
                     static_cast<uint8_t>(key), static_cast<uint8_t>(velocity));
}

void MIDIPlayer_c::alignToFirstEvent() {
    draft_->alignToFirstEvent();
}

void MIDIPlayer_c::computeLoopLength(int bars) {
    draft_->requestedBars = bars > 0 ? bars : -1;
    publish();
}

void MIDIPlayer_c::unload() {
    if (paraSet != nullptr) paraSet->setText(0, kFilename, "");
    clearEvents();
    stopAllNotes();
    publish();
}

void MIDIPlayer_c::stopAllNotes() {
    stopRequested_.store(true);
}

// ---- playback, on the audio thread ----

void MIDIPlayer_c::advance(int frames) {
    // Requests are taken before the frame check, so even a zero-frame block adopts a new groove or
    // honours a stop.
    takeRequests();
    if (frames <= 0) return;
    const int64_t end = static_cast<int64_t>(position_) + frames;
    if (!playing_.load()) {
        // While stopped, the position still advances, so the loop keeps its place.
        position_ = static_cast<int>(end % loopLength_);
        return;
    }
    // Crossing the loop end splits the block. With loop 1000, position 900 and 256 frames:
    // 900..1000 plays at offsets 0..99, then 0..156 plays from offset 100, and the position
    // becomes 156.
    if (end > loopLength_) {
        playRange(position_, loopLength_, 0);
        const int p = static_cast<int>(end % loopLength_);
        playRange(0, p, loopLength_ - position_);
        position_ = p;
    } else {
        playRange(position_, static_cast<int>(end), 0);
        position_ = static_cast<int>(end);
    }
}

void MIDIPlayer_c::playRange(int from, int to, int frameOffset) {
    const GrooveList& list = lists_[live_];
    for (int i = 0; i < list.count; ++i) {
        const MIDIEvent_c& e = list.events[i];
        // The range is half-open, so an event at sample 0 of the second part of a split block
        // plays once, at that block's offset.
        if (e.sampleTime < from || e.sampleTime >= to) continue;
        const int frame = e.sampleTime - from + frameOffset;
        const int key = std::min<int>(e.key, 127);
        if (e.isNoteOn()) {
            startHeldNote(frame, e.channel, key, std::min<int>(e.velocity, 127));
        } else if (e.endsNote()) {
            endHeldNote(frame, e.channel, key);
        }
    }
}

void MIDIPlayer_c::startHeldNote(int frame, int channel, int key, int velocity) {
    // When the table is full the note neither sounds nor is recorded, so its later note-off finds
    // no match and sends nothing.
    if (heldCount_ >= kMaxHeldNotes) return;
    heldNotes_[heldCount_] = {key, velocity, channel};
    ++heldCount_;
    const int locked = lockedChannel_.load();
    const int c = (locked != -1 ? locked : channel) & 0x0F;
    const uint8_t message[4] = {static_cast<uint8_t>(0x90 + c), static_cast<uint8_t>(key),
                                static_cast<uint8_t>(velocity), 0};
    if (host_ != nullptr) host_->playGrooveMessage(frame, message);
}

void MIDIPlayer_c::endHeldNote(int frame, int channel, int key) {
    int i = 0;
    while (i < heldCount_ && (heldNotes_[i].key != key || heldNotes_[i].channel != channel)) ++i;
    if (i == heldCount_) return;
    const int locked = lockedChannel_.load();
    const int c = (locked != -1 ? locked : channel) & 0x0F;
    const uint8_t message[4] = {static_cast<uint8_t>(0x80 + c), static_cast<uint8_t>(key), 0, 0};
    if (host_ != nullptr) host_->playGrooveMessage(frame, message);
    std::copy(heldNotes_.begin() + i + 1, heldNotes_.end(), heldNotes_.begin() + i);
    heldNotes_[kMaxHeldNotes - 1] = HeldNote{};
    --heldCount_;
}

void MIDIPlayer_c::endAllHeld() {
    while (heldCount_ > 0) {
        const HeldNote last = heldNotes_[heldCount_ - 1];
        // Each call removes one note, so the loop ends; every note-off goes at frame 0.
        endHeldNote(0, last.channel, last.key);
    }
}

// ---- timing, where the groove plays ----

int MIDIPlayer_c::barLength() const {
    // 240 is four beats of 60 seconds each. At 44100 Hz and 120 bpm this gives 88200 samples, the
    // default loop length.
    const float bar = safeDivide(getSampleRate() * 240.0f, tempo);
    // The negated test also sends a NaN result to the cap.
    if (!(bar < static_cast<float>(kSampleTimeCap))) return kSampleTimeCap;
    return std::max(1, static_cast<int>(bar));
}

// In float, as the groove has always been timed; past the cap an event never plays.
void MIDIPlayer_c::ticksToSamples() {
    const float samplesPerBeat = beatsToSeconds(1.0f) * getSampleRate();
    GrooveList& list = lists_[live_];
    for (int i = 0; i < list.count; ++i) {
        // Ticks become beats at 960 per quarter, and beats become samples: tick 480 at 22050
        // samples per beat gives 11025.
        const float x = static_cast<float>(list.events[i].tick) * (1.0f / 960.0f) * samplesPerBeat;
        list.events[i].sampleTime = x < static_cast<float>(kSampleTimeCap)
                                        ? std::max(0, static_cast<int>(x))
                                        : kSampleTimeCap;
    }
}

void MIDIPlayer_c::computeLoopLengthNow(int bars) {
    if (!isReady()) return;
    GrooveList& list = lists_[live_];
    int last = list.count - 1;
    if (fitNoteOffs_) {
        while (last >= 0 && list.events[last].status == MIDIEvent_c::kNoteOff) --last;
    }
    // A groove of note-offs alone keeps the loop it had; its note-offs are
    // still pulled inside it.
    if (last >= 0) {
        const int64_t bar = barLength();
        // Without a requested count, the loop covers every bar the last counted event reaches.
        // Sample 100000 with 88200-sample bars gives 2 bars and a loop of 176400.
        const int64_t wanted = bars > 0 ? bars : list.events[last].sampleTime / bar + 1;
        bars_ = static_cast<int>(std::min<int64_t>(wanted, kSampleTimeCap));
        loopLength_ = static_cast<int>(std::min<int64_t>(bar * bars_, kSampleTimeCap));
    }
    if (fitNoteOffs_) {
        for (int i = 0; i < list.count; ++i) {
            MIDIEvent_c& e = list.events[i];
            if (e.status == MIDIEvent_c::kNoteOff)
                e.sampleTime = std::min(e.sampleTime, loopLength_ - 1);
        }
    }
    if (position_ > loopLength_) position_ %= loopLength_;
}

void MIDIPlayer_c::setSampleRate(float rate) {
    Part_c::setSampleRate(rate);
    stopAllNotes();
    ticksToSamples();
    // With -1, the loop length is derived from the events again.
    computeLoopLengthNow(-1);
}

void MIDIPlayer_c::setTempo(float bpm) {
    stopAllNotes();
    Part_c::setTempo(bpm);
    ticksToSamples();
    computeLoopLengthNow(-1);
}

void MIDIPlayer_c::suspend() {
    Part_c::suspend();
    stopAllNotes();
}

void MIDIPlayer_c::validate() {
    // ready is set only above 10000 Hz and 10 bpm.
    ready.store(getSampleRate() > 10000.0f && tempo > 10.0f);
}

// ---- the host's transport, on the audio thread ----

void MIDIPlayer_c::locate(int /*hostBarLength*/, int positionInBar) {
    // g is one of the groove's own bars, at least 1 sample.
    const int64_t g = std::max(1, loopLength_ / std::max(1, bars_));
    endAllHeld();
    const int64_t at = position_;
    int64_t e = std::max(0, positionInBar);
    while (std::llabs(at - (e + g)) < std::llabs(at - e)) e += g;
    // If e is still more than 1/64 bar away, it jumps instead to the last matching bar start
    // inside the loop. With position 2600 and phase 500, e becomes 3500.
    if (std::llabs(at - e) > g / 64) {
        while (e + g < loopLength_) e += g;
    }
    position_ = static_cast<int>(e % loopLength_);
}

void MIDIPlayer_c::transportStarted() {
    // This is set before the play state updates, so switching on here requests no restart.
    hostRunning_.store(true);
    if (paraSet == nullptr || !paraSet->isOn(0, kFollowHostFlag)) return;
    paraSet->setOn(0, kOnOff, true);
    updatePlayState();
    if (host_ != nullptr) host_->grooveSwitchMoved(*this);
}

void MIDIPlayer_c::transportStopped() {
    hostRunning_.store(false);
    if (paraSet == nullptr || !paraSet->isOn(0, kFollowHostFlag)) return;
    paraSet->setOn(0, kOnOff, false);
    updatePlayState();
    if (host_ != nullptr) host_->grooveSwitchMoved(*this);
}

// Switched on while the host stands still, the groove starts from its beginning.
void MIDIPlayer_c::updatePlayState() {
    const bool on = isOn();
    playing_.store(on);
    if (!on)
        stopAllNotes();
    else if (!hostRunning_.load())
        restartRequested_.store(true);
}

bool MIDIPlayer_c::isOn() const {
    return paraSet != nullptr && paraSet->isOn(0, kOnOff);
}

void MIDIPlayer_c::setActive(bool on) {
    setOn(0, kOnOff, on);
}
