// Synth: the write paths of the parameter interface. Host automation and the
// editor meet in applyParameter; every value write ends in
// setNormalizedParameter, which brackets it with the part's hand-over and
// parameter lock and runs the engine's reactions; MIDI controllers write through
// setLinkedParameter on the audio thread.
#include <algorithm>
#include <cmath>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"
#include "framework/base/threads/lock_hold.h"
#include "framework/base/threads/yielding_lock_hold.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/synth_host_call_depth.h"
#include "framework/engine/instruments/fx_send.h"
#include "framework/engine/instruments/part_lock_hold.h"
#include "framework/engine/params/parameter_lock_scope.h"

namespace {

constexpr int kOrionHost = 4;
constexpr int kSamplitudeHost = 12;
constexpr int kLiveHost = 5;

// Values come from hosts and controllers; a value that is no number never
// gets this far.
float limitedUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// Hosts call this from their audio thread too: there a write takes no lock
// and nothing reached from it waits. From any other thread it is a request
// like the dispatcher's, made under the engine lock, and refused when the
// lock could not be had within its bound.
void Synth::setParameter(int32_t index, float value) {
    if (isAudioThread() || isRenderingThread()) {
        AudioThreadScope audioThread;
        writeHostParameter(index, value);
        return;
    }
    EngineLock::Scope lock(engineLock_);
    if (lock.held()) writeHostParameter(index, value);
}

// Some hosts send their stored automation before the first block, when the
// engine is not ready to take it.
void Synth::writeHostParameter(int32_t index, float value) {
    const int e = entryOf(index);
    if (e < 0 || e >= counts_.mappedParameterCount) return;
    const int host = getHostKind();
    if ((host == kOrionHost || host == kSamplitudeHost) && sampleCounter_ == 0) return;
    applyParameter(index, value);
}

// An index names a part and an entry (part × stride + entry); an index past
// the last part, or a value that is no number, is refused rather than taken
// for the last part or for 0.
void Synth::applyParameter(int index, float value) {
    if (!allocated_ || parameterTable_.empty() || std::isnan(value)) return;
    const int e = entryOf(index);
    if (e < 0 || e >= counts_.parameterTableSize || e == changeNoticeIndex_) return;
    const int p = index / counts_.parameterStride;
    if (p >= counts_.partCount) return;
    const EPAS_c& entry = parameterTable_[e];
    if (entry.notAutomatable != 0) return;
    const ParameterTarget t = resolveParameter(e);
    if (!t.resolved()) return;
    HostCallDepth depth(hostCallDepth_);
    const int slot = entry.part == EPAS_c::kCurrentPart ? p : t.part;
    const float x = limitedUnit(value);
    // A value kept for the next block goes out once it is written there.
    if (writePassedOn(e, t.owner, slot, t.id, x, true, true) == WriteResult::Made)
        queueControllerSend(slot, e);
    applyParameterLinks(index, x);
}

void Synth::queueControllerSend(int slot, int entry) {
    pushAudioCommand(audio_command::kSendControllers, slot, entry, nullptr, nullptr,
                     CmdBuffer_c::kAppend);
}

// The part rides in the index, so that applyParameter addresses the part the
// entry resolved to. Host-hidden entries, which setParameter refuses, go to
// applyParameter directly, the first of them included.
void Synth::setParameterAutomated(int32_t index, float value) {
    if (index < 0 || index >= counts_.parameterTableSize || parameterTable_.empty()) return;
    const ParameterTarget t = resolveParameter(index);
    const int part = std::max(t.part, 0);
    const int addressed = index + counts_.parameterStride * part;
    const bool muteOrSolo =
        t.owner == &partSettings_ && (t.id == SynGloIns_c::kMute || t.id == SynGloIns_c::kSolo);
    if (muteOrSolo || index >= counts_.mappedParameterCount) {
        applyParameter(addressed, value);
    } else {
        setParameter(addressed, value);
    }
    selectEntryPart(index, t.owner);
    updateNameGroupsForParameter(index);
}

void Synth::selectEntryPart(int index, const Part_c* owner) {
    if (owner == &synthSettings_ || owner == &systemSettings_) return;
    const EPAS_c* entry = entryAt(index);
    if (entry == nullptr || !entry->selectsPart || entry->part < 0) return;
    if (entry->part != currentPart_.load()) setCurrentPart(entry->part);
}

// Another thread's outermost write into a part reaches the part through its
// hand-over, as a program install does: counted with the engine (a block that
// renders without trying the parts' locks has ended first), then the part's
// program lock, then its parameter lock. The write's reactions (a new output
// selection or send routing, an effect's recalculation, a zone's new range)
// so never change what the part renders with half-way through a sub-block:
// meanwhile the audio thread renders nothing of the part and starts no note
// on it, but still plays its note-offs. A write of a setting every sound
// shares holds the globals' hold instead, which no block waits for: a
// sound's rendering and notes go on beside it. The audio thread itself only
// tries.
Synth::WriteResult Synth::setNormalizedParameter(int index, Part_c* owner, int slot, int id,
                                                 float value, bool refresh) {
    return writeNormalized(writeTargetOf(owner, slot), PartWrite{owner, slot, id, index}, value,
                           refresh);
}

Synth::WriteTarget Synth::writeTargetOf(const Part_c* owner, int slot) {
    WriteTarget target;
    if (owner == nullptr) return target;
    target.kind = getBlockKind(owner->getParaSet());
    target.found =
        ParameterLockScope::depth() != 0 || findWriteGuard(owner, target.kind, slot, &target.guard);
    return target;
}

Synth::WriteResult Synth::writeNormalized(const WriteTarget& target, const PartWrite& w,
                                          float value, bool refresh) {
    if (w.owner == nullptr || !allocated_ || std::isnan(value)) return WriteResult::NotMade;
    if ((w.index >= reservedWriteFirst_ && w.index < reservedWriteEnd_) || isWriteRefused(w.index))
        return WriteResult::NotMade;
    if (!target.found) return WriteResult::NotMade;
    const WriteResult result = writeUnderGuard(target.guard, target.kind, w, value);
    if (result == WriteResult::Made) refreshEditorParameter(w.index, refresh);
    return result;
}

// Another thread's write that could not have its guard (a block stuck past
// the wait) or its parameter lock within the wait is not made. A box its
// reaction opens (a command of the controller assignments) lets go of the
// globals' hold, as of the engine lock: the shared settings' writes of the
// audio thread and of the host go on meanwhile, and the reaction checks
// after the box what it asked about.
Synth::WriteResult Synth::writeUnderGuard(const WriteGuard& guard, int kind, const PartWrite& w,
                                          float value) {
    if (isAudioThread()) return writeFromAudioThread(guard, kind, w, value);
    // Begun now, the write voids a value of its parameter the audio thread
    // kept before; one kept while this write holds its guard came after it.
    if (guard.audioHold() != nullptr && controllerValues_.watching())
        controllerValues_.noteWriteElsewhere(w.owner->getParameter(w.slot, w.id));
    if (guard.part != nullptr) {
        const PartLockHold handOver(*guard.part);
        if (!handOver.held()) return WriteResult::NotMade;
        return writeUnderParameterLock(guard.parameters, kind, w, value);
    }
    if (guard.globals != nullptr) {
        const YieldingLockHold globals(*guard.globals, LockHold::Take::Wait);
        if (!globals.held()) return WriteResult::NotMade;
        return writeUnderParameterLock(guard.parameters, kind, w, value);
    }
    return writeUnderParameterLock(guard.parameters, kind, w, value);
}

// A write on the audio thread into a part whose program is being installed
// is dropped: the program about to be applied replaces the value anyway,
// and the sets are not to be written from two threads. Any other holder is
// another thread's write, which ends within its hand-over: Busy lets the
// caller keep the value for the next block.
Synth::WriteResult Synth::writeFromAudioThread(const WriteGuard& guard, int kind,
                                               const PartWrite& w, float value) {
    Lock_c* hold = guard.audioHold();
    if (hold == nullptr) return writeUnderParameterLock(guard.parameters, kind, w, value);
    const LockHold held(*hold, LockHold::Take::Try);
    if (held.held()) return writeUnderParameterLock(guard.parameters, kind, w, value);
    const bool installing = guard.part != nullptr && guard.part->installing();
    return installing ? WriteResult::NotMade : WriteResult::Busy;
}

Synth::WriteResult Synth::writeUnderParameterLock(Lock_c* lock, int kind, const PartWrite& w,
                                                  float value) {
    ParameterLockScope write(lock);
    if (!write.mayWrite()) return WriteResult::NotMade;
    if (w.kept != nullptr) value = w.kept->writtenOver(w.owner->getNormalized(w.slot, w.id));
    w.owner->setNormalized(w.slot, w.id, limitedUnit(value));
    notifyParameterMembers(Part_c::kParameterChanged, w.slot, w.index, w.id);
    if (kind == kBlockFxPrograms) {
        fxParameterChanged(w.slot, w.owner, w.id);
    } else {
        parameterChanged(w.slot, w.owner, w.id);
    }
    return WriteResult::Made;
}

// A value kept for the next block has not moved anything yet: its callback
// and links run when it is written.
Synth::WriteResult Synth::setLinkedParameter(int index, Part_c* owner, int slot, int id,
                                             float value, bool grouped) {
    return writeOrKeep({index, owner, slot, id, value, grouped});
}

// Only an outermost write on the audio thread has a guard to wait for. The
// guard is found once: the write, and the record kept of it, use it. A write
// passed on from another arrives with it. A value that comes while its
// sound installs a program goes no further than a write of it would: the
// program about to be applied replaces it, so it is never kept for after
// the install, even behind an earlier value of that sound.
Synth::WriteResult Synth::writeOrKeep(KeptControllerValue value) {
    const WriteTarget target = writeTargetOf(value.owner, value.slot);
    value.guard = target.guard.audioHold();
    if (value.guard == nullptr || !isAudioThread()) return writeControllerValue(value, target);
    const ArrivalScope arrival(*this, nextArrival());
    value.arrival = arrival.arrival();
    value.target = value.owner->getParameter(value.slot, value.id);
    // Counted before the install is looked at: one begun after this moves
    // the count the value keeps.
    value.keptIn = stateCountsOf(value, target);
    const bool installing = target.guard.part != nullptr && target.guard.part->installing();
    const bool waits =
        !installing && !controllerValues_.empty() && controllerValues_.waitsFor(value.guard);
    const WriteResult result = waits ? WriteResult::Busy : writeControllerValue(value, target);
    if (result == WriteResult::Busy) controllerValues_.keep(value);
    return result;
}

StateCounts Synth::stateCountsOf(const KeptControllerValue& value,
                                 const WriteTarget& target) const {
    StateCounts counts;
    counts.wholeReplacements = engineLock_.wholeReplacements();
    const Instrument_c* part = target.guard.part;
    counts.installs = part != nullptr ? part->installsBegun() : 0;
    const ParaSet_c* set = value.owner != nullptr ? value.owner->getParaSet() : nullptr;
    counts.rowReplacements = set != nullptr ? set->rowReplacements(value.slot) : 0;
    return counts;
}

// A write inside another carries that one's arrival.
uint32_t Synth::nextArrival() {
    if (arrivalInWrite_ != 0) return arrivalInWrite_;
    if (++arrivals_ == 0) ++arrivals_;
    return arrivals_;
}

Synth::WriteResult Synth::writePassedOn(int index, Part_c* owner, int slot, int id, float value,
                                        bool refresh, bool sendsController) {
    KeptControllerValue write{index, owner, slot, id, value};
    write.passedOn = true;
    write.refresh = refresh;
    write.sendsController = sendsController;
    return writeOrKeep(write);
}

// A write that was not made runs no callback; the links still pass the
// value on unless it waits. Steps take the value the parameter holds when
// they are written, read under the write's guard.
Synth::WriteResult Synth::writeControllerValue(const KeptControllerValue& v,
                                               const WriteTarget& target) {
    const WriteResult result =
        writeNormalized(target, PartWrite{v.owner, v.slot, v.id, v.index, &v}, v.value, v.refresh);
    if (result == WriteResult::Busy) return result;
    const EPAS_c* entry = entryAt(v.index);
    if (result == WriteResult::Made && entry != nullptr && entry->hasCallback())
        entry->callback(v.index, v.owner, v.id);
    if (v.passedOn) return result;
    const float passed = passedOnValue(v, result);
    for (int i = 0; i < links_.valueLinkCount(); ++i) {
        const ValueLink& link = links_.valueLink(i);
        if (link.source != v.index) continue;
        const ParameterTarget linked = resolveParameter(link.target);
        if (!linked.resolved()) break;
        writePassedOn(link.target, linked.owner, v.slot, linked.id, passed);
    }
    return result;
}

// Steps made a value of what was stored: the one written, or, when none
// was, the one they would have written.
float Synth::passedOnValue(const KeptControllerValue& v, WriteResult result) const {
    if (!v.steps.any) return v.value;
    const float stored = v.owner->getNormalized(v.slot, v.id);
    return result == WriteResult::Made ? stored : v.writtenOver(stored);
}

void Synth::setIntParameter(int index, int value) {
    if (isWriteRefused(index)) return;
    const ParameterTarget t = resolveParameter(index);
    if (t.resolved()) t.owner->setValue(t.part, t.id, value);
}

void Synth::setStringParameter(int index, const char* text) {
    if (isWriteRefused(index)) return;
    const ParameterTarget t = resolveParameter(index);
    if (!t.resolved()) return;
    t.owner->setText(t.part, t.id, text != nullptr ? text : "");
    notifyParameterMembers(Part_c::kParameterChanged, t.part, index, t.id);
    if (getBlockKind(t.owner->getParaSet()) == kBlockFxPrograms) {
        fxParameterChanged(t.part, t.owner, t.id);
    } else {
        parameterChanged(t.part, t.owner, t.id);
    }
    refreshEditorParameter(index, true);
    if (getHostKind() == kLiveHost) requestDisplayUpdate();
    selectEntryPart(index, t.owner);
}

void Synth::stepParameter(int index, bool up) {
    const float x = getNormalizedParameter(index) + getParameterStep(index, up);
    setParameterAutomated(index, std::clamp(x, 0.0f, 1.0f));
}

// The editor's gesture on a control names the target of a controller learn;
// the controller assignments take (part, index) from here.
void Synth::learnParameter(int index) {
    const EPAS_c* entry = entryAt(index);
    if (entry == nullptr || index == learnExcluded_[0] || index == learnExcluded_[1]) return;
    if (!controllerAssignments_.learnOn()) return;
    const int part = entry->part == EPAS_c::kCurrentPart ? currentPart_.load() : entry->part;
    controllerAssignments_.setLearnTarget(part, index);
}

// The parts of part-program blocks and of fx-program blocks have their own
// parameter locks; settings of other blocks need none.
bool Synth::findParameterLock(int kind, int slot, Lock_c** lock) const {
    *lock = nullptr;
    if (kind != kBlockPartPrograms && kind != kBlockFxPrograms) return true;
    const bool parts = kind == kBlockPartPrograms;
    const int count = parts ? counts_.partCount : counts_.fxPartCount;
    const int size = static_cast<int>(parts ? parts_.size() : fxParts_.size());
    if (slot < 0 || slot >= count || slot >= size) return false;
    Instrument_c* part = parts ? parts_[slot] : fxParts_[slot];
    if (part == nullptr) return false;
    *lock = &part->parameterLock();
    return true;
}

// The synth-global settings are registered as a block of part programs (their
// row is stored so), but only their first row is used: they are shared by
// every sound, as are the sets no sound's or send unit's program holds.
bool Synth::findWriteGuard(const Part_c* owner, int kind, int slot, WriteGuard* guard) {
    const bool ofPrograms = kind == kBlockPartPrograms || kind == kBlockFxPrograms;
    if (owner == &synthSettings_ || !ofPrograms) {
        guard->globals = &globalsHold_;
        return true;
    }
    if (!findParameterLock(kind, slot, &guard->parameters)) return false;
    guard->part = programPart(kind, slot);
    return true;
}

Lock_c* Synth::WriteGuard::audioHold() const {
    return part != nullptr ? &part->programLock() : globals;
}
