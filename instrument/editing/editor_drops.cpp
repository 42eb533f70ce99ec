// Vintrel_c: files dropped on the editor. A loop's sample display takes the
// first sample file of the drop; a drop area of the zone page fills the
// current sound's zones from its own on, one sample file each; the strip of
// the zone the sample display shows fills from that zone. Files that are no
// samples are passed over; the paths stay as the file system gave them.
#include <cstdint>
#include <string>
#include <vector>

#include "instrument/editing/zone_slot.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

constexpr const char* kLoopDisplayView = "CSampleDisplayKQ";
constexpr const char* kZoneDropView = "SampleDropArea";
// The zone page's drop areas 0..5 are tagged with the zone rows' first ids;
// the one after them is the strip of the zone the sample display shows: the
// area's index is its zone slot.

// The index a tag stands for among views tagged first + stride i; -1 below.
int tagIndex(int tag, int first, int stride) {
    const int64_t offset = int64_t{tag} - first;
    return offset < 0 ? -1 : static_cast<int>(offset / stride);
}

bool isSampleFile(const WaveRAM2_c& pool, const std::string& file) {
    return pool.isSampleExtension(Tool::Disk::Path_c(file.c_str()).getExtension().c_str());
}

}  // namespace

void Vintrel_c::takeDroppedFiles(const DraggedFilePath_c& drop) {
    const TextString view(drop.viewName);
    if (view.compareTo(kLoopDisplayView, false) == 0) {
        dropOnLoopDisplay(drop.tag, drop.paths);
    } else if (view.compareTo(kZoneDropView, false) == 0) {
        dropOnZones(drop.tag, drop.paths);
    }
}

void Vintrel_c::dropOnLoopDisplay(int tag, const std::vector<std::string>& files) {
    const int loop =
        tagIndex(tag, param_id::kFirstLoopSampleDisplay, param_id::kSampleDisplayStride);
    if (loop < 0 || loop >= kLoopSlots) return;
    for (const std::string& file : files) {
        if (!isSampleFile(samplePool_, file)) continue;
        slicers_[loop].setText(0, WaveSlicer_c::kCmdLoadFilename, file.c_str());
        updateLoopSampleInfo(loop);
        refreshEditor();
        return;
    }
}

void Vintrel_c::dropOnZones(int tag, const std::vector<std::string>& files) {
    const int n = getCurrentPart();
    const int first = zone_slot::zoneOf(
        soundSettings_, n, tagIndex(tag, param_id::kFirstZoneRow, param_id::kZoneRowStride));
    if (first < 0) return;
    int zone = first;
    for (const std::string& file : files) {
        if (zone >= pool_layout::kZonesPerSet) break;
        if (!isSampleFile(samplePool_, file)) continue;
        samplePool_.setText(n, pool_layout::zoneParameter(zone++, pool_layout::kCmdLoadFilename),
                            file.c_str());
    }
    if (zone == first) return;
    updateSoundInfo(n);
    refreshEditor();
}
