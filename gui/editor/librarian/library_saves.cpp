/*
 * Writes a pad sound, a loop slot or the kit into its library folder, then records the written
 * file in the matching engine. Each save first asks mayWrite whether the kind's folder is usable,
 * whether the path lies directly in it and, for an existing file, whether the user agrees to
 * overwrite. The instrument's writer then runs, the item is filled from the same parameters the
 * item makers use, and addSavedItem replaces the item of an overwritten file, feeds two helper
 * menus and adds the new item. The list is shown again only when its criteria are empty.
 */
#include "gui/editor/librarian/library_saves.h"

#include <string>

#include "gui/editor/librarian/library_item_fields.h"
#include "platform/os/presenter.h"

namespace GUI {
namespace {

using Tool::Disk::Path_c;

// Reads one text parameter of a slot; the saves use it for the item's name.
TextString textOf(const Part_c& part, int slot, int parameter) {
    std::string text;
    part.getTextString(slot, parameter, text);
    return TextString(text);
}

// The name of the item whose file is `fileName` (compared without case), or
// nothing: the removal goes by the item's own name, which need not match the
// file's once the path cleaning dropped characters or blanks from it.
template <typename Engine>
bool nameOfItemInFile(const Engine& engine, const TextString& fileName, TextString& name) {
    // Looks through all of the engine's items, not one list's results, and the first matching path
    // wins.
    for (const auto& item : engine.items()) {
        if (item->path.compareTo(fileName, false) != 0) continue;
        name = item->getName();
        return true;
    }
    return false;
}

}  // namespace

bool LibrarySaves::mayWrite(LibrarianKind kind, const Path_c& path, const char* question,
                            bool& overwriting) const {
    // An unusable folder refuses the save silently, with no message box.
    if (!files_.isLibraryUsable(kind)) return false;
    Path_c expected = files_.libraryFolder(kind);
    // The expected path is the folder plus the file name, so a path in a subfolder or another
    // folder differs and is refused, as is an empty file name.
    expected.append(path.getFileName());
    if (path.getFileName().isEmpty() || expected != path) {
        vintrel::os::presenter().showError(
            "Error!",
            std::string("The file must lie directly inside its library folder:\n") + path.c_str());
        return false;
    }
    // Any nonzero answer from exists counts as present and leads to the overwrite question.
    overwriting = path.exists() != 0;  // access denied or unknown asks as well
    return !overwriting || vintrel::os::presenter().askYesNo("Warning", question);
}

template <typename Engine, typename Item>
void LibrarySaves::addSavedItem(Engine& engine, const Item& item, bool overwriting,
                                SearchHelperListener& first, const TextString& firstText,
                                SearchHelperListener& user1) {
    TextString oldName;
    engine.applyPending();
    // Only an overwrite removes an item; a new file just adds one.
    if (overwriting && nameOfItemInFile(engine, item.path, oldName))
        engine.removeItemByName(oldName);
    // The first helper gets the description (pads and loops) or the style (kits); the second gets
    // the user1 text.
    first.addName(firstText);
    user1.addName(item.user1);
    engine.addItem(item, false);
}

void LibrarySaves::savePadToLibrary(int sound, const Path_c& path) {
    bool overwriting = false;
    // Pads 0 to 50 and loop slots 0 to 5 are accepted; anything else returns before any dialog.
    if (sound < 0 || sound > 50) return;
    if (!mayWrite(LibrarianKind::kPad, path, "Pad file with that name already exists. Overwrite?",
                  overwriting))
        return;
    // The info is refreshed before the write, so the file and the item built from the parameters
    // afterwards both carry the current info.
    files_.updateSoundInfo(sound);
    // A failed write returns before any item is built; the writer has already shown its own error.
    if (!files_.savePadFile(sound, path)) return;
    Tool::Search::LibrarianPadItem_c item;
    // Only the file name is stored, relative to the folder, matching the paths the content scan
    // gives its items.
    item.path = path.getFileName().getText();
    item.name = textOf(parts_.soundPart(), sound, kPadName);
    fillPadItemFields(parts_.soundPart(), sound, item);
    addSavedItem(engines_.pad, item, overwriting, helpers_.padDescription, item.description,
                 helpers_.padUser1);
    // A list with criteria is not shown again here, so its current display stays as it was.
    if (engines_.pad.list(static_cast<uint32_t>(sound)).criteria.isEmpty())
        searches_.showPadList(sound, false);
}

void LibrarySaves::saveLoopToLibrary(int slot, const Path_c& path) {
    bool overwriting = false;
    if (slot < 0 || slot > 5) return;
    if (!mayWrite(LibrarianKind::kLoop, path, "Loop file with that name already exists. Overwrite?",
                  overwriting))
        return;
    files_.updateLoopSampleInfo(slot);
    if (!files_.saveLoopFile(slot, path)) return;
    const Part_c& slicer = parts_.loopSlicer(slot);
    Tool::Search::LibrarianLoopItem_c item;
    item.path = path.getFileName().getText();
    item.name = textOf(slicer, 0, kLoopName);
    fillLoopItemFields(slicer, item);
    addSavedItem(engines_.loop, item, overwriting, helpers_.loopDescription, item.description,
                 helpers_.loopUser1);
    if (engines_.loop.list(static_cast<uint32_t>(slot)).criteria.isEmpty())
        searches_.showLoopList(slot, false);
}

void LibrarySaves::saveKitToLibrary(const Path_c& path) {
    bool overwriting = false;
    if (!mayWrite(LibrarianKind::kKit, path, "Kit file with that name already exists. Overwrite?",
                  overwriting))
        return;
    if (!files_.saveKitFile(path)) return;
    Tool::Search::LibrarianKitItem_c item;
    item.path = path.getFileName().getText();
    item.name = textOf(parts_.kitPart(), 0, kKitName);
    fillKitItemFields(parts_.kitPart(), item);
    addSavedItem(engines_.kit, item, overwriting, helpers_.kitStyle, item.style, helpers_.kitUser1);
    if (engines_.kit.list(0).criteria.isEmpty()) searches_.showKitList();
}

}  // namespace GUI
