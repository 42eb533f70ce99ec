// HeadlessEditor_c's library loads through the instrument's own loaders.
#include "instrument/editing/headless_editor.h"

#include "instrument/vintrel.h"

namespace {

using Tool::Disk::Path_c;

Path_c inLibrary(const Vintrel_c& instrument, ContentFolders::Index library, const Path_c& path) {
    return path.isAbsolute() ? path
                             : Tool::Disk::joinPaths(instrument.folders().path(library), path);
}

}  // namespace

void HeadlessEditor_c::loadKitFromLibrary(const Path_c& path) {
    if (instrument_ == nullptr || path.isEmpty()) return;
    instrument_->loadFile(inLibrary(*instrument_, ContentFolders::kKits, path));
    instrument_->refreshEditor();
}

void HeadlessEditor_c::loadLoopFromLibrary(int loop, const Path_c& path) {
    if (instrument_ == nullptr || loop < 0 || loop >= Vintrel_c::kLoopSlots || path.isEmpty())
        return;
    instrument_->loadLoopFile(loop, inLibrary(*instrument_, ContentFolders::kLoops, path));
    instrument_->updateLoopSampleInfo(loop);
}

void HeadlessEditor_c::loadPadFromLibrary(int pad, const Path_c& path) {
    if (instrument_ == nullptr || pad < 0 || pad > Vintrel_c::kLastPadLikeSound || path.isEmpty())
        return;
    const Path_c file = inLibrary(*instrument_, ContentFolders::kPads, path);
    instrument_->loadPadFile(pad, file);
    instrument_->updateSoundInfo(pad);
}
