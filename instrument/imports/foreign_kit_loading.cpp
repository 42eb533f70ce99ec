// Vintrel_c loading a foreign kit: the pads are unloaded and the engine
// reinitialised, the importer sets the kit through the parameter interface,
// and the pads, their names and the editor follow. A file that does not
// open changes nothing, as a refused kit file does.
#include "framework/base/files/disk.h"
#include "framework/engine/host/synth_hand_over_scope.h"
#include "instrument/imports/inter_battery.h"
#include "instrument/imports/text_kit_importer.h"
#include "instrument/vintrel.h"

int Vintrel_c::importForeignKit(Tool::Disk::Path_c path, bool textKit) {
    if (!Disk_c().canOpen(path.c_str())) return 0;
    // The pads, routes and zones a block in progress reads are rebuilt.
    HandOverScope handOver(*this);
    unloadAllPads();
    plain_.kitLoading = true;
    if (textKit) {
        TextKitImporter importer(*this);
        reinitialize();
        importer.load(path.c_str());
        applyPadMap();
    } else {
        InterBattery_c importer(*this);
        reinitialize();
        importer.open(path.c_str());
    }
    showPadLevels();
    refreshEditor();
    requestDisplayUpdate();
    plain_.kitLoading = false;
    if (!plain_.libraryScan) samplePool_.setAskForMissing(true);
    updateKeyMap();
    return 1;
}
