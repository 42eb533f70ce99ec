// The extension table of the kit kinds (kit_file_kinds.h).
#include "instrument/files/kit_file_kinds.h"

#include <iterator>

namespace {

struct KindByExtension {
    const char* extension;
    KitFileKind kind;
};

// Searched in order with a case-insensitive compare, so "KIT" matches the Battery entry.
constexpr KindByExtension kKinds[] = {
    {"ds4", KitFileKind::kPredecessorKit},
    {"txt", KitFileKind::kTextKit},
    {"kit", KitFileKind::kBatteryKit},
};

}  // namespace

KitFileKind kitFileKindOf(const Tool::Disk::Path_c& path) {
    const TextString extension = path.getExtension();
    for (const KindByExtension& entry : kKinds) {
        if (extension.compareTo(entry.extension, false) == 0) return entry.kind;
    }
    // Any extension not in the table, including none, falls back to the instrument's own kit file.
    return KitFileKind::kKitFile;
}
