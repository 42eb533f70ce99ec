// WaveRAM2_c's loaders: a file into a zone (borrowing the data of a zone that
// holds the same file), the processing and parameter updates that end every
// load, unloading, reloading whole sets, stepping through a folder, and the
// list of loadable extensions.
//
// Every loader takes the pool's loader lock, then the zone's lock, each with
// a bounded wait; a lock that cannot be had makes the load fail and leaves an
// unload's data in place. So does a block that reads zones without their
// locks and stays in progress past the engine's wait: its zones stay as they
// are, and a load says it was refused.
#include <string>

#include "framework/base/files/path.h"
#include "framework/base/threads/lock_hold.h"
#include "platform/os/dialog_gap.h"
#include "sound/sources/pool/sample_search_path.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/pool/zone_change_hold.h"

using namespace pool_layout;

namespace {

constexpr const char* kExtensions = "wav aif aiff wav d4t";
constexpr const char* kRexExtensions = " rex rx2 rcy";
// The neighbours stepZoneSample moves between.
constexpr const char* kAdjacentExtensions[] = {"aif", "wav", "d4t", "d4u", nullptr};
constexpr int kMaxAdjacentFiles = 4096;

bool endsWithNoCase(const char* path, const char* ending) {
    return TextString(path).right(3).compareTo(ending, false) == 0;
}

bool isRexPath(const char* path) {
    return endsWithNoCase(path, "rex") || endsWithNoCase(path, "rx2") ||
           endsWithNoCase(path, "rcy");
}

}  // namespace

bool WaveRAM2_c::loadSampleIntoZone(int set, int zone, const char* path) {
    if (!validSet(set) || !validZone(zone) || getProgramParameters(set) == nullptr) return false;
    // The zone keeps the name as stored; a relative one opens under the search folders.
    const std::string name = sampleNameAsGiven(path);
    setZoneText(set, zone, kFilename, name.c_str());
    const std::string file = sampleFileToOpen(name, searchFolders);
    if (isRexPath(file.c_str())) return rexAvailable && loadRexIntoZone(set, zone, file.c_str());

    const ZoneChangeHold change(getSynth());
    if (!change.held()) return refuseLoad();
    LockHold loader(loaderLock, LockHold::Take::Wait);
    WaveSample_c& z = zoneAt(set, zone);
    LockHold hold(z.lock, LockHold::Take::Wait);
    if (!loader.held() || !hold.held()) return false;
    z.freeData();
    z.getSharing().setFileName(file.c_str());
    if (WaveSample_c* lender = findZoneWithSameSample(set, zone)) {
        z.borrowFrom(*lender);
        hold.handOver();
        finishZoneLoad(set, zone, false);
        return true;
    }
    if (!z.loadSampleFile(file.c_str())) return false;
    hold.handOver();
    finishZoneLoad(set, zone, true);
    return true;
}

Tool::Disk::Path_c WaveRAM2_c::fileToOpen(const Tool::Disk::Path_c& stored) const {
    return resolveSamplePath(stored, searchFolders);
}

bool WaveRAM2_c::refuseLoad() {
    loadRefused = true;
    return false;
}

// A refused load is told as such: the file itself may be fine.
bool WaveRAM2_c::loadZoneSample(int set, int zone, const char* path) {
    loadRefused = false;
    if (loadSampleIntoZone(set, zone, path)) return true;
    if (loadRefused) {
        reportRefusedLoad(path);
        return false;
    }
    return loadSampleWithDialogs(set, zone, path);
}

void WaveRAM2_c::finishZoneLoad(int set, int zone, bool process) {
    WaveSample_c* z = getZone(set, zone);
    if (z == nullptr) return;
    if (getProgramParameters(set) == nullptr || z->getLength() < 1) {
        z->lock.unlock();
        return;
    }
    if (process && !z->isIntegrated()) processLoadedData(*z);
    limitFrameRanges(set, zone, z->getLength() - 1);
    if (useFileLoops && z->isFileLoopFound()) {
        setZoneValue(set, zone, kLoopStartFrame, z->loopStart);
        setZoneValue(set, zone, kLoopEndFrame, z->loopEnd);
    }
    z->setStartFrame(zoneValue(set, zone, kStartFrame));
    z->setEndFrame(zoneValue(set, zone, kEndFrame));
    z->loopStart = zoneValue(set, zone, kLoopStartFrame);
    z->loopEnd = zoneValue(set, zone, kLoopEndFrame);
    parameterChanged(set, zoneParameter(zone, kLoopModRange));
    if (zoneValue(set, zone, kReverse) != 0) z->setReversed(true);
    z->lock.unlock();
}

// Offset removal and running sums only while the pool stores integrated
// samples; peak normalising always.
void WaveRAM2_c::processLoadedData(WaveSample_c& z) {
    const int length = z.getLength();
    float* left = z.getLeft();
    float* right = z.getRight();
    if (right != nullptr) {
        if (integrateSamples) {
            removeDcOffset(left, length);
            removeDcOffset(right, length);
        }
        normalizeStereo(left, right, length);
    } else {
        if (integrateSamples) removeDcOffset(left, length);
        normalize(left, length);
    }
    if (!integrateSamples) return;
    integrate(left, length);
    if (right != nullptr) integrate(right, length);
    z.setIntegrated(true);
}

void WaveRAM2_c::unloadZone(int set, int zone) {
    if (!validSet(set) || !validZone(zone)) return;
    const ZoneChangeHold change(getSynth());
    if (!change.held()) return;
    LockHold loader(loaderLock, LockHold::Take::Wait);
    WaveSample_c& z = zoneAt(set, zone);
    LockHold hold(z.lock, LockHold::Take::Wait);
    if (loader.held() && hold.held()) z.freeData();
}

void WaveRAM2_c::clearSet(int set) {
    if (!validSet(set) || getParaSet() == nullptr) return;
    // One count around the set's unloads: each of them then finds no block
    // in flight that reads without locks.
    const ZoneChangeHold change(getSynth());
    if (!change.held()) return;
    const bool defined = getProgramParameters(set) != nullptr;
    for (int zone = 0; zone < kZonesPerSet; ++zone) {
        unloadZone(set, zone);
        if (!defined) continue;
        setZoneText(set, zone, kFilename, "");
        setZoneText(set, zone, kCmdLoadFilename, "");
    }
}

void WaveRAM2_c::unloadAll() {
    const ZoneChangeHold change(getSynth());
    if (!change.held()) return;
    for (int set = 0; set < kSets; ++set) clearSet(set);
}

// A zone's question lets go of the engine lock: when another load replaced
// the sets meanwhile, their zones are that load's, and the reload stops.
void WaveRAM2_c::reloadSets(int first, int last) {
    if (last < first) return;
    const vintrel::os::DialogWatch boxes;
    for (int set = std::max(first, 0); set <= last && set < kSets; ++set) {
        for (int zone = 0; zone < kZonesPerSet; ++zone) {
            if (boxes.stateReplaced()) return;
            const std::string name = getZoneFileName(set, zone);
            if (!name.empty()) setText(set, zoneParameter(zone, kFilename), name.c_str());
        }
    }
}

bool WaveRAM2_c::stepZoneSample(bool next, int set, int zone) {
    if (!validSet(set) || !validZone(zone) || getProgramParameters(set) == nullptr) return false;
    const Tool::Disk::Path_c current(getZoneFileName(set, zone).c_str());
    if (current.isEmpty()) return false;
    char found[Disk_c::kPathSize];
    if (!disk.findAdjacentFile(next, current.c_str(), found, kAdjacentExtensions,
                               kMaxAdjacentFiles)) {
        return false;
    }
    setZoneText(set, zone, kFilename, found);
    parameterChanged(set, zoneParameter(zone, kFilename));
    return true;
}

StringList WaveRAM2_c::getSampleExtensions() const {
    TextString text(kExtensions);
    if (rexAvailable) text += kRexExtensions;
    StringList list;
    StringList::splitWords(list, text);
    return list;
}

bool WaveRAM2_c::isSampleExtension(const char* extension) const {
    const TextString wanted(extension);
    for (const TextString& known : getSampleExtensions()) {
        if (known.compareTo(wanted, false) == 0) return true;
    }
    return false;
}
