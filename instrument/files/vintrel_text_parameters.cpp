// Vintrel_c: the text parameters that act (a loop slot's save and import
// paths), the start-up kit from the kits library, and the sample paths of a
// kit or loop that was moved since it was saved.
#include "framework/engine/host/synth_host_call_depth.h"
#include "instrument/settings/kit_glo.h"
#include "instrument/vintrel.h"

using Tool::Disk::Path_c;

namespace {

// The loop slot whose path this id is, counted from the first slot's id; -1
// for any other id.
int loopSlotOfPath(int index, int firstId) {
    const int k = index - firstId;
    return k >= 0 && k < Vintrel_c::kLoopSlots ? k : -1;
}

}  // namespace

void Vintrel_c::setStringParameter(int index, const char* text) {
    HostCallDepth depth(hostCallDepthCounter());
    if (text == nullptr) return;
    const bool given = text[0] != '\0';
    if (const int save = loopSlotOfPath(index, param_id::kFirstLoopSavePath); save >= 0) {
        Synth::setStringParameter(index, text);
        if (given) saveLoopFile(save, text, true, false);
    } else if (const int load = loopSlotOfPath(index, param_id::kFirstLoopImportPath); load >= 0) {
        Synth::setStringParameter(index, text);
        if (given) loadLoopFile(load, Path_c(text));
    }
    // Set again after a save or load: the parameter shows the path it was
    // given even where the loader wrote another text meanwhile.
    Synth::setStringParameter(index, text);
}

void Vintrel_c::loadDefaults() {
    const Path_c& kits = folders_.path(ContentFolders::kKits);
    // Without a content root there is no kits library, and no folder beside
    // the plug-in is searched in its place.
    if (kits.isEmpty()) {
        Synth::loadDefaults();
        return;
    }
    loadStartupFile(kits.c_str(), true);
}

void Vintrel_c::rebaseKitSamples(Path_c storedPath, Path_c newPath, int k) {
    if (storedPath.isEmpty() || newPath.isEmpty() || k >= kLoopSlots) return;
    Path_c from = storedPath.getParent();
    Path_c to = newPath.getParent();
    samplePool_.setAutoLoad(true);
    if (k >= 0) {
        samplePool_.rebaseSamplePaths(from, to, firstSoundOfLoop(k),
                                      firstSoundOfLoop(k) + kSlicesPerLoop - 1);
        return;
    }
    // A kit saved into the library keeps its samples in the pad library,
    // beside the kits library: both move with the folder that holds the two.
    if (kitSettings_.getValue(0, KitGlo_c::kSavedToLibrary) != 0) {
        from = from.getParent();
        to = to.getParent();
    }
    samplePool_.rebaseSamplePaths(from, to, 0, kLastPadLikeSound);
}
