// The editor's commands on samples, zones and sounds: stepping a zone
// through its folder, unloading, the sample display's zone, the sample
// browsers and what their selections assign to zones, pads and loops.
#include <strings.h>

#include <string>
#include <vector>

#include "instrument/editing/editor_command.h"
#include "instrument/editing/zone_slot.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

using editor_commands::confirm;
using editor_commands::refresh;
using editor_commands::refreshAndRemap;

namespace {

// Highest zone index of a sound; assignToZones stops filling at this zone.
constexpr int kLastZone = pool_layout::kZonesPerSet - 1;
constexpr int kSampleDisplay = 23;  // synth globals: "Sample Display"

// Does nothing for a command without a zone; once the pool has swapped the zone's sample,
// refreshAndRemap brings the editor up to date.
void stepZoneFile(Vintrel_c& v, const EditorCommand& c, bool next) {
    if (!c.hasZone()) return;
    v.samplePool().stepZoneSample(next, c.sound, c.zone);
    refreshAndRemap(v);
}

void nextZoneFile(Vintrel_c& v, const EditorCommand& c) {
    stepZoneFile(v, c, true);
}

void previousZoneFile(Vintrel_c& v, const EditorCommand& c) {
    stepZoneFile(v, c, false);
}

void clearSample(Vintrel_c& v, const EditorCommand& c) {
    // The zone is checked before the dialog, so a command without a zone never asks.
    if (!c.hasZone() || !confirm("Clear Sample", "Do you want to unload the sample ?")) return;
    // The sample is unloaded by writing an empty filename text to the zone's filename parameter;
    // updateSoundInfo then renews the sound's info before the redraw.
    v.samplePool().setText(c.sound, pool_layout::zoneParameter(c.zone, pool_layout::kFilename), "");
    v.updateSoundInfo(c.sound);
    refreshAndRemap(v);
}

void toggleSampleBrowser(Vintrel_c& v, const EditorCommand& c) {
    // Acts only when a is 0 and a zone is given; the browser opens for the current part, not for
    // c.sound.
    if (c.a != 0 || c.zone < 0) return;
    v.openSampleBrowser(v.getCurrentPart(), c.zone);
}

void clearPads(Vintrel_c& v, const EditorCommand&) {
    if (confirm("Clear Pads", "Do you want to unload all pads ?")) v.unloadAllPads();
}

void showZone(Vintrel_c& v, const EditorCommand& c) {
    if (!c.hasZone()) return;
    // The zone is stored first and then stepped by 0, so stepDisplayedZone shows the new zone
    // without moving off it.
    v.plainState().displayedZone = c.zone;
    v.stepDisplayedZone(c.sound, 0);
}

void showPreviousZone(Vintrel_c& v, const EditorCommand& c) {
    if (c.hasSound()) v.stepDisplayedZone(c.sound, -1);
}

void showNextZone(Vintrel_c& v, const EditorCommand& c) {
    if (c.hasSound()) v.stepDisplayedZone(c.sound, 1);
}

void closeSampleDisplay(Vintrel_c& v, const EditorCommand&) {
    v.synthSettings().setValue(0, kSampleDisplay, 0);
    refresh(v);
}

void showFirstZone(Vintrel_c& v, const EditorCommand& c) {
    const int shown = v.plainState().displayedZone;
    // Stepping by -shown lands on zone 0, e.g. showing zone 5 steps -5; nothing happens when zone
    // 0 already shows.
    if (c.hasSound() && shown > 0) v.stepDisplayedZone(c.sound, -shown);
}

void showLastLoadedZone(Vintrel_c& v, const EditorCommand& c) {
    if (!c.hasSound()) return;
    const int loaded = v.samplePool().countLoadedZones(c.sound, true);
    // The step lands on index loaded - 1: with 4 loaded zones and zone 1 shown, it steps 2 to zone
    // 3.
    v.stepDisplayedZone(c.sound, loaded - v.plainState().displayedZone - 1);
}

// The zone the pad sample browser's button names on the current velocity
// page; -1 while the browser is closed (its button is then -1).
int firstBrowserZone(Vintrel_c& v) {
    return zone_slot::zoneOf(v.soundSettings(), v.getCurrentPart(),
                             v.plainState().sampleBrowserButton);
}

void loadIntoZone(Vintrel_c& v, int sound, int zone, const std::string& file) {
    // Loading goes through the zone's load-filename command, not the filename parameter that
    // clearSample empties.
    const int command = pool_layout::zoneParameter(zone, pool_layout::kCmdLoadFilename);
    v.samplePool().setText(sound, command, file.c_str());
}

// The selected files fill the zones from the browser's on; files past zone
// 29 are left out.
void assignToZones(Vintrel_c& v, const EditorCommand& c) {
    const int first = firstBrowserZone(v);
    if (!c.hasSound() || first < 0) return;
    const std::vector<std::string> files = v.editorObject()->getSelectedPadSamples();
    // With first zone 27 and five files, zones 27, 28 and 29 load and the last two files are
    // dropped.
    for (size_t i = 0; i < files.size() && first + static_cast<int>(i) <= kLastZone; ++i) {
        loadIntoZone(v, c.sound, first + static_cast<int>(i), files[i]);
    }
    // No info update or redraw when nothing was selected.
    if (files.empty()) return;
    v.updateSoundInfo(c.sound);
    refresh(v);
}

// One selected file a pad, from the target pad on; files past pad 47 are
// left out.
void assignToPads(Vintrel_c& v, const EditorCommand& c) {
    const int zone = firstBrowserZone(v);
    if (!c.hasSound() || zone < 0) return;
    const std::vector<std::string> files = v.editorObject()->getSelectedPadSamples();
    // Each file goes to the same zone of the next pad; from pad 46 with three files, pads 46 and
    // 47 load, assuming kPadCount is 48.
    for (size_t i = 0; i < files.size() && c.sound + static_cast<int>(i) < Vintrel_c::kPadCount;
         ++i) {
        const int pad = c.sound + static_cast<int>(i);
        loadIntoZone(v, pad, zone, files[i]);
        v.updateSoundInfo(pad);
    }
    // One redraw after all pads rather than one per pad.
    if (!files.empty()) refresh(v);
}

void assignToLoop(Vintrel_c& v, const EditorCommand& c) {
    if (!c.hasSound()) return;
    const std::vector<std::string> files = v.editorObject()->getSelectedLoopSamples();
    if (files.empty()) return;
    // Only the first selected loop file is used, sent as the load command of slot c.loop's slicer.
    v.loopSlicer(c.loop).setText(0, WaveSlicer_c::kCmdLoadFilename, files.front().c_str());
    v.updateLoopSampleInfo(c.loop);
    refresh(v);
}

void closeSampleBrowser(Vintrel_c& v, const EditorCommand&) {
    v.closeSampleBrowser();
}

void openLoopSampleBrowser(Vintrel_c& v, const EditorCommand& c) {
    if (!c.hasSound()) return;
    // The pad browser's button and the browser state are reset before the sample browser setting
    // is switched on and the loop browser is shown.
    v.plainState().sampleBrowserButton = 0;
    v.instrumentSettings().setValue(0, VintrelGlo_c::kBrowserState, 0);
    v.instrumentSettings().setValue(0, VintrelGlo_c::kSampleBrowser, 1);
    v.editorObject()->showLoopSampleBrowser(c.loop, true);
    refresh(v);
}

// A double click in a sample browser assigns its selection as the
// browser's own assign button would.
void assignFromBrowser(Vintrel_c& v, const EditorCommand& c) {
    // The payload is the browser's name as a C string, compared case-insensitively; any other name
    // is ignored.
    const auto* name = static_cast<const char*>(c.payload);
    if (name == nullptr) return;
    if (strcasecmp(name, "PadSampleBrowser") == 0) return assignToZones(v, c);
    if (strcasecmp(name, "LoopSampleBrowser") != 0) return;
    const int loop = c.loopSlotFromA();
    if (loop < 0) return;
    // A copy whose sound is the loop's first sound, so assignToLoop's sound check passes for the
    // loop slot taken from a.
    EditorCommand slot = c;
    slot.sound = Vintrel_c::firstSoundOfLoop(loop);
    slot.loop = loop;
    assignToLoop(v, slot);
}

// Maps each command code to its handler.
constexpr EditorCommandRow kRows[] = {
    {2, nextZoneFile},
    {3, previousZoneFile},
    {4, clearSample},
    {7, toggleSampleBrowser},
    {9, clearPads},
    {52, showZone},
    {53, showPreviousZone},
    {54, showNextZone},
    {55, closeSampleDisplay},
    {56, showFirstZone},
    {57, showLastLoadedZone},
    {112, assignToZones},
    {113, assignToPads},
    {115, assignToLoop},
    {116, closeSampleBrowser},
    {117, openLoopSampleBrowser},
    {132, assignFromBrowser},
};

}  // namespace

// The span views a static table, so it stays valid for as long as the program runs.
std::span<const EditorCommandRow> editor_commands::sampleRows() {
    return kRows;
}
