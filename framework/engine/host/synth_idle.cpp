// Synth: the idle path, where the engine does what must not happen on the
// audio thread: error boxes, program and preset changes, current-part
// changes, editor opcodes and the parameter changes that load files. Each
// tick drains the idle queue under the engine lock; the instrument extends
// the command and opcode tables by overriding handleEvent and handleOpcode.
// Also the parts' polling of one another.
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/base/parts/part.h"
#include "framework/base/system/os_lib.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/host/route_again.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/synth_host_call_depth.h"
#include "framework/engine/instruments/instrument.h"

namespace {

// The vendor-specific opcode's two codes that carry the editor's mouse wheel.
constexpr int32_t fourCharacters(const char (&text)[5]) {
    return static_cast<int32_t>(
        (static_cast<uint32_t>(text[0]) << 24) | (static_cast<uint32_t>(text[1]) << 16) |
        (static_cast<uint32_t>(text[2]) << 8) | static_cast<uint32_t>(text[3]));
}
constexpr int32_t kWheelVendor = fourCharacters("stCA");
constexpr int32_t kWheelCode = fourCharacters("Whee");

}  // namespace

void Synth::idleTick() {
    runIdleTick(true);
}

// A tick the engine lock cannot be had for (5000 ms, or at once for the
// timer) does nothing; the queue keeps its records for the next one. Error
// boxes wait until the lock is released: a modal box may stay open for long.
void Synth::runIdleTick(bool waitForLock) {
    {
        EngineLock::Scope lock(engineLock_,
                               waitForLock ? EngineLock::Take::Wait : EngineLock::Take::Try);
        if (!lock.held()) return;
        const uint32_t now = engineClock_();
        systemSettings_.writePendingChange();
        idleJobs_.runAll();
        traceRefusedRecords();
        drainIdleQueue();
        audioQueue_.releaseHandedOver();
        lastIdleTick_.store(now);
    }
    deliverAfterRelease();
}

// Records pushed while the queue drains are handled in the same tick. A
// program change waits while a box is open, and while others wait, in place
// of its channel's earlier one: once the box closed, what waits runs first,
// in the order it came.
void Synth::drainIdleQueue() {
    CmdRecord record;
    for (;;) {
        const bool waited = !engineLock_.boxOpen() && waitingProgramChanges_.take(&record);
        if (!waited && !idleQueue_.pop(&record)) return;
        if (record.code == idle_command::kErrorBox) {
            idleJobs_.holdBox(record);
            continue;
        }
        const bool mustWait = engineLock_.boxOpen() || !waitingProgramChanges_.empty();
        if (!waited && mustWait && WaitingProgramChanges::isProgramChange(record)) {
            waitingProgramChanges_.hold(record);
            continue;
        }
        handleEvent(record);
        record.releaseOwned();
    }
}

// Inside a host's request (its idle call) the boxes wait for its end.
void Synth::showHeldBoxes() {
    if (engineLock_.isHeldByCaller()) return;
    idleJobs_.showHeldBoxes([this](CmdRecord& box) { handleEvent(box); });
}

// The audio thread cannot report a record its queue refused, nor a
// controller value its full store dropped; the idle side traces how many
// there were since the last tick that saw new ones.
void Synth::traceRefusedRecords() {
    const unsigned refused =
        audioQueue_.refusedFromAudioThread() + idleQueue_.refusedFromAudioThread();
    if (refused != refusedSeen_) {
        debugTrace("engine: %u command records refused on the audio thread",
                   refused - refusedSeen_);
        refusedSeen_ = refused;
    }
    const unsigned values = controllerValues_.dropped();
    if (values == droppedValuesSeen_) return;
    debugTrace("engine: %u controller values dropped by the full store of kept values",
               values - droppedValuesSeen_);
    droppedValuesSeen_ = values;
}

intptr_t Synth::vendorSpecific(int32_t index, intptr_t value, void* /*ptr*/, float opt) {
    return handleVendorWheel(index, static_cast<int32_t>(value), opt) ? 1 : 0;
}

int32_t Synth::fxIdle() {
    HostCallDepth depth(hostCallDepth_);
    idleTick();
    return 1;
}

void Synth::handleEvent(CmdRecord& record) {
    using namespace idle_command;
    switch (record.code) {
        case 0:
            return;
        case kSetNormalized:
            return setNormalizedFromIdle(record);
        case kHostProgramChange:
            return changeProgram(record.second);
        case kParameterChanged:
            return parameterChanged(record.first, static_cast<Part_c*>(record.data), record.second);
        case kPartParameterChanged:
            if (record.data != nullptr) {
                static_cast<Part_c*>(record.data)->parameterChanged(record.first, record.second);
            }
            return;
        case kSelectPart:
            return setCurrentPart(record.first);
        case kGlobalPresetFile:
            return selectGlobalPresetFile(record.second);
        case kGlobalFolder:
            return selectGlobalFolder(record.second);
        // Without global lists, the MIDI steps select in the part's lists.
        case kPartPresetFile:
        case kMidiPresetFile:
            return selectPartPresetFile(record.first, record.second);
        case kPartFolder:
        case kMidiFolder:
            return selectPartFolder(record.first, record.second);
        case kRouteAgain:
            return route_again::make(*this, record);
        case kErrorBox:
            OsLib_c::showError(static_cast<const char*>(record.text),
                               static_cast<const char*>(record.data));
            return;
        default:
            handleOpcode(record.code, record.first, record.second, record.data);
            return;
    }
}

// The value travels as a pointer to a double that its sender keeps alive.
void Synth::setNormalizedFromIdle(const CmdRecord& record) {
    auto* part = static_cast<Part_c*>(record.data);
    const auto* value = static_cast<const double*>(record.text);
    if (part == nullptr || value == nullptr) return;
    part->setNormalized(record.first, record.second, static_cast<float>(*value));
    refreshEditorParameters(part, record.second, record.first, false);
}

// The engine's opcodes; part -1 means the current part.
bool Synth::handleOpcode(int code, int part, int value, void* data) {
    HostCallDepth depth(hostCallDepth_);
    if (part == -1) part = currentPart_.load();
    switch (code) {
        case kOpcodeVirtualKey:
            return handleVirtualKey(((value % 256) + 256) % 256);
        case kOpcodeLoadPresetPath:
            return loadPresetPathOfCurrentPart(part), true;
        case kOpcodeNextPreset:
            return stepPartPresetFile(part, true), true;
        case kOpcodePreviousPreset:
            return stepPartPresetFile(part, false), true;
        case kOpcodeToggleBackFrame:
            return toggleEditorBackFrame(), true;
        case kOpcodeAudition:
            return auditionNote(part, data), true;
        case kOpcodeLearnController:
            return learnControllerForCurrentPart(), true;
        case kOpcodeNothing63:
        case kOpcodeNothing64:
        case kOpcodeModWheel:
            return true;
        default:
            return false;
    }
}

// The arrow keys step the current part's preset files.
bool Synth::handleVirtualKey(int key) {
    switch (key) {
        case kVirtualKeyLeft:
            return handleOpcode(kOpcodePreviousPreset, -1, 0, nullptr), true;
        case kVirtualKeyRight:
            return handleOpcode(kOpcodeNextPreset, -1, 0, nullptr), true;
        default:
            return false;
    }
}

void Synth::loadPresetPathOfCurrentPart(int index) {
    std::string path;
    partSettings_.getTextString(currentPart_.load(), SynGloIns_c::kPresetLoadPath, path);
    setStringParameter(index, path.c_str());
}

void Synth::toggleEditorBackFrame() {
    if (editor_ != nullptr) editor_->toggleBackFrame();
}

// The data is the note to play, kept alive by its sender for the call.
void Synth::auditionNote(int parameterId, const void* data) {
    if (data != nullptr) audition(parameterId, *static_cast<const NoteC_c*>(data));
}

bool Synth::handleVendorWheel(int32_t vendor, int32_t code, float value) {
    HostCallDepth depth(hostCallDepth_);
    if (editor_ == nullptr || vendor != kWheelVendor || code != kWheelCode) return false;
    return editor_->onWheel(static_cast<int>(value));
}

float Synth::pollOtherParts(int part, float value) {
    for (int i = 0; i < counts_.partCount; ++i) {
        Instrument_c* other = i != part ? parts_[i] : nullptr;
        const float answer = other != nullptr ? other->polledValue(value) : 0.0f;
        if (std::fabs(answer) > 0.001f) return answer;
    }
    return 0.0f;
}

bool Synth::deferParameterChange(Part_c* part, int slot, int param) {
    if (part == nullptr || slot < INT16_MIN || slot > INT16_MAX || param < INT16_MIN ||
        param > INT16_MAX) {
        return false;
    }
    CmdRecord record;
    record.code = idle_command::kPartParameterChanged;
    record.first = static_cast<int16_t>(slot);
    record.second = static_cast<int16_t>(param);
    record.data = part;
    return isAudioThread() ? idleQueue_.pushFromAudioThread(&record, CmdBuffer_c::kAppendOnce)
                           : idleQueue_.push(&record, CmdBuffer_c::kAppendOnce);
}

void Synth::postErrorBox(const char* caption, std::unique_ptr<char[]> message, int first,
                         int second) {
    if (message == nullptr) return;
    CmdRecord record;
    record.code = idle_command::kErrorBox;
    record.first = static_cast<int16_t>(first);
    record.second = static_cast<int16_t>(second);
    record.text = caption;
    record.ownDataText(std::move(message));
    // A refused push frees the message with the record's release function.
    if (isAudioThread()) {
        idleQueue_.pushFromAudioThread(&record, CmdBuffer_c::kAppend);
    } else {
        idleQueue_.push(&record, CmdBuffer_c::kAppend);
    }
}
