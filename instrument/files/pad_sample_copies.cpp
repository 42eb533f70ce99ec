// Vintrel_c copying a pad's sample files for a kit or pad file: into one
// folder, or into a folder per sound "Type" ("0".."14") of the pad library,
// with the zones pointed at the copies through "Cmd Load Filename" (which
// loads the copy). Library copies are named by a path relative to the
// library's parent, so the library may move with its files.
#include <string>

#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

using Tool::Disk::Path_c;

namespace {

// "<library folder name>/<type folder name>/<file name>" of a copy.
Path_c libraryRelative(const Path_c& copy) {
    const Path_c typeFolder = copy.getParent();
    const Path_c library = typeFolder.getParent();
    return Tool::Disk::joinPaths(
        Tool::Disk::joinPaths(library.getFileName(), typeFolder.getFileName()), copy.getFileName());
}

}  // namespace

bool Vintrel_c::hasSampleFiles(int n) const {
    return soundSettings_.getValue(n, VintrelGloIns_c::kGeneratorType) == 0 &&
           samplePool_.hasSamples(n);
}

Path_c Vintrel_c::typeFolder(Path_c base, int n) const {
    const int type = soundSettings_.getValue(n, VintrelGloIns_c::kSoundType);
    return base.append(std::to_string(type).c_str());
}

void Vintrel_c::pointZonesAtCopies(int n, const Path_c& target, bool asD4T, CopiedPaths paths,
                                   bool skipInTarget) {
    using namespace pool_layout;
    for (int z = 0; z < kZonesPerSet; ++z) {
        const int command = zoneParameter(z, kCmdLoadFilename);
        if (skipInTarget) {
            std::string current;
            samplePool_.getTextString(n, command, current);
            if (!Path_c(current.c_str()).getParent().differsFrom(target)) continue;
        }
        const Path_c copy = samplePool_.copySampleForSaving(n, z, target, asD4T);
        if (copy.isEmpty()) continue;
        const Path_c named = paths == CopiedPaths::kFull ? copy : libraryRelative(copy);
        samplePool_.setText(n, command, named.c_str());
    }
}
