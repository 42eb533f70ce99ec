// Vintrel_c writing a pad file: the framework's program file of the pad's
// program, its samples first copied beside the file or into the file
// folder's subfolder for the pad's "Type" when asked.
#include "instrument/vintrel.h"

using Tool::Disk::Path_c;

bool Vintrel_c::savePadFile(int n, Path_c path, bool copySamples, bool asD4T,
                            bool samplesBesideFile) {
    if (n < 0 || n >= kPadCount) return false;
    if (copySamples && hasSampleFiles(n)) {
        const Path_c folder = path.getParent();
        const Path_c target = samplesBesideFile ? folder : typeFolder(folder, n);
        if (!samplesBesideFile && target.exists() != 1 && !target.createDirectoryTree()) {
            postFileError("Error saving pad", "Could not create samples directory:\n", target);
            return false;
        }
        pointZonesAtCopies(n, target, asD4T,
                           samplesBesideFile ? CopiedPaths::kFull : CopiedPaths::kLibraryRelative,
                           false);
    }
    updateSoundInfo(n);
    return writeProgramFile(n, path.c_str());
}
