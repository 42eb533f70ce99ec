// The editor's commands on kits, loops and grooves, the librarian's searches
// and the saves into the libraries. A library file is named after the item
// (its name cleaned and trimmed) and lies in the library's folder; an item
// whose name cleans to nothing is not saved.
#include <string>

#include "instrument/editing/editor_command.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/settings/kit_glo.h"
#include "instrument/vintrel.h"

using editor_commands::confirm;
using editor_commands::refresh;
using Tool::Disk::Path_c;

namespace {

// The kit groove's two "Filename" controls.
constexpr int kKitGrooveFileIds[] = {param_id::kKitGrooveFile, param_id::kKitGrooveFileAlias};
// Groove player 0 is the kit groove. Loop slot n uses groove player 1 + n, as in clearLoop.
constexpr int kKitGroove = 0;
// searchPads ignores target sounds past this one.
constexpr int kLastSearchablePad = Vintrel_c::kLastPadLikeSound;

InstrumentEditor_i& editorOf(Vintrel_c& v) {
    return *v.editorObject();
}

// The groove unloads only on Yes. Both "Filename" controls are then refreshed so that neither
// shows the old file.
void clearGroove(Vintrel_c& v, const EditorCommand&) {
    if (!confirm("Clear Groove", "Do you want to unload the groove ?")) return;
    v.groovePlayer(kKitGroove).unload();
    for (const int id : kKitGrooveFileIds) v.refreshEditorParameter(id, false);
}

// loopSlotFromA maps -1 to the current sound's loop and a value past the slots to -1. For -1, no
// question is asked and nothing changes.
void clearLoop(Vintrel_c& v, const EditorCommand& c) {
    const int loop = c.loopSlotFromA();
    if (loop < 0 || !confirm("Clear Loop", "Do you want to unload the loop ?")) return;
    // The slot's import path is cleared along with its slicer and its groove player, so no trace
    // of the old loop remains.
    v.instrumentSettings().setText(0, VintrelGlo_c::kImportLoopPath + loop, "");
    v.loopSlicer(loop).clear();
    v.groovePlayer(1 + loop).unload();
    refresh(v);
}

// Codes 20 and 35 both step to the next kit, and 21 and 36 to the previous one. The key map is
// updated after each step so the pads' keys follow the new kit.
void nextKit(Vintrel_c& v, const EditorCommand&) {
    v.stepKit(true);
    v.updateKeyMap();
}

void previousKit(Vintrel_c& v, const EditorCommand&) {
    v.stepKit(false);
    v.updateKeyMap();
}

// The kit groove's current file name is handed to the editor, which steps from it to the next or
// previous groove.
void stepGroove(Vintrel_c& v, bool next) {
    std::string file;
    v.groovePlayer(kKitGroove).getTextString(0, MIDIPlayer_c::kFilename, file);
    editorOf(v).stepMidiGroove(file, next);
}

void nextGroove(Vintrel_c& v, const EditorCommand&) {
    stepGroove(v, true);
}

void previousGroove(Vintrel_c& v, const EditorCommand&) {
    stepGroove(v, false);
}

// Unlike clearGroove, this empties the kit groove's file name directly, without asking first.
void unloadGroove(Vintrel_c& v, const EditorCommand&) {
    v.groovePlayer(kKitGroove).setText(0, MIDIPlayer_c::kFilename, "");
}

// The library file for an item's name; empty when the name cleans to
// nothing or there is no library folder (no content root).
Path_c libraryFile(Vintrel_c& v, ContentFolders::Index library, std::string name,
                   const char* extension) {
    // For example, the name "Kick/Snare" becomes "Kick Snare", which gives "Kick Snare.KQ_V_Pad"
    // joined to the library folder.
    TextString file(std::move(name));
    Vintrel_c::cleanFileName(file).trim();
    const Path_c& folder = v.folders().path(library);
    // This check comes before the extension is added, so a name that cleans to nothing never
    // yields a file called only ".KQ_V_Pad".
    if (file.empty() || folder.isEmpty()) return {};
    file += ".";
    file += extension;
    return Tool::Disk::joinPaths(folder, Path_c(file));
}

void savePad(Vintrel_c& v, const EditorCommand& c) {
    if (!c.hasSound()) return;
    std::string name;
    v.soundSettings().getTextString(c.sound, VintrelGloIns_c::kProgramName, name);
    const Path_c file = libraryFile(v, ContentFolders::kPads, name, "KQ_V_Pad");
    if (!file.isEmpty()) editorOf(v).savePadToLibrary(c.sound, file);
}

void saveKit(Vintrel_c& v, const EditorCommand&) {
    std::string name;
    v.kitSettings().getTextString(0, KitGlo_c::kKitName, name);
    const Path_c file = libraryFile(v, ContentFolders::kKits, name, "KQ_V_Kit");
    if (!file.isEmpty()) editorOf(v).saveKitToLibrary(file);
}

// A pad-like target has loop slot 0, so the slicer of slot 0 names the file and is saved.
void saveLoop(Vintrel_c& v, const EditorCommand& c) {
    if (!c.hasSound()) return;
    std::string name;
    v.loopSlicer(c.loop).getTextString(0, WaveSlicer_c::kName, name);
    const Path_c file = libraryFile(v, ContentFolders::kLoops, name, "KQ_V_Loop");
    if (!file.isEmpty()) editorOf(v).saveLoopToLibrary(c.loop, file);
}

void searchPads(Vintrel_c& v, const EditorCommand& c) {
    if (c.hasSound() && c.sound <= kLastSearchablePad) editorOf(v).searchPads(c.sound, true);
}

// Code 93 has a row here, so handleCommand handles it by doing nothing instead of passing it on to
// the engine's handleOpcode.
void nothing(Vintrel_c&, const EditorCommand&) {}

// After the editor resets the search, refresh shows every value again.
void resetPadSearch(Vintrel_c& v, const EditorCommand& c) {
    if (!c.hasSound()) return;
    editorOf(v).resetPadSearch(c.sound);
    refresh(v);
}

void searchGrooves(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).searchMidiGrooves();
}

void resetGrooveSearch(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).resetMidiSearch();
    refresh(v);
}

void searchKits(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).searchKits();
}

void resetKitSearch(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).resetKitSearch();
    refresh(v);
}

void searchLoops(Vintrel_c& v, const EditorCommand& c) {
    if (c.hasSound()) editorOf(v).searchLoops(c.loop, true);
}

void resetLoopSearch(Vintrel_c& v, const EditorCommand& c) {
    if (!c.hasSound()) return;
    editorOf(v).resetLoopSearch(c.loop);
    refresh(v);
}

void padFolderUp(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).padSampleFolderUp();
}

void loopFolderUp(Vintrel_c& v, const EditorCommand&) {
    editorOf(v).loopSampleFolderUp();
}

// The order of rows does not matter, because actionOf scans every family's table by code.
constexpr EditorCommandRow kRows[] = {
    {8, clearGroove},       {10, clearLoop},       {20, nextKit},           {35, nextKit},
    {21, previousKit},      {36, previousKit},     {85, nextGroove},        {86, previousGroove},
    {131, unloadGroove},    {92, searchPads},      {93, nothing},           {94, savePad},
    {97, resetPadSearch},   {98, searchGrooves},   {99, resetGrooveSearch}, {100, saveKit},
    {103, searchKits},      {104, resetKitSearch}, {105, saveLoop},         {108, searchLoops},
    {109, resetLoopSearch}, {110, padFolderUp},    {111, loopFolderUp},
};

}  // namespace

// The returned span views the static kRows array, so it stays valid for the whole run.
std::span<const EditorCommandRow> editor_commands::libraryRows() {
    return kRows;
}
