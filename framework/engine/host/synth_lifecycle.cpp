// Synth: the host's lifecycle entries (open, close, suspend, resume, sample
// rate, block size), the readiness test that gates rendering, and the
// hand-over of the state between the host's window and audio threads.
#include <new>

#include "framework/base/data/safe_divide.h"
#include "framework/base/parts/part.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/synth_hand_over_scope.h"
#include "framework/engine/host/synth_host_call_depth.h"

namespace {

// Fills a vector to n entries; false when the memory is not there.
template <typename T>
bool allocate(std::vector<T>& array, size_t n, const T& value) {
    try {
        array.assign(n, value);
        return true;
    } catch (const std::bad_alloc&) {
        array.clear();
        return false;
    }
}

}  // namespace

void Synth::open() {
    if (openEngine()) startIdleSources();
}

bool Synth::openEngine() {
    if (!countsValid_ || allocated_) {
        return false;
    }
    constructionBusy_ = 1;
    const bool opened = allocateArrays();
    if (opened) {
        openTime_ = engineClock_();
        lastIdleTick_ = openTime_;
        // No value kept before a close is written into what this open makes.
        controllerValues_.clear();
        registerSettingsBlocks();
        // The part current from the start is marked as a selection marks
        // it: a fresh instance is in the state a load of its bank gives it.
        markCurrentPart();
        createSingleSlotSets();
        detectHost();
        loadSystemSettings();
        writeVersionText();
        initConstantBuffers();
    }
    constructionBusy_ = 0;
    return opened;
}

void Synth::startIdleSources() {
    startIdleTimer();
    setIdleWatchdog(true);
}

// Each array that fails ends the open; what was allocated stays for close.
bool Synth::allocateArrays() {
    if (!allocate(parameterTable_, counts_.parameterTableSize, EPAS_c{})) return false;
    if (!links_.allocateRows(counts_.parameterTableSize)) return false;
    if (!allocate(partProgramBlobs_, counts_.partProgramCount + 1, std::vector<uint8_t>{}))
        return false;
    if (counts_.fxProgramCount > 0 &&
        !allocate(fxProgramBlobs_, counts_.fxProgramCount + 1, std::vector<uint8_t>{}))
        return false;
    if (!allocate<Tone_c*>(voices_, counts_.voiceCount + 1, nullptr)) return false;
    if (!allocate<Instrument_c*>(parts_, counts_.partCount + 1, nullptr)) return false;
    if (counts_.fxPartCount > 0 && !allocate<FxSend_c*>(fxParts_, counts_.fxPartCount + 1, nullptr))
        return false;
    return true;
}

// The host drives idle calls when it says it supplies them; otherwise the
// engine's own timer does.
void Synth::startIdleTimer() {
    if (canHostDo("supplyIdle") > 0) {
        return;
    }
    idleSourcePresent_ = idleTimer_.start(onIdleTimer, kIdlePeriodMs, this);
}

// The timer's tick skips while the host's thread holds the engine lock (the
// next one comes 25 ms later): a close that holds it while it stops the
// timer must not wait for a tick that waits for it.
void Synth::onIdleTimer(void* user, unsigned, unsigned, uint32_t) {
    auto* self = static_cast<Synth*>(user);
    HostCallDepth depth(self->hostCallDepth_);
    self->runIdleTick(false);
}

// The block found the idle ticks stopped (the audio thread starts no thread):
// the idle timer starts here unless it already runs.
void Synth::onWatchdog(void* user, unsigned, unsigned, uint32_t) {
    auto* self = static_cast<Synth*>(user);
    if (!self->idleTimerRequested_.exchange(false) || self->idleTimer_.isRunning()) return;
    self->idleSourcePresent_ = self->idleTimer_.start(onIdleTimer, kIdlePeriodMs, self);
}

bool Synth::isAllocated() const {
    const bool fxReady =
        counts_.fxProgramCount <= 0 || (!fxProgramBlobs_.empty() && !fxParts_.empty());
    const bool tableReady = counts_.parameterTableSize <= 0 || !parameterTable_.empty();
    return countsValid_ && !partProgramBlobs_.empty() && tableReady && links_.hasRows() &&
           !parts_.empty() && fxReady;
}

bool Synth::updateReadyState() {
    bool ready = !handOver_.held() && sampleRateValid_ && outputsNegotiated_;
    for (int i = 0; ready && i < counts_.partCount; ++i) {
        ready = i < static_cast<int>(parts_.size()) && parts_[i] != nullptr;
    }
    for (int i = 0; ready && i < counts_.fxPartCount; ++i) {
        ready = i < static_cast<int>(fxParts_.size()) && fxParts_[i] != nullptr;
    }
    renderReady_.store(ready);
    return ready;
}

void Synth::close() {
    if (allocated_) {
        closing_ = 1;
        releaseResources();
        closing_ = 0;
    }
}

void Synth::setIdleWatchdog(bool on) {
    if (on) {
        watchdogTimer_.start(onWatchdog, kWatchdogPeriodMs, this);
    } else {
        watchdogTimer_.stop();
    }
}

void Synth::stopIdleSources() {
    setIdleWatchdog(false);
    idleTimerRequested_.store(false);
    if (idleTimer_.isRunning()) {
        idleTimer_.stop();
    }
    idleSourcePresent_ = false;
}

void Synth::releaseResources() {
    stopIdleSources();
    // No tick runs any more: a later open adds its jobs afresh.
    idleJobs_.clear();
    blocks_.releaseAll();
    partProgramBlobs_.clear();
    fxProgramBlobs_.clear();
    voices_.clear();
    parts_.clear();
    fxParts_.clear();
    parameterTable_.clear();
    links_.release();
    allocated_ = false;
}

void Synth::suspend() {
    if (!allocated_) {
        return;
    }
    HostCallDepth depth(hostCallDepth_);
    // The parts and voices clear their state while no block renders them.
    HandOverScope handOver(*this);
    if (!handOver.held()) return;
    resumed_ = false;
    suspendParts();
}

void Synth::resume() {
    if (!allocated_) {
        open();
        if (!allocated_) {
            return;
        }
    }
    {
        HostCallDepth depth(hostCallDepth_);
        getModulePath();
        if (!sampleRateValid_) {
            setSampleRate(44100.0f);
        }
        applySystemSettingsAtResume();
        onResume();
        if (!resetForResume()) return;
        resumed_ = true;
        // The first start without a project loads the start-up state, with
        // rendering held off as for a project's load: the load's voice reset
        // then runs at once, not in the first block, where it would end the
        // notes the host sent for that block.
        if (!defaultsLoaded_) {
            HandOverScope handOver(*this, HandOverScope::Replaces::kWholeState);
            if (handOver.held()) loadDefaults();
        }
        wantEvents(1);
    }
    vst2::AudioEffectX::resume();
}

// The audio thread is out of its block while the controller assignments are
// read again (a block's controllers read them) and the parts reset. The
// outputs are negotiated here too, where no program install routes a part
// meanwhile; the first block does it only for a host that renders without
// resuming. False, and nothing reset, when a block did not end within the
// wait.
bool Synth::resetForResume() {
    HandOverScope handOver(*this);
    if (!handOver.held()) return false;
    controllerAssignments_.loadFromRegistry();
    resetAllVoices();
    clearPartNotesOn();
    resumeParts();
    // The host knows its connected outputs by now: the first block need not
    // ask it, route 435 parts and update the editor.
    if (!outputsNegotiated_.load()) negotiateOutputs();
    return true;
}

// The rate reaches the groove players, voices, parts and send units while
// no block renders them: a groove player times its events anew, which its
// block reads. A block that did not end within the wait leaves the rate as
// it was.
void Synth::setSampleRate(float rate) {
    if (!allocated_) {
        open();
        if (!allocated_) {
            return;
        }
    }
    HostCallDepth depth(hostCallDepth_);
    HandOverScope handOver(*this);
    if (!handOver.held()) return;
    vst2::AudioEffectX::setSampleRate(rate);
    rate_ = rate;
    inverseRate_ = safeDivide(1.0f, rate);
    sampleRateValid_ = rate > 1000.0f;
    passSampleRate(rate);
    timingChanged();
}

// The scratch channel is sized for the slices blocks of this size render in,
// never for the host's block itself: a huge block size costs no memory. The
// block reads the size for its slices: it changes while none renders.
void Synth::setBlockSize(int32_t frames) {
    HandOverScope handOver(*this);
    if (!handOver.held()) return;
    vst2::AudioEffectX::setBlockSize(frames);
    renderBlockSize_.store(frames);
    sizeScratchChannel(getRenderBlockSize());
}

void Synth::reinitialize() {
    suspend();
    resetModules();
    setFixedPartPrograms();
    resume();
}

void Synth::resetModules() {
    // The members of a block share one set: resetting it once per member
    // would cost members x slots x parameters (seconds for 435 sounds).
    const ParaSet_c* previous = nullptr;
    blocks_.forEachMember([&previous](Part_c& member) {
        const ParaSet_c* set = member.getParaSet();
        if (set != nullptr && set == previous) return;
        previous = set;
        member.resetToDefaults();
    });
    initPartPrograms(0, counts_.partProgramCount);
    initFxPrograms(0, counts_.fxProgramCount);
    // The defaults mark no part; the current part stays what it was.
    markCurrentPart();
}
