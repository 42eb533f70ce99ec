// Instrument_c: controllers, the RPN pair that sets the pitch-bend range,
// pressure handed to the voices, the receive switches, and the reset of the
// whole MIDI state.
#include <algorithm>

#include "framework/base/threads/cmd_buffer.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/voices/poly_note_table.h"
#include "framework/engine/voices/tone.h"

namespace {
constexpr uint8_t kModWheelCommand = '[';
constexpr int kRpnLsb = 100;
constexpr int kRpnMsb = 101;
constexpr int kPitchBendRangeRpn = 0;
}  // namespace

void Instrument_c::handleController(int channel, int controller, int value) {
    // x maps 0..127 onto 0..1 and y onto −1..1; for example, 64 gives x ≈ 0.504 and y ≈ 0.0079.
    const float x = value / 127.0f;
    const float y = 2.0f * x - 1.0f;
    switch (controller) {
        case 1:
            if (receiveModWheel_) {
                controllers_.setTarget(ControllerTicks::kModWheel, x);
                if (owner_ != nullptr) {
                    // The raw mod-wheel value is also posted to the owner as an idle command in
                    // kReplace mode.
                    owner_->pushIdleCommand(kModWheelCommand, channel, value, nullptr, nullptr,
                                            CmdBuffer_c::kReplace);
                }
            }
            break;
        case 2:
            controllers_.setTarget(ControllerTicks::kBreath, x);
            break;
        case 4:
            controllers_.setTarget(ControllerTicks::kFoot, x);
            break;
        case 6:
            applyDataEntry(value);
            break;
        case 7:
            // Volume is kept as x − 1, so 127 gives 0 and 0 gives −1.
            volume_ = x - 1.0f;
            break;
        case 10:
            // Centre 64 would map to about 0.0079, so it is set to exactly 0.
            pan_ = value == 64 ? 0.0f : y;
            break;
        case 11:
            controllers_.setTarget(ControllerTicks::kExpression, x);
            break;
        case 16:
        case 17:
        case 18:
        case 19:
            general_[controller - 16] = y;
            break;
        case 64:
            // Values of 32 and above count as pedal down; setSustain releases the held notes when
            // the pedal goes up.
            if (receiveSustain_) setSustain(channel, value >= 32);
            break;
        case kRpnLsb:
            assembleRpn(value);
            break;
        case kRpnMsb:
            // The MSB is scaled by 128 so the two halves can be added in either order; both at 0
            // give number 0, the pitch-bend range.
            assembleRpn(value * 128);
            break;
        default:
            break;
    }
}

// RPN numbers arrive as two controllers; the second completes the number.
void Instrument_c::assembleRpn(int value) {
    // The first half starts a new number and the second completes it. Other controllers in between
    // do not reset the pair; only non-controller messages do, in handleMidiMessage.
    if (rpnComplete_) {
        rpnNumber_ = value;
        rpnComplete_ = false;
    } else {
        rpnNumber_ += value;
        rpnComplete_ = true;
    }
}

void Instrument_c::applyDataEntry(int value) {
    // Data entry acts only on a complete pair whose number is 0, and it passes the raw 0..127
    // value on.
    if (rpnComplete_ && rpnNumber_ == kPitchBendRangeRpn && owner_ != nullptr) {
        owner_->setPitchBendRange(value);
    }
}

void Instrument_c::setChannelPressure(float x) {
    // The received pressure is always recorded, so switching aftertouch back on can restore it.
    channelPressure_ = x;
    if (!receiveAftertouch_ || owner_ == nullptr) return;
    voicePressure_ = x;
    PolyNoteTable_c& table = owner_->voiceTable();
    int key = 0;
    // The voice table is walked for this part's voices, with key as the walk's cursor.
    for (int v = table.firstVoiceOf(index_, &key); v >= 0; v = table.nextVoiceOf(index_, &key)) {
        sendChannelPressure(owner_->getVoice(v));
    }
}

void Instrument_c::sendChannelPressure(Tone_c* voice) {
    if (voice != nullptr) voice->setChannelPressure(voicePressure_);
}

void Instrument_c::setReceiveModWheel(bool on) {
    receiveModWheel_ = on;
    // Switching the wheel off sets its target to 0, so the value glides back rather than staying
    // where it was.
    if (!on) controllers_.setTarget(ControllerTicks::kModWheel, 0.0f);
}

void Instrument_c::setReceiveAftertouch(bool on) {
    if (receiveAftertouch_ && !on) voicePressure_ = 0.0f;
    if (!receiveAftertouch_ && on) voicePressure_ = channelPressure_;
    receiveAftertouch_ = on;
}

void Instrument_c::setReceiveSustain(bool on) {
    receiveSustain_ = on;
    if (on) return;
    for (int c = 0; c < kChannels; ++c) {
        // Turning sustain off releases each channel's held notes, as a pedal release would.
        if (sustain_[c]) releaseHeldNotes(c);
        sustain_[c] = false;
    }
}

void Instrument_c::clearKeyTables() {
    for (int k = 0; k < kKeys; ++k) {
        pressed_[k] = false;
        keyNotes_[k] = KeyNote();
    }
}

void Instrument_c::resetMidiState() {
    using C = ControllerTicks;
    // Current and target are set together, so nothing glides after a reset.
    controllers_.setCurrentAndTarget(C::kExpression, defaultExpression_);
    for (C::Controller c : {C::kPitchBend, C::kModWheel, C::kBreath, C::kFoot}) {
        controllers_.setCurrentAndTarget(c, 0.0f);
    }
    queue_.clear();
    // The mirrored count is zeroed to match the emptied queue.
    queuedCount_.store(0, std::memory_order_relaxed);
    voicePressure_ = 0.0f;
    channelPressure_ = 0.0f;
    volume_ = 0.0f;
    pan_ = 0.0f;
    std::fill(std::begin(general_), std::end(general_), 0.0f);
    std::fill(std::begin(sustain_), std::end(sustain_), false);
    std::fill(std::begin(singleNote_), std::end(singleNote_), false);
    std::fill(std::begin(lastKey_), std::end(lastKey_), -1);
    clearKeyTables();
    // Zeroing the count empties the held list; its storage stays allocated.
    heldCount_ = 0;
}
