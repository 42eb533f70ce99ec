// Vintrel_c's loop files: saving a loop slot (its slicer block, its slice
// sounds and send units, and on request its sample beside the file) and
// loading one into any slot, checked whole before anything changes.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "framework/base/files/disk.h"
#include "framework/engine/host/synth_hand_over_scope.h"
#include "instrument/files/box_text.h"
#include "instrument/files/loop_file.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

// The file whole, as the temporary file that close puts in place; an old
// file stays as it was when anything fails.
bool writeWholeFile(const char* path, const std::vector<uint8_t>& bytes) {
    Disk_c disk;
    if (!disk.openWrite(path)) return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), disk.getFile()) != bytes.size()) {
        disk.discard();
        return false;
    }
    return disk.close();
}

// The length word and the L bytes it announces; empty when the file does not
// open, L lies outside what a loop file can hold or fewer bytes follow.
std::vector<uint8_t> readLoopFileBytes(const char* path) {
    Disk_c disk;
    if (!disk.openRead(path)) return {};
    uint8_t head[4] = {};
    if (std::fread(head, 1, 4, disk.getFile()) != 4) return {};
    const uint32_t length = head[0] | (head[1] << 8) | (head[2] << 16) | (uint32_t{head[3]} << 24);
    if (length <= 12 || length > static_cast<uint32_t>(loop_file::kMaxLength)) return {};
    std::vector<uint8_t> bytes(4 + static_cast<size_t>(length));
    std::memcpy(bytes.data(), head, 4);
    if (std::fread(bytes.data() + 4, 1, length, disk.getFile()) != length) return {};
    return bytes;
}

}  // namespace

bool Vintrel_c::saveLoopFile(int k, const char* path, bool copySample, bool asD4T) {
    if (k < 0 || k >= kLoopSlots) return false;
    // The slicer keeps its slices while the save reloads its sample.
    slicers_[k].setSaving(true);
    const bool saved = writeLoopSlot(k, path, copySample, asD4T);
    slicers_[k].setSaving(false);
    refreshEditor();
    return saved;
}

bool Vintrel_c::writeLoopSlot(int k, const char* path, bool copySample, bool asD4T) {
    slicers_[k].setText(0, WaveSlicer_c::kSavePath, path != nullptr ? path : "");
    if (path == nullptr || *path == '\0') return false;
    const Tool::Disk::Path_c folder = Tool::Disk::Path_c(path).getParent();
    if (!folder.isDirectory() && !folder.createDirectoryTree()) {
        postErrorBox("IO Error!",
                     box_text::joined("Could not save loop file. Can't access/create directory:\n",
                                      folder.c_str()));
        return false;
    }
    if (copySample) takeLoopSampleAlong(k, folder, asD4T);
    updateLoopSampleInfo(k);
    const std::vector<uint8_t> bytes = composeLoopFile(k);
    if (bytes.empty() || !writeWholeFile(path, bytes)) {
        postErrorBox("IO Error!", box_text::joined("Could not write loop file:\n", path));
        return false;
    }
    return true;
}

void Vintrel_c::takeLoopSampleAlong(int k, const Tool::Disk::Path_c& folder, bool asD4T) {
    const int first = firstSoundOfLoop(k);
    if (samplePool_.getZoneFileName(first, 0).empty()) return;
    const Tool::Disk::Path_c copy = samplePool_.copySampleForSaving(first, 0, folder, asD4T);
    // Nothing could be written: the loop keeps naming its old file.
    if (copy.isEmpty()) return;
    slicers_[k].setText(0, WaveSlicer_c::kFilename, copy.c_str());
    // The slice sounds already play this sample: the name changes, no reload.
    samplePool_.getParaSet()->setText(first, pool_layout::zoneParameter(0, pool_layout::kFilename),
                                      copy.c_str());
}

// The slicer block (its set's upper bound with a quarter to spare) and the
// chunk of the slot's sounds and send units; empty when either is not made.
std::vector<uint8_t> Vintrel_c::composeLoopFile(int k) {
    const ParaSet_c* set = slicers_[k].getParaSet();
    if (set == nullptr) return {};
    const auto capacity = static_cast<int>(static_cast<float>(set->getSlotDataSize(0)) * 1.25f);
    std::vector<int32_t> block(static_cast<size_t>(capacity) / 4 + 1);
    const int slicerBytes = set->writeSlot(block.data(), capacity, 0);
    if (slicerBytes <= 0) return {};
    const int first = firstSoundOfLoop(k);
    const int firstSend = kSendsPerGroup * (k + 1);
    const uint8_t* chunk = nullptr;
    const int chunkBytes = saveBankChunk(&chunk, first, first + kSlicesPerLoop - 1, firstSend,
                                         firstSend + kSendsPerGroup - 1, false, false, false);
    if (chunkBytes <= 0) return {};
    return loop_file::compose(reinterpret_cast<const uint8_t*>(block.data()), slicerBytes, chunk,
                              chunkBytes);
}

bool Vintrel_c::loadLoopFile(int k, Tool::Disk::Path_c path) {
    if (path.isEmpty() || k < 0 || k >= kLoopSlots) return false;
    const std::vector<uint8_t> bytes = readLoopFileBytes(path.c_str());
    const std::optional<loop_file::Parts> parts = loop_file::parse(bytes.data(), bytes.size());
    // The file's layout, then every program blob inside its chunk.
    if (!parts || !opened_ || !isLoadableBankChunk(parts->chunk, parts->chunkBytes)) {
        postErrorBox("Bank Load Error", box_text::joined("", path.getFileName().c_str()));
        return false;
    }
    // The slot's slicer, slice sounds, send units and zones are rewritten one
    // after another: no block renders until all of them are the file's, so a
    // playing groove never meets some slices of each loop.
    HandOverScope handOver(*this);
    if (!handOver.held()) return false;
    applyLoopFile(k, path, *parts);
    return true;
}

void Vintrel_c::applyLoopFile(int k, const Tool::Disk::Path_c& path,
                              const loop_file::Parts& parts) {
    const int first = firstSoundOfLoop(k);
    WaveSlicer_c& slicer = slicers_[k];
    plain_.chunkLoading = true;
    slicer.getParaSet()->readSlot(reinterpret_cast<const int32_t*>(parts.slicerBlock),
                                  parts.slicerBytes, 0);
    samplePool_.setAutoLoad(false);
    for (int n = first; n < first + kSlicesPerLoop; ++n) samplePool_.unlimitFrameRanges(n);
    Synth::loadCheckedBankChunk(parts.chunk, parts.chunkBytes, first, kSendsPerGroup * (k + 1),
                                false);
    resetAllVoices();
    reloadLoopSample(k);
    // The slot's import path shows the last loop file loaded into it; the
    // engine's own setter, since the instrument's would load the file again.
    Synth::setStringParameter(param_id::kFirstLoopImportPath + k, path.c_str());
    slicer.slicesFromZones();
    slicer.setAskBeforeReslice(true);
    plain_.chunkLoading = false;
    if (!plain_.libraryScan) samplePool_.setAskForMissing(true);
    setCurrentPart(first);
}

// The loop's first slice sound loads the sample its program names; the other
// slices share it.
void Vintrel_c::reloadLoopSample(int k) {
    samplePool_.setAutoLoad(true);
    const int first = firstSoundOfLoop(k);
    samplePool_.reloadSets(first, first);
}
