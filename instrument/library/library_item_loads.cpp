// LibraryItemLoads: pad, loop and kit files from the library, the search
// fields kept round each load.
#include "instrument/library/library_item_loads.h"

#include "instrument/library/search_parameters.h"
#include "instrument/settings/kit_glo.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/vintrel.h"
#include "sound/sources/slicing/wave_slicer.h"

using Tool::Disk::Path_c;

namespace {

// The file name without folder or extension: ".../Rock.kit" gives "Rock".
TextString nameOf(const Path_c& path) {
    return path.getFileName().withoutExtension().getText();
}

}  // namespace

Path_c LibraryItemLoads::inFolder(LibrarianKind kind, const Path_c& path) const {
    return path.isAbsolute() ? path : Tool::Disk::joinPaths(files_.libraryFolder(kind), path);
}

int LibraryItemLoads::loadPadFromLibrary(int sound, const Path_c& path) {
    // An out-of-range sound or an empty path returns 0 before any field is read or written.
    if (sound < 0 || sound > Vintrel_c::kLastPadLikeSound || path.isEmpty()) return 0;
    Part_c& sounds = parts_.soundPart();
    // The search fields are saved before the load and written back after it, failed or not, so
    // they end as they were.
    const auto criteria = search_fields::padCriteriaFromParameters(sounds, sound);
    const int result = files_.readProgramFile(sound, inFolder(LibrarianKind::kPad, path));
    // A non-zero result with a relative path names the sound after that path minus its extension.
    if (result != 0 && !path.isAbsolute())
        sounds.setText(sound, VintrelGloIns_c::kProgramName, path.withoutExtension().c_str());
    // Runs whether or not the load succeeded.
    files_.updateSoundInfo(sound);
    search_fields::padCriteriaToParameters(sounds, sound, criteria);
    return result;
}

bool LibraryItemLoads::loadLoopFromLibrary(int slot, const Path_c& path) {
    // Slots run 0..kLoopSlots-1; anything else or an empty path loads nothing.
    if (slot < 0 || slot >= Vintrel_c::kLoopSlots || path.isEmpty()) return false;
    Part_c& slicer = parts_.loopSlicer(slot);
    const auto criteria = search_fields::loopCriteriaFromParameters(slicer);
    const bool loaded = files_.loadLoopFile(slot, inFolder(LibrarianKind::kLoop, path));
    // The loop takes only the file name, not the relative folders.
    if (loaded && !path.isAbsolute()) slicer.setText(0, WaveSlicer_c::kName, nameOf(path).c_str());
    files_.updateLoopSampleInfo(slot);
    search_fields::loopCriteriaToParameters(slicer, criteria);
    return loaded;
}

bool LibraryItemLoads::loadKitFromLibrary(const Path_c& path) {
    if (path.isEmpty()) return false;
    Part_c& kit = parts_.kitPart();
    const auto criteria = search_fields::kitCriteriaFromParameters(kit);
    const bool loaded = files_.loadKitFile(inFolder(LibrarianKind::kKit, path)) != 0;
    // A kit that did not load left the fields as they were, or stopped
    // because another load replaced the state: that kit's fields stand.
    if (loaded) {
        // The kit is named after its file even when the path was absolute.
        kit.setText(0, KitGlo_c::kKitName, nameOf(path).c_str());
        search_fields::kitCriteriaToParameters(kit, criteria);
    }
    // Runs after every tried load, loaded or not.
    files_.refreshEditor();
    return loaded;
}
