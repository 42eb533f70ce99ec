// Vintrel_c: the instrument's sizes and identity, its construction and
// destruction, and the factory.
#include "instrument/vintrel.h"

#include <cstring>
#include <new>

#include "instrument/editing/headless_editor.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/voices/vintrel_tone.h"

namespace {

constexpr const char* kProductName = "KQV";
constexpr const char* kAcceptedPluginIds = "Kv4q,Zt8p";
constexpr const char* kVersionText = "5.1.5";
constexpr const char* kSettingsPrefix = "KQV";

}  // namespace

SynthCounts Vintrel_c::countsFor(int stereoOutputs, int monoOutputs) {
    SynthCounts counts;
    counts.partProgramCount = kSoundCount;
    counts.fxProgramCount = kSendUnitCount;
    counts.hostProgramCount = kHostProgramCount;
    counts.parameterTableSize = kParameterTableSize;
    counts.mappedParameterCount = kNamedParameterCount;
    counts.parameterStride = kParameterStride;
    counts.partCount = kSoundCount;
    counts.voiceCount = kVoiceCount;
    counts.fxPartCount = kSendUnitCount;
    counts.stereoOutputs = stereoOutputs;
    counts.monoOutputs = monoOutputs;
    counts.productName = kProductName;
    counts.acceptedPluginIds = kAcceptedPluginIds;
    counts.versionText = kVersionText;
    counts.exposeParameters = false;
    return counts;
}

Vintrel_c::Vintrel_c(vst2::HostCallback host, int stereoOutputs, int monoOutputs)
    : Synth(host, countsFor(stereoOutputs, monoOutputs)),
      wavetables_(kSoundCount),
      noteSwitches_(kSettingsPrefix),
      padMapper_(kSettingsPrefix),
      humaniseRandom_(vintrel::os::randomSeedFromTime()) {
    raiseConstructing();
    setUniqueID(kUniqueId);
    outputBusCount_ = stereoOutputs + monoOutputs;
    outputBuses_.reset(new (std::nothrow) InBuffer2_c[outputBusCount_ > 0 ? outputBusCount_ : 0]);
    setFixedProgramSlots(true);
    plain_.ds4Kit = false;
    plain_.chunkLoading = false;
    plain_.bankLoading = false;
    plain_.drumKitMessageShown = false;
    plain_.programClipboardKind = 0;
    // A shared root is copied for this user only when the host opens the
    // instance: a plug-in scan constructs it and writes nothing.
    folders_.build(ContentFolders::findRoot());
    sampleFolders_.load(folders_);
    folders_.createMissingFolders();
    // Without an editor object the instance goes on without REX support.
    ownedEditorObject_.reset(new (std::nothrow) HeadlessEditor_c(this));
    editorObject_ = ownedEditorObject_.get();
    if (editorObject_ == nullptr) {
        setConstructing(0);
        return;
    }
    takeRexShare();
    plain_.libraryScan = false;
    voices_.reset(new (std::nothrow) VintrelTone_c[kVoiceCount]);
    sounds_.reset(new (std::nothrow) VintrelInst_c[kSoundCount]);
    sendUnits_.reset(new (std::nothrow) VintrelFxSend_c[kSendUnitCount]);
    setConstructing(0);
}

// Closed first: the idle timer ends before the editor goes, so no tick
// meets the editor half-released when the object is destroyed without the
// host's close (which the plug-in entry makes first).
Vintrel_c::~Vintrel_c() {
    close();
    releaseEditor();
    giveRexShareBack();
    sampleFolders_.save(folders_);
    outputBuses_.reset();
}

// An open that left the engine incomplete still registered blocks: those are
// released here too.
void Vintrel_c::close() {
    if (allocated()) {
        Synth::close();
    } else if (opened_) {
        releaseResources();
    }
    opened_ = false;
    // A later open registers the blocks and connections again.
    graphBuilt_ = false;
}

// An edited folder list that could not be written is reported while the
// instance lives; the box opens from this same idle tick.
void Vintrel_c::writeSampleFolders() {
    if (sampleFolders_.writePendingChange(folders_)) return;
    const size_t size = std::strlen(SampleFolders::kSaveError) + 1;
    std::unique_ptr<char[]> text(new (std::nothrow) char[size]);
    if (text == nullptr) return;
    std::memcpy(text.get(), SampleFolders::kSaveError, size);
    postErrorBox(sampleFolders_.failedFile(), std::move(text));
}

std::unique_ptr<Vintrel_c> createVintrel(vst2::HostCallback host, int stereoOutputs,
                                         int monoOutputs) {
    return std::unique_ptr<Vintrel_c>(new (std::nothrow)
                                          Vintrel_c(host, stereoOutputs, monoOutputs));
}
