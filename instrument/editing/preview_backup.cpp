// The preview backups' files: made exclusively under a random name, removed
// when the preview ends. A file that has already gone is no error.
#include "instrument/editing/preview_backup.h"

#include <string>

#include "framework/base/system/os_lib.h"
#include "platform/os/file_system.h"

namespace {

constexpr int kNameTries = 29;

}  // namespace

void PreviewBackup::discard() {
    if (!file.isEmpty()) file.deleteFile();
    file = Tool::Disk::Path_c();
    target = -1;
}

Tool::Disk::Path_c createBackupFile(const Tool::Disk::Path_c& folder, const char* prefix) {
    if (folder.isEmpty() || (folder.exists() != 1 && !folder.createDirectoryTree())) return {};
    for (int i = 0; i < kNameTries; ++i) {
        Tool::Disk::Path_c name = folder;
        name.append((std::string(prefix) + std::to_string(OsLib_c::random())).c_str());
        if (vintrel::os::createNewFile(name.c_str())) return name;
    }
    return {};
}
