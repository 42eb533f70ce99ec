// Vintrel_c's link groups: sounds that share a "Group ID" take an edit of
// one of them together: the pads among the pads, the slices across all six
// loops. Controller assignments learnt as grouped edit the whole group.
#include <algorithm>

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/cmd_buffer.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/midi/ecs2.h"
#include "framework/engine/params/epas.h"
#include "instrument/vintrel.h"

namespace {

constexpr int kPadBlock = 0;

}  // namespace

// A value kept for the next block moves its group once it is written.
Synth::WriteResult Vintrel_c::writeControllerValue(const KeptControllerValue& v,
                                                   const WriteTarget& target) {
    const bool valid = v.grouped && v.owner != nullptr && v.slot >= 0 && v.slot < kSoundCount;
    const float before = valid ? v.owner->getNormalized(v.slot, v.id) : 0.0f;
    const WriteResult result = Synth::writeControllerValue(v, target);
    if (valid && result != WriteResult::Busy)
        applyGroupDelta(v.index, v.slot, v.owner->getNormalized(v.slot, v.id) - before);
    return result;
}

void Vintrel_c::applyGroupDelta(int id, int n, std::optional<float> delta) {
    if (n < 0 || n >= kSoundCount) return;
    const int group = soundSettings_.getValue(n, VintrelGloIns_c::kGroupId);
    if (group == 0) return;
    // Walking the sounds is the idle path's work.
    if (isAudioThread()) {
        if (delta) pendingGroupEdits_.push({id, n, *delta});
        return;
    }
    const int block = getParameterGroup(id);
    const ParameterTarget target = resolveParameter(id);
    if (block < 0 || !target.resolved()) return;
    Part_c* owner = target.owner;
    const int first = block == kPadBlock ? 0 : kFirstSliceSound;
    const int end = block == kPadBlock ? kPadCount : kSoundCount;
    for (int i = first; i < end; ++i) {
        if (i == n || soundSettings_.getValue(i, VintrelGloIns_c::kGroupId) != group) continue;
        const float value =
            delta ? std::clamp(owner->getNormalized(i, target.id) + *delta, 0.0f, 1.0f)
                  : owner->getNormalized(n, target.id);
        writePassedOn(id, owner, i, target.id, value);
        pushAudioCommand(audio_command::kSendControllers, i, id, nullptr, nullptr,
                         CmdBuffer_c::kAppend);
        applyParameterLinks(id, value);
    }
    refreshEditor();
}

void Vintrel_c::runDeferredSoundEdits() {
    while (const GroupEdit* queued = pendingGroupEdits_.front()) {
        const GroupEdit edit = *queued;
        pendingGroupEdits_.popFront();
        applyGroupDelta(edit.id, edit.sound, edit.delta);
    }
    if (autoVelocityPending_.exchange(false)) applyAutoVelocity();
}

void Vintrel_c::learnParameter(int index, bool grouped) {
    controllerAssignments().setLearnNegative(grouped);
    Synth::learnParameter(index);
}
