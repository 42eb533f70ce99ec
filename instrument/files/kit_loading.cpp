// Vintrel_c loading kits: the file is read and checked whole, and only a
// file that holds a whole kit empties the pads; its chunk then fills sounds
// 0..50 and send units 0..2 from their defaults, the samples it names are
// loaded, and every zone of a pad answers to the pad's trigger key. Text
// kit lists and XML kits go to their importers (instrument/imports/).
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/engine/host/synth_hand_over_scope.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/files/box_text.h"
#include "instrument/files/kit_file_kinds.h"
#include "instrument/files/kit_file_layout.h"
#include "instrument/vintrel.h"
#include "platform/os/dialog_gap.h"
#include "sound/sources/pool/wave_ram2_layout.h"

using Tool::Disk::Path_c;

namespace {

constexpr int kFirstPadKey = 35;
constexpr int kErrorTextBytes = 321;
constexpr const char* kStoppedCaption = "Kit Load Stopped";
constexpr const char* kStoppedText =
    " was not loaded! Another load replaced the kit while a question was open!";

// The whole file, or nothing when it does not open, is longer than any kit
// or cannot be read to its end.
std::optional<std::vector<uint8_t>> readWholeFile(const Path_c& path) {
    Disk_c disk;
    if (!disk.openRead(path.c_str())) return std::nullopt;
    std::FILE* file = disk.getFile();
    if (std::fseek(file, 0, SEEK_END) != 0) return std::nullopt;
    const long size = std::ftell(file);
    if (size < 0 || size > kit_file::kMaxFileBytes || std::fseek(file, 0, SEEK_SET) != 0)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) return std::nullopt;
    return bytes;
}

// A box's text: the kit's file name, then `tail`; null when out of memory.
std::unique_ptr<char[]> boxText(const Path_c& path, const char* tail) {
    return box_text::joined(path.getFileName().c_str(), tail, kErrorTextBytes);
}

}  // namespace

bool Vintrel_c::isDs4File(Path_c path) {
    return !path.isEmpty() && kitFileKindOf(path) == KitFileKind::kPredecessorKit;
}

int Vintrel_c::loadFile(Path_c path) {
    if (path.isEmpty()) return 0;
    const KitFileKind kind = kitFileKindOf(path);
    if (kind == KitFileKind::kTextKit || kind == KitFileKind::kBatteryKit)
        return importForeignKit(path, kind == KitFileKind::kTextKit);
    const std::optional<std::vector<uint8_t>> bytes = readWholeFile(path);
    const std::optional<kit_file::ChunkSpan> chunk =
        bytes ? kit_file::findKitChunk(bytes->data(), bytes->size(), isDs4File(path))
              : std::nullopt;
    if (!chunk || !isLoadableBankChunk(bytes->data() + chunk->offset, chunk->length)) {
        postErrorBox("Bank Load Error", boxText(path, ""));
        return 0;
    }
    // The pads, routes and zones a block in progress reads are rebuilt.
    HandOverScope handOver(*this, HandOverScope::Replaces::kWholeState);
    if (!handOver.held()) return 0;
    unloadAllPads();
    plain_.kitLoading = true;
    const bool whole = applyKitChunk(path, bytes->data() + chunk->offset, chunk->length);
    plain_.kitLoading = false;
    if (!plain_.libraryScan) samplePool_.setAskForMissing(true);
    if (!whole) {
        postErrorBox(kStoppedCaption, boxText(path, kStoppedText));
        return 0;
    }
    updateKeyMap();
    return 1;
}

// A box on the way (a question for a missing sample) lets go of the engine
// lock, and another load may replace the state while it is open: the load
// then stops where it is and leaves that state whole.
bool Vintrel_c::applyKitChunk(const Path_c& path, const uint8_t* chunk, int length) {
    const vintrel::os::DialogWatch boxes;
    resetKitSounds();
    plain_.ds4Kit = isDs4File(path);
    // The samples load once, after every program is in place.
    samplePool_.setAutoLoad(false);
    loadCheckedBankChunk(chunk, length, 0, 0, false);
    const bool whole = finishKitLoad(path, boxes);
    if (whole) {
        for (int i = 0; i <= kLastPadLikeSound; ++i)
            keyAllZones(i, partSettings().getValue(i, SynGloIns_c::kTrigger));
    }
    plain_.ds4Kit = false;
    return whole;
}

void Vintrel_c::resetKitSounds() {
    wavetables_.resetProgramSlots(0, kLastPadLikeSound + 1);
    kitSettings_.resetProgramSlots(0, 1);
    for (int i = 0; i <= kLastPadLikeSound; ++i) {
        samplePool_.clearSet(i);
        samplePool_.resetProgramSlots(i, i + 1);
        keyAllZones(i, kFirstPadKey + i);
        partSettings().setValue(i, SynGloIns_c::kTrigger, kFirstPadKey + i);
        setPartProgramName(i, "Empty");
    }
}

void Vintrel_c::keyAllZones(int n, int key) {
    samplePool_.keyZones(n, key);
}

bool Vintrel_c::finishKitLoad(Path_c path, const vintrel::os::DialogWatch& boxes) {
    resetAllVoices();
    std::string stored;
    readStringParameter(param_id::kExportKitPath, stored);
    loadReferencedSamples(Path_c(stored.c_str()), path, -1);
    if (boxes.stateReplaced()) return false;
    if (plain_.ds4Kit) mapDrumKitKeys();
    applyPadMap();
    showPadLevels();
    refreshEditor();
    return true;
}

void Vintrel_c::loadReferencedSamples(Path_c stored, Path_c loaded, int loop) {
    samplePool_.setAutoLoad(true);
    if (plain_.ds4Kit) {
        rebaseKitSamples(stored, loaded, loop);
    } else if (loop < 0) {
        samplePool_.reloadSets(0, kLastPadLikeSound);
    } else if (loop < kLoopSlots) {
        samplePool_.reloadSets(firstSoundOfLoop(loop), firstSoundOfLoop(loop));
    }
}
