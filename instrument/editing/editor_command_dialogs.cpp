// The editor's import and export commands: each shows a file dialog of its
// own (made for the one command and gone after it) and, when a path was
// chosen, hands it on. An import searches for the samples it names beside
// the imported file first, then the instance's folders again.
#include <array>

#include "framework/base/files/file_dialog.h"
#include "framework/base/system/os_lib.h"
#include "instrument/editing/editor_command.h"
#include "instrument/vintrel.h"

using Tool::Disk::Path_c;

namespace {

using ChosenAction = void (*)(Vintrel_c&, const EditorCommand&, const Path_c&);

// Each pattern list ends in nullptr, because DialogCommand holds only a pointer to it and no
// count.
constexpr const char* kPads[] = {"*.KQ_V_Pad", nullptr};
// A kit import accepts four extensions. A kit export writes only .KQ_V_Kit.
constexpr const char* kKitImports[] = {"*.KQ_V_Kit", "*.DS4", "*.TXT", "*.KIT", nullptr};
constexpr const char* kKits[] = {"*.KQ_V_Kit", nullptr};
constexpr const char* kLoops[] = {"*.KQ_V_Loop", nullptr};
constexpr const char* kSets[] = {"*.KQ_V_Set", nullptr};
constexpr const char* kFolders[] = {"*", nullptr};
// Programs here carry no ".exe": any file may be the editor.
constexpr const char* kPrograms[] = {"*", nullptr};

// One row per dialog command: the dialog's mode, title and filter, and what to do with the chosen
// path.
struct DialogCommand {
    int code;
    int mode;
    const char* title;
    const char* filterName;
    const char* const* patterns;
    // When this is set and the command has no target sound, runDialog returns before any dialog is
    // shown.
    bool needsSound;  // a command on the target sound or its loop
    ChosenAction withPath;
};

// The pool looks for the samples of a file being imported beside that file.
class ImportSearch {
public:
    // While this object lives, the pool searches only the imported file's own folder.
    ImportSearch(Vintrel_c& v, const Path_c& file) : v_(v) {
        v_.samplePool().setSearchFolders({file.getParent()});
    }
    // The destructor puts back the instance's search folders, so they are restored on every return
    // from the import function.
    ~ImportSearch() { v_.samplePool().setSearchFolders(v_.sampleFolders().searchFolders()); }
    ImportSearch(const ImportSearch&) = delete;
    ImportSearch& operator=(const ImportSearch&) = delete;

private:
    Vintrel_c& v_;
};

// search stays alive until loadPadFromLibrary returns, so the whole load sees the narrowed search
// folders.
void importPad(Vintrel_c& v, const EditorCommand& c, const Path_c& file) {
    const ImportSearch search(v, file);
    v.editorObject()->loadPadFromLibrary(c.sound, file);
}

void exportPad(Vintrel_c& v, const EditorCommand& c, const Path_c& file) {
    v.savePadFile(c.sound, file, true, false, true);
}

void importKit(Vintrel_c& v, const EditorCommand&, const Path_c& file) {
    const ImportSearch search(v, file);
    v.editorObject()->loadKitFromLibrary(file);
}

void exportKit(Vintrel_c& v, const EditorCommand&, const Path_c& file) {
    v.saveKitFile(file.c_str(), true, true);
}

void importLoop(Vintrel_c& v, const EditorCommand& c, const Path_c& file) {
    const ImportSearch search(v, file);
    v.editorObject()->loadLoopFromLibrary(c.loop, file);
}

void exportLoop(Vintrel_c& v, const EditorCommand& c, const Path_c& file) {
    v.saveLoopFile(c.loop, file.c_str(), true, false);
}

// The new folder's display name is the last component of its path.
void addSampleFolder(Vintrel_c& v, const EditorCommand&, const Path_c& folder) {
    v.sampleFolders().addUserFolder({folder, folder.getFileName().getText()});
    v.editorObject()->updateSampleFolderLists();
}

void savePerformanceSet(Vintrel_c& v, const EditorCommand&, const Path_c& file) {
    v.savePerformanceSet(file);
}

// The view is refreshed whatever loadPerformanceSet returned. A failure has already been reported
// in an error box.
void loadPerformanceSet(Vintrel_c& v, const EditorCommand&, const Path_c& file) {
    v.loadPerformanceSet(file);
    v.editorObject()->refreshPerformanceSetView();
}

// The chosen program's path is stored under "ExEditor", with the same prefix as the content root's
// entry.
void chooseExternalEditor(Vintrel_c& v, const EditorCommand&, const Path_c& program) {
    OsLib_c::writeRegistryString(ContentFolders::kRootPrefix, "ExEditor", program.c_str());
    v.editorObject()->updateExternalEditorLabel();
}

constexpr int kOpen = FileDialog_c::kModeOpen;
constexpr int kSave = FileDialog_c::kModeSave;
constexpr int kFolder = FileDialog_c::kModeFolder;

// dialogOf returns the first row with a matching code, so each code appears once. The same codes
// also become this file's command rows.
constexpr DialogCommand kDialogs[] = {
    {95, kOpen, "Pad import", "Pads", kPads, true, importPad},
    {96, kSave, "Pad export", "Pads", kPads, true, exportPad},
    {101, kOpen, "Kit import", "Kits", kKitImports, false, importKit},
    {102, kSave, "Kit export", "Kits", kKits, false, exportKit},
    {106, kOpen, "Loop import", "Loops", kLoops, true, importLoop},
    {107, kSave, "Loop export", "Loops", kLoops, true, exportLoop},
    {118, kFolder, "Add new Samples path", "Directories", kFolders, false, addSampleFolder},
    {120, kSave, "Save Performance Set", "Sets", kSets, false, savePerformanceSet},
    {121, kOpen, "Load Performance Set", "Sets", kSets, false, loadPerformanceSet},
    {127, kOpen, "External Sample Editor", "Executables", kPrograms, false, chooseExternalEditor},
};

// A linear scan of ten rows. It returns nullptr for a code that no row holds.
const DialogCommand* dialogOf(int code) {
    for (const DialogCommand& d : kDialogs) {
        if (d.code == code) return &d;
    }
    return nullptr;
}

void runDialog(Vintrel_c& v, const EditorCommand& c) {
    const DialogCommand* d = dialogOf(c.code);
    if (d == nullptr || (d->needsSound && !c.hasSound())) return;
    Path_c chosen;
    {
        FileDialog_c dialog(&v);
        dialog.mode = d->mode;
        dialog.title = d->title;
        dialog.description = d->filterName;
        dialog.patterns = d->patterns;
        chosen = Path_c(dialog.show());
    }
    // An empty path does nothing. Otherwise the row's action gets the command and the path.
    if (!chosen.isEmpty()) d->withPath(v, c, chosen);
}

// Builds one command row per kDialogs entry at compile time, each running runDialog, which looks
// the row up again by code. Adding a dialog therefore needs only a new kDialogs entry.
constexpr auto rowsOf() {
    std::array<EditorCommandRow, std::size(kDialogs)> rows{};
    for (size_t i = 0; i < rows.size(); ++i) rows[i] = {kDialogs[i].code, runDialog};
    return rows;
}

constexpr auto kRows = rowsOf();

}  // namespace

std::span<const EditorCommandRow> editor_commands::dialogRows() {
    return kRows;
}
