// Vintrel_c loading a foreign kit: the importer reads the whole file first,
// and only a file that gives a pad unloads the pads and reinitialises the
// engine; the importer then sets the kit through the parameter interface,
// and the pads, their names and the editor follow. A file that does not
// open or gives no pad changes nothing and is reported, as a refused kit
// file is.
#include "framework/engine/host/synth_hand_over_scope.h"
#include "instrument/imports/inter_battery.h"
#include "instrument/imports/text_kit_importer.h"
#include "instrument/vintrel.h"

int Vintrel_c::importForeignKit(Tool::Disk::Path_c path, bool textKit) {
    TextKitImporter textImporter(*this);
    InterBattery_c xmlImporter(*this);
    const bool read = textKit ? textImporter.read(path.c_str()) : xmlImporter.open(path.c_str());
    if (!read) {
        postFileError("Bank Load Error", "", path.getFileName());
        return 0;
    }
    // The pads, routes and zones a block in progress reads are rebuilt.
    HandOverScope handOver(*this, HandOverScope::Replaces::kWholeState);
    if (!handOver.held()) return 0;
    unloadAllPads();
    plain_.kitLoading = true;
    reinitialize();
    if (textKit) {
        textImporter.apply();
        applyPadMap();
    } else {
        xmlImporter.apply();
    }
    showPadLevels();
    refreshEditor();
    requestDisplayUpdate();
    plain_.kitLoading = false;
    if (!plain_.libraryScan) samplePool_.setAskForMissing(true);
    updateKeyMap();
    return 1;
}
