// Synth: the controller path. Part 0 hands every control change here: NRPN
// numbers 1024..1027 step the current part's presets and preset folders;
// any other controller is learnt while learn is on and then moves the
// parameters assigned to it, to a position or by relative steps.
//
// Threads: the audio thread (part 0's MIDI handling); the steps to presets go
// to the idle path. A value that met another thread's write waits in the
// store of kept values for the next block's start.
#include <algorithm>

#include "framework/base/params/parameter.h"
#include "framework/base/parts/part.h"
#include "framework/base/system/os_lib.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/params/parameter_lock_scope.h"

namespace {

constexpr int kPreviousPreset = 1024;
constexpr int kNextPreset = 1025;
constexpr int kPreviousFolder = 1026;
constexpr int kNextFolder = 1027;
constexpr int kPressedValue = 64;
// A relative step moves at least one step of the parameter (of at most 512
// over its range), and fully accelerated 5 % of the range.
constexpr double kStepMargin = 1.00001;
constexpr double kFastStep = 0.05;
constexpr int kFinestSteps = 512;

}  // namespace

void Synth::handleControllerMessage(const uint8_t* bytes) {
    if (bytes == nullptr) return;
    const int channel = bytes[0] & 0x0F;
    const int controller = bytes[1] & 0x7F;
    const int value = bytes[2] & 0x7F;
    int number = controller;
    int data = value;
    if (nrpn_.handleController(channel, &number, &data, controllerClock_())) {
        if (data < kPressedValue || number < kPreviousPreset || number > kNextFolder) return;
        const int part = currentPart_.load();
        const bool down = number == kPreviousPreset || number == kPreviousFolder;
        if (number <= kNextPreset) {
            postProgramChange(idle_command::kMidiPresetFile, part, channel,
                              getCurrentProgram(false) + (down ? -1 : 1));
        } else {
            postProgramChange(idle_command::kMidiFolder, part, channel,
                              partSetting(part, SynGloIns_c::kBank) + (down ? -1 : 1));
        }
        return;
    }
    if (controllerAssignments_.learnOn()) {
        controllerAssignments_.learnController(channel, controller, value);
    }
    applyControllerAssignments(channel, controller, value);
}

// An entry of the current part's parameters writes the part it was learnt
// on, and a relative step starts from that part's value.
void Synth::applyControllerAssignments(int channel, int controller, int value) {
    const uint32_t nowMs = controllerClock_();
    ECS2_c& assignments = controllerAssignments_;
    int position = -1;
    ControllerMatch match;
    while (assignments.nextMatch(channel, controller, value, &position, &match, nowMs)) {
        const ParameterTarget t = resolveParameter(match.parameterId);
        if (!t.resolved()) return;
        const EPAS_c* entry = entryAt(match.parameterId);
        const int slot = entry != nullptr && entry->part == EPAS_c::kCurrentPart
                             ? std::clamp(match.part, 0, std::max(counts_.partCount - 1, 0))
                             : t.part;
        KeptControllerValue write{match.parameterId, t.owner, slot, t.id};
        write.grouped = match.grouped;
        if (match.kind == ControllerKind::Absolute) {
            write.value = assignments.controllerToValue(position, value);
        } else if (!stepOf(match, position, t, slot, &write.steps)) {
            return;
        } else {
            write.hasValue = false;
        }
        writeOrKeep(write);
    }
}

// A relative step's size over its parameter's range, accelerated by how
// closely it follows the last; false when the parameter does not exist.
bool Synth::stepOf(const ControllerMatch& match, int position, const ParameterTarget& t, int slot,
                   ControllerSteps* steps) const {
    const Parameter_c* parameter = t.owner->getParameter(slot, t.id);
    if (parameter == nullptr) return false;
    const bool up = match.kind == ControllerKind::Increment;
    const double e = std::clamp(parameter->getMax() - parameter->getMin(), 1, kFinestSteps);
    const double accel = match.acceleration;
    double step = (1.0 - accel) * (1.0 / e) * kStepMargin + accel * kFastStep;
    step = std::min(std::max(step, kStepMargin / e), 1.0);
    step = std::max<double>(step, std::abs(t.owner->getStep(t.id, up ? 1 : -1)));
    ControllerAssignment a;
    controllerAssignments_.getAssignment(position, &a);
    steps->sum = up ? step : -step;
    steps->minimum = a.minimum;
    steps->maximum = a.maximum;
    steps->any = true;
    return true;
}

void Synth::learnControllerForCurrentPart() {
    controllerAssignments_.removePendingTarget(currentPart_.load());
}

// Before the block's own events, which may move the same parameters again.
// A value kept for a state since replaced, the whole of it, its sound's
// program or its own stored rows, is dropped: what replaced it holds what
// it would have written.
void Synth::writeKeptControllerValues() {
    if (controllerValues_.empty()) return;
    controllerValues_.applyInOrder([this](const KeptControllerValue& v) {
        const WriteTarget target = writeTargetOf(v.owner, v.slot);
        if (replacedSinceKept(v, target)) return true;
        const ArrivalScope arrival(*this, v.arrival);
        const WriteResult result = writeControllerValue(v, target);
        if (result == WriteResult::Made && v.sendsController)
            sendParameterAsController(v.slot, v.index);
        return result != WriteResult::Busy;
    });
}

bool Synth::replacedSinceKept(const KeptControllerValue& v, const WriteTarget& target) const {
    return stateCountsOf(v, target) != v.keptIn;
}
