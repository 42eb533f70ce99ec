// Instrument_c: construction, binding to the engine, and the switches and
// settings the engine and the instrument's own parameters change.
#include "framework/engine/instruments/instrument.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "framework/engine/host/synth.h"

Instrument_c::Instrument_c(int outputChannels)
    : outputChannels_(std::clamp(outputChannels, 1, kMaxOutputChannels)) {
    // The outputs start at channel 0 and span the clamped count, so with 2 channels endOutput_ is
    // 2 until setOutputRange moves the range.
    endOutput_ = firstOutput_ + outputChannels_;
    std::fill(std::begin(lastKey_), std::end(lastKey_), -1);
    // Expression starts with its current value already at its target, so the first note does not
    // glide up from 0.
    controllers_.setCurrentAndTarget(ControllerTicks::kExpression, defaultExpression_);
}

Instrument_c::~Instrument_c() = default;

void Instrument_c::holdVoices() {
    // The hold is counted before the wait, so holds nest: each holdVoices needs its own
    // releaseVoices.
    voiceHolds_.fetch_add(1);
    if (owner_ != nullptr) owner_->waitForNoteStarts();
}

void Instrument_c::attach(Synth* owner, int index, int maxVoices, bool voiceMode) {
    if (owner == nullptr) return;
    const int voices = std::max(maxVoices, 0);
    bool allocated = true;
    try {
        // The held-note list has room for 2 × voices + 1 entries, and holdNote stops at 2 ×
        // maxVoices_. If the allocation fails the list stays empty, so holdNote always refuses and
        // sustain holds nothing.
        heldNotes_.assign(static_cast<size_t>(2 * voices + 1), NoteC_c{});
    } catch (const std::bad_alloc&) {
        heldNotes_.clear();
        allocated = false;
    }
    heldCount_ = 0;
    polyphony_ = maxVoices_ = voices;
    voiceMode_ = voiceMode;
    owner_ = owner;
    index_ = index;
    // After a failed allocation the MIDI state is left as it was.
    if (allocated) resetMidiState();
}

void Instrument_c::setActive(bool on) {
    // Only a switch from on to off empties the queue and releases the part's voices.
    if (enabled_.load() && !on) {
        // The queue is emptied under the event lock, so the audio thread
        // never sees it change while it walks it.
        if (eventLock_.lock()) {
            queue_.clear();
            // The mirrored count is zeroed with the queue so the block's early-out sees it empty.
            queuedCount_.store(0);
            eventLock_.unlock();
        }
        if (owner_ != nullptr) owner_->releasePartVoices(index_);
    }
    enabled_.store(on);
}

void Instrument_c::reset() {
    allNotesOff(kChannels);
    resetMidiState();
}

void Instrument_c::resume() {
    phases_.clear();
    PartGroup_c::resume();
}

void Instrument_c::setOutputRange(int first) {
    firstOutput_ = first;
    endOutput_ = first + outputChannels_;
}

void Instrument_c::setPolyphony(int n) {
    // pressed_ and keyNotes_ are written only in mono mode, so they are cleared when the polyphony
    // changes to keep stale keys out of a later retrigger.
    clearKeyTables();
    polyphony_ = std::clamp(n, 0, maxVoices_);
}

void Instrument_c::checkVoice(int voice, int /*key*/) {
    // The table is asked, and nothing is kept of the answer: the instrument
    // holds no per-voice state of its own.
    if (owner_ != nullptr) (void)owner_->voiceTable().getPlayingNote(voice, nullptr, nullptr);
}

void Instrument_c::setSampleRate(float rate) {
    Part_c::setSampleRate(rate);
    updateTickPeriod();
}

void Instrument_c::setTempo(float bpm) {
    Part_c::setTempo(bpm);
    updateTickPeriod();
}

void Instrument_c::setLastKey(int channel, int key) {
    // Any channel number is folded into 0..15, so channel 17 uses slot 1.
    lastKey_[channel & 15] = key;
}

int Instrument_c::getLastKey(int channel) const {
    return lastKey_[channel & 15];
}

void Instrument_c::setSingleNote(int channel, bool on) {
    singleNote_[channel & 15] = on;
}

bool Instrument_c::hasSingleNote(int channel) const {
    return singleNote_[channel & 15];
}

int Instrument_c::soundingKey(int key) const {
    int k = key + transpose_;
    // Keys past 120 drop by whole octaves: key 115 transposed by 12 gives 127, (127 − 120 + 11) /
    // 12 = 1, so it sounds at 115. Below 0 works the same way: −5 becomes 7.
    if (k > 120) k -= 12 * ((k - 120 + 11) / 12);
    if (k < 0) k += 12 * ((-k + 11) / 12);
    return k;
}

void Instrument_c::updateTickPeriod() {
    const float rate = getSampleRate();
    // Without a sample rate above 1000 and an inverse tempo below 1, the previous period is kept.
    if (rate > 1000.0f && getInverseTempo() < 1.0f) {
        // A sixteenth lasts 15 / bpm seconds, so at 44100 Hz and 60 bpm one sixteenth is 1 × 15 ×
        // 44100 / 60 = 11025 frames, the starting period.
        tickPeriod_ = tickLength_ * 15.0 * rate / getTempo();
    }
}

void Instrument_c::setTickLength(double sixteenths) {
    // The negated test also turns NaN into the minimum length.
    if (!(sixteenths >= kMinTickLength)) sixteenths = kMinTickLength;
    tickLength_ = std::min(sixteenths, kMaxTickLength);
    updateTickPeriod();
}

void Instrument_c::setTickPhase(double position) {
    const double phase = std::fmod(position, tickPeriod_);
    // The phase is stored offset by 2. A non-finite remainder, such as from a zero period, gives
    // 2.0, the same as phase 0.
    tickPhase_ = std::isfinite(phase) ? phase + 2.0 : 2.0;
}
