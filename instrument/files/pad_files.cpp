// Vintrel_c's pad files: writing one (the framework's program file of the
// pad's program, its samples first copied beside the file or into the file
// folder's subfolder for the pad's "Type" when asked) and reading one into a
// sound, each reporting a failure in an error box as kit and loop files do.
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
    if (writeProgramFile(n, path.c_str())) return true;
    postFileError("Error saving pad", "Could not write pad file:\n", path);
    return false;
}

int Vintrel_c::loadPadFile(int n, const Path_c& path) {
    const int answer = readProgramFile(n, path.c_str());
    if (answer <= 0) postFileError("Bank Load Error", "", path.getFileName());
    return answer;
}
