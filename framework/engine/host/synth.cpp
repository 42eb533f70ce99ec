// Synth: construction, destruction and the small lookups every other part of
// the plug-in object uses.
#include "framework/engine/host/synth.h"

#include <algorithm>
#include <cmath>

#include "framework/engine/instruments/fx_send.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/voices/tone.h"
#include "platform/os/module_path.h"

// Invalid counts give the base object no parameters and the voice table no voices;
// constructionBusy_ starts at 1, and both exits clear it.
Synth::Synth(vst2::HostCallback host, const SynthCounts& counts)
    : vst2::AudioEffectX(host, counts.hostProgramCount,
                         counts.isValid() ? counts.hostParameterCount() : 0),
      systemSettings_(counts.productName),
      synthSettings_(counts.stereoOutputs + counts.monoOutputs),
      partSettings_(counts.hostProgramCount, counts.stereoOutputs, counts.monoOutputs),
      controllerAssignments_(this, counts.productName),
      audioQueue_(CmdBuffer_c::kEngineCapacity),
      idleQueue_(CmdBuffer_c::kEngineCapacity),
      voiceTable_(counts.isValid() ? counts.voiceCount : 0),
      patchBay_(kPatchBayCapacity, kPatchBayCapacity, &blocks_),
      fileDialog_(this) {
    // Every slot group, including the unused group 0, starts at -1 here; slotGroupEnd_ is already
    // -1 from its initializer.
    std::fill(std::begin(slotGroupSelector_), std::end(slotGroupSelector_), -1);
    std::fill(std::begin(slotGroupStride_), std::end(slotGroupStride_), -1);
    countsValid_ = counts.isValid();
    if (!countsValid_) {
        // An object built outside the limits keeps no counts, offers the host
        // no outputs and refuses to open, so it can only stay silent.
        setOutputConfiguration(0, 0, 0);
        constructionBusy_ = 0;
        return;
    }
    // counts_ is set before storeCounts, which sizes the outputs and the per-part lists from it.
    counts_ = counts;
    productName_ = counts.productName;
    storeCounts();
    fillVelocityTables();
    // 20 is kHostOther until detectHost below replaces it.
    hostKind_ = 20;
    if (hasHost()) {
        programsAreChunks(true);
        canProcessReplacing(true);
        isSynth(counts_.voiceCount > 0);
    }
    initConstantBuffers();
    detectHost();
    constructionBusy_ = 0;
}

Synth::~Synth() {
    // The timers call into this object: they end before anything else goes.
    watchdogTimer_.stop();
    // Stopped after the watchdog, which could otherwise start it again.
    idleTimer_.stop();
    // releaseResources runs only when open allocated the arrays.
    if (allocated_) {
        releaseResources();
    }
}

void Synth::storeCounts() {
    // The render block goes back to 256 frames; each per-part list below holds partCount entries.
    renderBlockSize_ = kDefaultRenderBlockSize;
    setOutputConfiguration(counts_.stereoOutputs, counts_.monoOutputs, 0);
    savedMutes_.assign(counts_.partCount, 0);
    channelListeners_ = ChannelListeners(counts_.partCount);
    partFolderLists_ = std::vector<FileList_c>(static_cast<size_t>(counts_.partCount));
    partFileLists_ = std::vector<FileList_c>(static_cast<size_t>(counts_.partCount));
}

void Synth::fillVelocityTables() {
    for (int i = 0; i < 128; ++i) {
        // Velocity 127 gives 1 on both curves; velocity 0 gives 0 on the linear curve and
        // exp(-6.35), about 0.00175, on the exponential one.
        velocityLinear_[i] = static_cast<float>(i) / 127.0f;
        velocityExponential_[i] = static_cast<float>(std::exp(0.05 * (i - 127)));
    }
}

Instrument_c* Synth::getPart(int n) const {
    if (parts_.empty() || counts_.partCount <= 0) {
        return nullptr;
    }
    // A negative n gives part 0 and a too-large n the last part: with 4 parts, n = 9 gives part 3.
    if (n < 0) {
        return parts_[0];
    }
    return parts_[std::min(n, counts_.partCount - 1)];
}

uintptr_t Synth::dialogParentWindow() const {
    return editor_ != nullptr ? editor_->frameWindow() : 0;
}

const std::string& Synth::getModulePath() {
    // The module path is looked up once and kept; an empty result is looked up again on the next
    // call.
    if (modulePath_.empty()) {
        modulePath_ = vintrel::os::modulePath();
    }
    return modulePath_;
}
