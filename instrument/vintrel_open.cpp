// Vintrel_c::open: wiring the members once the host opens the plug-in.
#include "framework/base/params/parameter.h"
#include "framework/engine/host/synth_hand_over_scope.h"
#include "framework/engine/midi/ecs2.h"
#include "framework/engine/settings/syn_glo.h"
#include "instrument/editing/editor_pages.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "instrument/sounds/vintrel_inst.h"
#include "instrument/vintrel.h"

void Vintrel_c::open() {
    if (opened_) return;
    opened_ = true;
    if (folders_.adoptSharedRoot()) {
        sampleFolders_.load(folders_);
        folders_.createMissingFolders();
    }
    // Library pads name their samples relative to the content's cellar.
    samplePool_.setSearchFolders(sampleFolders_.searchFolders());
    setConstructing(1);
    bindGroovePlayers();
    initLoopSlicers();
    openEngine();
    setConstructing(1);
    // An engine left without its records, link rows or arrays stays silent:
    // nothing of it is wired, and the flag above keeps a second open from
    // registering its blocks again.
    if (!isAllocated()) {
        setAllocated(false);
        setConstructing(0);
        return;
    }
    noteSwitches_.loadFromRegistry();
    padMapper_.loadFromRegistry();
    // Each groove keeps to its part's channel until the stored one is applied.
    lockGrooveChannel(0, 0);
    for (int k = 0; k < kLoopSlots; ++k) lockGrooveChannel(k + 1, kFirstLoopChannel + k);
    wavetables_.prepare(true);
    buildParameterTable();
    configureParameterIds();
    plain_.previousEditPage = -1;
    plain_.previousZoom = -1;
    plain_.displayedZone = 0;
    plain_.displayedZoneSample = nullptr;
    // Without its parts (their allocation failed) the instance stays silent.
    const bool parts = voices_ && sounds_ && sendUnits_ && outputBuses_;
    if (parts) {
        for (int n = 0; n < kSoundCount; ++n) partArray()[n] = &sounds_[n];
        for (int n = 0; n < kSendUnitCount; ++n) fxPartArray()[n] = &sendUnits_[n];
        buildAudioGraph();
        // Reset here, inside a hand-over, rather than posted to the first
        // block: a note the host sends with that block would be cancelled
        // by the reset.
        {
            HandOverScope handOver(*this);
            if (handOver.held()) resetAllVoices();
        }
        initPartPrograms(0, kSoundCount);
        // A fresh instance is in the state a load of its own bank gives it.
        for (int n = 0; n < kSoundCount; ++n) {
            applyWholeProgramRules(n);
            partProgramChanged(n);
        }
        // "Edit Page" ends at the editor's last page, and the controller
        // menu's last command ("Rest.Fact") is not offered.
        if (Parameter_c* page = synthSettings().getParameter(0, SynGlo_c::kEditPage))
            page->setMax(editor_pages::kPages - 1);
        if (Parameter_c* mode = controllerAssignments().getParameter(0, ECS2_c::kMode))
            mode->setMax(5);
        initFxPrograms(0, kSendUnitCount);
    }
    setAllocated(parts && isAllocated());
    drumSynthCache_.reset();
    if (parts) {
        for (int n = 0; n < kSendUnitCount; ++n) refreshFxPart(n);
        suspend();
    }
    runLibraryScan();
    previews_.endRuns();
    if (parts) {
        applyNoteDisplay();
        showPadLevels();
    }
    addIdleJobs();
    setConstructing(0);
    // Last: no idle tick may run before the members above are wired.
    startIdleSources();
}

void Vintrel_c::addIdleJobs() {
    idleJobs().add([this] { noteSwitches_.writePendingChange(); });
    idleJobs().add([this] { padMapper_.writePendingChange(); });
    idleJobs().add([this] { writeSampleFolders(); });
    idleJobs().add([this] { runPendingSlotSelections(); });
    idleJobs().add([this] { runGrooveIdleJobs(); });
    idleJobs().add([this] { runDeferredSoundEdits(); });
}
