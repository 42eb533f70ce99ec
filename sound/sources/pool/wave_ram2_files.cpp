// WaveRAM2_c's sample file management: a zone's sample put into a folder for
// saving (copied, or converted to D4T), a zone exported as a WAV file for an
// external editor, and stored paths moved along with a kit or loop file that
// was moved. Names that clash with a different file already in the folder
// take the next free name; nothing is ever written over an unrelated file.
#include <string>

#include "framework/base/threads/lock_hold.h"
#include "platform/os/file_system.h"
#include "sound/sources/pool/free_file_name.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/pool/zone_change_hold.h"

using namespace pool_layout;
using Tool::Disk::Path_c;

namespace {

bool sameExtension(const Path_c& a, const Path_c& b) {
    return a.getFileName().getExtension().compareTo(b.getFileName().getExtension(), false) == 0;
}

bool isRexName(const Path_c& path) {
    const TextString extension = path.getFileName().getExtension();
    for (const char* rex : {"rex", "rx2", "rcy"}) {
        if (extension.compareTo(rex, false) == 0) return true;
    }
    return false;
}

// folder/name, or empty when the name is empty.
Path_c fileInFolder(const Path_c& folder, const Path_c& name) {
    if (name.isEmpty()) return {};
    return Tool::Disk::joinPaths(folder, name);
}

// The name under which `source` is found in the folder: `target` itself when
// it is free or holds the same file, else the first free name or the first
// one holding the same file.
FreeName placeFor(const Path_c& target, const Path_c& source) {
    auto check = [&source](const Path_c& candidate) {
        if (candidate.exists() != 1) return NameCheck::Free;
        return candidate.filesEqual(source) ? NameCheck::Same : NameCheck::Other;
    };
    const NameCheck first = check(target);
    if (first != NameCheck::Other) return {target, first};
    return findFreeName(target, check);
}

enum class SameBytes { kReuse, kSkip };

// Moves the file `written` to `target`, or to the first free name after it,
// with a move that never replaces what is there, so a file that appeared
// under a name since it was checked stays as it is. With kReuse a name that
// already holds the same bytes is taken as it is (the written file then stays
// where it was for the caller to remove). Empty when no name could be used.
Path_c placeWrittenFile(const Path_c& written, const Path_c& target, SameBytes same) {
    Path_c candidate = target;
    for (int n = 1; n <= kMaxFreeNameTries + 1; ++n) {
        if (candidate.exists() != 1) {
            if (vintrel::os::moveFileNoReplace(written.c_str(), candidate.c_str()))
                return candidate;
            // Not a clash (nothing is there, yet the rename failed): give up.
            if (candidate.exists() != 1) return {};
        }
        if (same == SameBytes::kReuse && candidate.filesEqual(written)) return candidate;
        candidate = freeNameCandidate(target, n);
    }
    return {};
}

// Writes the zone's sample with `write` into a temporary file beside
// `target`, holding the loader lock and then the zone's lock (the order every
// loader takes them in), and places it as placeWrittenFile does. Empty when a
// lock could not be had or the write or the placing failed. The write counts
// as a change of the zone with the engine: one kind turns reversed data round
// in place, which no block may read without the zone's lock.
template <class Write>
Path_c writeZoneFile(PartEngine_i* engine, Lock_c& loaderLock, WaveSample_c& z,
                     const Path_c& target, SameBytes same, Write write) {
    const std::string temporary = vintrel::os::makeTempFileBeside(target.c_str());
    if (temporary.empty()) return {};
    bool written = false;
    {
        const ZoneChangeHold change(engine);
        LockHold loader(loaderLock, LockHold::Take::Wait);
        if (change.held() && loader.held()) {
            LockHold hold(z.lock, LockHold::Take::Wait);
            written = hold.held() && z.getLength() >= 1 && write(z, temporary.c_str()) >= 0;
        }
    }
    const Path_c placed =
        written ? placeWrittenFile(Path_c(temporary.c_str()), target, same) : Path_c();
    vintrel::os::removeFile(temporary.c_str());
    return placed;
}

// A folder given with a separator at its end has it taken off, so that the
// separator test below sees the one after the folder's name.
std::string folderText(const Path_c& folder) {
    std::string text = folder.c_str();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

void WaveRAM2_c::rebaseSamplePaths(const Path_c& oldFolder, const Path_c& newFolder, int first,
                                   int last) {
    if (oldFolder.isEmpty() || newFolder.isEmpty() || last < first) return;
    const std::string old = folderText(oldFolder);
    const Path_c oldPath(old.c_str());
    for (int set = std::max(first, 0); set <= last && set < kSets; ++set) {
        if (getProgramParameters(set) == nullptr) continue;
        for (int zone = 0; zone < kZonesPerSet; ++zone) {
            const Path_c stored(getZoneFileName(set, zone).c_str());
            if (stored.isEmpty() || !stored.startsWith(oldPath)) continue;
            const std::string text = stored.c_str();
            // Only a whole folder name counts: "Old2/k.wav" is not under "Old".
            if (text.size() > old.size() && text[old.size()] != '/' && old != "/") continue;
            const std::string rest =
                text.size() > old.size() + 1 ? text.substr(old.size() + (old == "/" ? 0 : 1)) : "";
            const Path_c moved =
                rest.empty() ? newFolder : Tool::Disk::joinPaths(newFolder, rest.c_str());
            setText(set, zoneParameter(zone, kFilename), moved.c_str());
        }
    }
}

Path_c WaveRAM2_c::copySampleForSaving(int set, int zone, const Path_c& folder, bool asD4T) {
    const Path_c source = fileToOpen(Path_c(getZoneFileName(set, zone).c_str()));
    const Path_c target = fileInFolder(folder, source.getFileName());
    if (target.isEmpty()) return {};
    const bool convert =
        (asD4T && target.getFileName().getExtension().compareTo("d4t", false) != 0) ||
        isRexName(target);
    if (convert) return saveZoneAsD4T(set, zone, Path_c(target).replaceExtension("d4t"));

    const FreeName place = placeFor(target, source);
    if (place.path.isEmpty()) return {};
    if (place.check == NameCheck::Same) return place.path;
    // A copy that failed leaves nothing: the caller keeps its old path.
    return source.copyFileTo(place.path) ? place.path : Path_c();
}

// The zone's sample as a D4T file at `target`, or at the first free name
// after it. The file is written in full beside the target first; a file
// already there is reused only when it holds exactly the same bytes, so
// saving the same loop again finds its own D4T and an unrelated file of that
// name is never replaced.
Path_c WaveRAM2_c::saveZoneAsD4T(int set, int zone, const Path_c& target) {
    WaveSample_c* z = getZone(set, zone);
    if (z == nullptr) return {};
    // The write turns reversed data round in place: no voice may read it meanwhile.
    return writeZoneFile(
        getSynth(), loaderLock, *z, target, SameBytes::kReuse,
        [](WaveSample_c& data, const char* path) { return data.saveD4TUnreversed(path); });
}

Path_c WaveRAM2_c::exportZoneAsWav(int set, int zone, const Path_c& folder, bool asWav) {
    const WaveSample_c* z = getZone(set, zone);
    if (z == nullptr || z->getLength() < 1) return {};
    // Where the sharing record names no file, the zone's "Filename" names it.
    const char* recorded = z->getSharing().getFileName();
    const Path_c source(recorded != nullptr && *recorded
                            ? Path_c(recorded)
                            : fileToOpen(Path_c(getZoneFileName(set, zone).c_str())));
    Path_c target = fileInFolder(folder, source.getFileName());
    if (target.isEmpty()) return {};
    if (asWav) target.replaceExtension("wav");
    // The files are not compared: the editor gets a file of its own.
    if (asWav && !sameExtension(source, target)) {
        return writeZoneFile(
            getSynth(), loaderLock, *getZone(set, zone), target, SameBytes::kSkip,
            [](WaveSample_c& data, const char* path) { return data.saveWav24(path); });
    }
    if (target.exists() == 1) {
        target = findFreeName(target, [](const Path_c& candidate) {
                     return candidate.exists() == 1 ? NameCheck::Other : NameCheck::Free;
                 }).path;
        if (target.isEmpty()) return {};
    }
    // The copy never replaces either: a name taken meanwhile fails it.
    return source.copyFileTo(target) ? target : Path_c();
}
