// The four library kinds' table and the folder box.
#include "librarian/scan/library_kind_info.h"

#include <string>

#include "framework/base/system/os_lib.h"

namespace Tool::Search {

// Each entry's folder line and consequence line are joined around the folder path by
// showFolderError.
const LibraryKindInfo kPadLibrary{
    "KQ_V_Pad", 16000, "Scan pads", "Librarian Pad Directory:\n",
    "does not exist, and I can't create one. Pad saving functionality will be disabled!\n"};
// The loop entry's consequence line names loop saving as disabled.
const LibraryKindInfo kLoopLibrary{
    "KQ_V_Loop", 3200, "Scan loops", "Librarian Loops Directory:\n",
    "does not exist, and I can't create one. Loops saving functionality will be disabled!\n"};
// The kit entry follows the same layout as the pad and loop entries.
const LibraryKindInfo kKitLibrary{
    "KQ_V_Kit", 640, "Scan kits", "Librarian Kits Directory:\n",
    "does not exist, and I can't create one. Kits saving functionality will be disabled!\n"};
// Grooves per style folder; the style folders have a cap of their own.
const LibraryKindInfo kMidiLibrary{
    "mi4 mid", 1536, "Midi scan start", "Librarian Midi Directory:\n",
    "does not exist, and I can't create one. Midi importing functionality will be disabled!\n"};

// The message reads the folder line, which already ends in a line feed, then the folder path and a
// line feed, then the consequence line. It is built in a std::string so that it can be passed as
// one C string.
void showFolderError(const LibraryKindInfo& info, const Tool::Disk::Path_c& folder) {
    const std::string text =
        std::string(info.folderLine) + folder.c_str() + "\n" + info.consequenceLine;
    OsLib_c::showError("Error!", text.c_str());
}

// An existing directory is usable without any attempt to create it. Otherwise the result is
// whether the whole tree could be created.
bool folderIsUsable(const Tool::Disk::Path_c& folder) {
    return folder.isDirectory() || folder.createDirectoryTree();
}

}  // namespace Tool::Search
