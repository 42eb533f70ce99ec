// Vintrel_c: the performance set's file (a failed save or load reported in an
// error box, as kit files are), the user's sample folders as the editor and
// the content root change them, and the content root's reaction.
#include <cstdio>
#include <optional>
#include <string>

#include "framework/base/files/disk.h"
#include "framework/base/system/os_lib.h"
#include "instrument/content/performance_set_file.h"
#include "instrument/vintrel.h"
#include "platform/os/regular_file.h"

static_assert(Vintrel_c::kPerformanceSetSize == performance_set::kSlots);

bool Vintrel_c::savePerformanceSet(const Tool::Disk::Path_c& path) {
    if (writePerformanceSet(path)) return true;
    postFileError("Error saving performance set", "Could not write performance set file:\n", path);
    return false;
}

bool Vintrel_c::writePerformanceSet(const Tool::Disk::Path_c& path) const {
    const std::string text = performance_set::compose(performanceSet_);
    Disk_c file;
    if (!file.openWrite(path.c_str())) return false;
    if (std::fwrite(text.data(), 1, text.size(), file.getFile()) != text.size()) {
        file.discard();
        return false;
    }
    return file.close();
}

bool Vintrel_c::loadPerformanceSet(const Tool::Disk::Path_c& path) {
    std::string text;
    if (vintrel::os::readRegularFile(path.c_str(), performance_set::kMaxFileBytes, text) ==
            vintrel::os::kFileRead &&
        performance_set::parse(text, performanceSet_)) {
        return true;
    }
    postFileError("Bank Load Error", "", path.getFileName());
    return false;
}

void Vintrel_c::setDefaultSamplePaths(const Tool::Disk::Path_c& root, bool force) {
    if (sampleFolders_.setDefaults(root, folders_, force) && editorObject_) {
        editorObject_->updateSampleFolderLists();
    }
}

void Vintrel_c::setUserSamplePaths(const SampleFolders::UserList& list) {
    if (!editorObject_) return;
    sampleFolders_.setUserFolders(list);
    editorObject_->updateSampleFolderLists();
}

void Vintrel_c::editUserSamplePaths(const SampleFolders::Edit& edit) {
    if (!editorObject_) return;
    sampleFolders_.applyEdit(edit);
    editorObject_->updateSampleFolderLists();
}

namespace {

// The folder `levels` above the path's own; nothing when the path has fewer
// parents, so that a short path never makes a folder near the file-system
// root the content root.
std::optional<Tool::Disk::Path_c> ancestor(Tool::Disk::Path_c path, int levels) {
    for (int i = 0; i < levels; ++i) {
        const Tool::Disk::Path_c parent = path.getParent();
        if (parent.isEmpty() || !parent.differsFrom(path)) return std::nullopt;
        path = parent;
    }
    return path;
}

}  // namespace

void Vintrel_c::reactToContentRoot(const ParameterChange& c) {
    if (!c.is(SysGlo_c::kDefaultPresetPath, &systemSettings())) return;
    std::string text;
    systemSettings().getTextString(0, SysGlo_c::kDefaultPresetPath, text);
    const auto root = ancestor(Tool::Disk::Path_c(text.c_str()), 3);
    if (!root) return;
    OsLib_c::writeRegistryString(ContentFolders::kRootPrefix, ContentFolders::kRootName,
                                 root->c_str());
    setDefaultSamplePaths(*root, false);
}
