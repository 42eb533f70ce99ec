// HeadlessEditor_c's library loads: the instrument's one library load over
// the instrument itself.
#include "instrument/editing/headless_editor.h"

#include "instrument/library/library_item_loads.h"
#include "instrument/library/vintrel_library_loaders.h"

using Tool::Disk::Path_c;

// Each load builds a loader over the instrument on the stack for this one call and gives it to
// LibraryItemLoads in both loader roles; a null instrument returns before anything is built.
void HeadlessEditor_c::loadKitFromLibrary(const Path_c& path) {
    if (instrument_ == nullptr) return;
    VintrelLibraryLoaders loaders(*instrument_);
    LibraryItemLoads(loaders, loaders).loadKitFromLibrary(path);
}

// Same as the kit load, with the loop slot passed on unchanged.
void HeadlessEditor_c::loadLoopFromLibrary(int loop, const Path_c& path) {
    if (instrument_ == nullptr) return;
    VintrelLibraryLoaders loaders(*instrument_);
    LibraryItemLoads(loaders, loaders).loadLoopFromLibrary(loop, path);
}

// Same again, with the pad passed on unchanged.
void HeadlessEditor_c::loadPadFromLibrary(int pad, const Path_c& path) {
    if (instrument_ == nullptr) return;
    VintrelLibraryLoaders loaders(*instrument_);
    LibraryItemLoads(loaders, loaders).loadPadFromLibrary(pad, path);
}
