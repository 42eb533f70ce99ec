// Hands arbitrary bytes, as a zone's stored sample name from a kit, loop or
// bank, to the sample pool's path resolution, over a small tree of search
// folders made once in the run's memory folder, so that thousands of inputs
// run a second; the kit and loop targets reach it slowly through an opened
// instrument. Beside the search folders lies a file that only a name climbing
// out of them would find.
//
// A name is opened as it stands (or as it reads once cleaned), or as a file
// found under a search folder: an existing file whose path begins with that
// folder and holds no ".." below it. The name the zone keeps, resolved, obeys
// the same rule.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/base/files/path.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/memory_files.h"
#include "sound/sources/pool/sample_search_path.h"

namespace {

using fuzzing::check;

// The files of the tree, below its root: two search folders and, beside
// them, a file no stored name may reach.
constexpr const char* kFiles[] = {
    "Kit A/Kick.wav", "Kit A/Sub/Snare.WAV", "Kit A/Deep/One/Two/Hat.aif",
    "b/Kick.wav",     "b/Tom.d4t",           "Outside.wav",
};

const std::string& root() {
    static const std::string folder = fuzzing::memoryFolder() + "/samples";
    return folder;
}

void makeFile(const std::string& relative) {
    std::string path = root();
    size_t start = 0;
    for (size_t slash; (slash = relative.find('/', start)) != std::string::npos;
         start = slash + 1) {
        mkdir((path + "/" + relative.substr(0, slash)).c_str(), 0700);
    }
    path += "/" + relative;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    check(file != nullptr && std::fputs("RIFF", file) >= 0 && std::fclose(file) == 0);
}

// The search folders: the two of the tree, a relative one (passed over) and
// an empty one, made once.
const Tool::Disk::PathList& searchFolders() {
    static const Tool::Disk::PathList folders = [] {
        mkdir(root().c_str(), 0700);
        for (const char* file : kFiles) makeFile(file);
        return Tool::Disk::PathList{Tool::Disk::Path_c((root() + "/Kit A").c_str()),
                                    Tool::Disk::Path_c("relative/folder"), Tool::Disk::Path_c(),
                                    Tool::Disk::Path_c((root() + "/b").c_str())};
    }();
    return folders;
}

bool isRegularFile(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool climbsOut(const std::string& below) {
    return ("/" + below + "/").find("/../") != std::string::npos;
}

// `found` is `asStored`, or the path the resolution reads it as (cleaned:
// a leading colon goes), or an existing file inside one of the search folders.
void checkFound(const std::string& found, const std::string& asStored) {
    if (found == asStored || found == Tool::Disk::Path_c(asStored.c_str()).getText()) return;
    check(isRegularFile(found));
    for (const Tool::Disk::Path_c& folder : searchFolders()) {
        const std::string prefix = folder.getText() + "/";
        if (!folder.isAbsolute() || found.compare(0, prefix.size(), prefix) != 0) continue;
        check(!climbsOut(found.substr(prefix.size())));
        return;
    }
    check(false);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    searchFolders();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Tool::Disk::Path_c stored(text.c_str());
    checkFound(resolveSamplePath(stored, searchFolders()).getText(), stored.getText());
    const std::string kept = sampleNameAsGiven(text.c_str());
    checkFound(sampleFileToOpen(kept, searchFolders()), kept);
    return 0;
}
