// Vintrel_c writing kit files: the pads' samples collected first when asked,
// then the length word, the info block, the bank chunk of pads 0..47 and
// send units 0..2 and the kit's metadata row. The file is written beside its
// target and put in place only whole, so a failed save keeps the old kit.
#include <cstdio>
#include <memory>
#include <vector>

#include "instrument/files/box_text.h"
#include "instrument/files/kit_file_layout.h"
#include "instrument/vintrel.h"

using Tool::Disk::Path_c;

namespace {

constexpr int kErrorTextBytes = 321;
// Room for the metadata row beyond the size its set reports.
constexpr float kMetadataRoom = 1.25f;

bool writeAll(std::FILE* file, const void* bytes, int count) {
    return std::fwrite(bytes, 1, static_cast<size_t>(count), file) == static_cast<size_t>(count);
}

}  // namespace

void Vintrel_c::postFileError(const char* caption, const char* lead, const Path_c& path) {
    postErrorBox(caption, box_text::joined(lead, path.c_str(), kErrorTextBytes));
}

bool Vintrel_c::saveKitFile(const char* path, bool collectSamples, bool keepSamplesWithKit) {
    // Set whatever comes of the save: the editor reads it as the last choice.
    kitSettings_.setValue(0, KitGlo_c::kSavedToLibrary, keepSamplesWithKit ? 0 : 1);
    const Path_c file(path != nullptr ? path : "");
    if (file.isEmpty()) return false;
    const Path_c folder = file.getParent();
    if (folder.exists() != 1 && !folder.createDirectoryTree()) {
        postFileError("Error saving kit", "Could not create kits directory:\n", folder);
        return false;
    }
    // The kit's own save path is sound 0's "Export Kit Path", stored with
    // sound 0's program.
    setStringParameter(param_id::kExportKitPath, file.c_str());
    if (collectSamples) collectPadSamples(keepSamplesWithKit ? folder : Path_c());
    return writeKitFile(file);
}

bool Vintrel_c::writeKitFile(const Path_c& file) {
    Disk_c disk;
    bool written = disk.openWrite(file.c_str());
    if (written) {
        const uint8_t* chunk = nullptr;
        const int chunkBytes =
            saveBankChunk(&chunk, 0, kPadCount - 1, 0, kSendsPerGroup - 1, false, false, false);
        const int room = static_cast<int>(static_cast<float>(kitSettings_.getProgramDataSize(0)) *
                                          kMetadataRoom);
        std::vector<int32_t> metadata(static_cast<size_t>(room) / 4 + 1);
        const int metadataBytes = kitSettings_.writeProgramData(metadata.data(), room, 0);
        uint8_t head[kit_file::kHeadBytes];
        kit_file::writeKitHead(head, chunkBytes, metadataBytes);
        written = chunkBytes > 0 && metadataBytes > 0 &&
                  writeAll(disk.getFile(), head, kit_file::kHeadBytes) &&
                  writeAll(disk.getFile(), chunk, chunkBytes) &&
                  writeAll(disk.getFile(), metadata.data(), metadataBytes);
        written = written ? disk.close() : (disk.discard(), false);
    }
    if (!written) postFileError("Error saving kit", "Could not write kit file:\n", file);
    return written;
}

void Vintrel_c::collectPadSamples(Path_c folder) {
    const bool library = folder.isEmpty();
    for (int n = 0; n < kPadCount; ++n) {
        if (!hasSampleFiles(n)) continue;
        const Path_c target =
            library ? typeFolder(folders_.path(ContentFolders::kPads), n) : folder;
        if (target.exists() != 1 && !target.createDirectoryTree()) {
            postFileError("Error saving pad", "Could not create samples directory:\n", target);
            return;
        }
        pointZonesAtCopies(n, target, false,
                           library ? CopiedPaths::kLibraryRelative : CopiedPaths::kFull, true);
    }
}
