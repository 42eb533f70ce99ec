// WaveSample_c's part in sharing one file's data between zones: borrowing,
// taking copies of borrowed arrays, taking over a departing zone's arrays, and
// the test of whether two zones hold the same file.
#include <algorithm>
#include <cstring>

#include "sound/sources/samples/sample_reading.h"
#include "sound/sources/samples/wave_sample.h"

// The note values (delay, root, gain, frames per root cycle) are not copied:
// each note start works them out for the zone it plays, under that zone's
// lock, and a note may be starting on the lender while this runs.
void WaveSample_c::borrowFrom(WaveSample_c& other) {
    if (&other == this) return;
    if (sharing.isShared() && sharingOwner != nullptr) {
        const SampleInfo_c copy = sharing;
        sharingOwner->handOverSharedData(copy);
    }
    setChannels(nullptr, nullptr, 0);
    sharing.markBorrowed(&other);
    sharing.setFileName(other.sharing.getFileName());
    format = other.format;
    left = other.left;
    right = other.right;
    length = other.length;
    integrated = other.integrated;
    reversed = other.reversed;
}

bool WaveSample_c::makePrivate() {
    if (ownsItsArrays()) return true;
    std::unique_ptr<float[]> ownLeft = left != nullptr ? allocateSampleChannel(length) : nullptr;
    std::unique_ptr<float[]> ownRight = right != nullptr ? allocateSampleChannel(length) : nullptr;
    if ((left != nullptr && !ownLeft) || (right != nullptr && !ownRight)) {
        setChannels(nullptr, nullptr, 0);
        return false;
    }
    const size_t bytes = sizeof(float) * static_cast<size_t>(std::max(length, 0));
    if (ownLeft) std::memcpy(ownLeft.get(), left, bytes);
    if (ownRight) std::memcpy(ownRight.get(), right, bytes);
    setChannels(std::move(ownLeft), std::move(ownRight), length);
    return true;
}

bool WaveSample_c::adoptArraysOf(WaveSample_c& departing) {
    if (&departing == this || left != departing.left || right != departing.right) return false;
    if (departing.ownedLeft.get() != departing.left ||
        departing.ownedRight.get() != departing.right)
        return false;
    ownedLeft = std::move(departing.ownedLeft);
    ownedRight = std::move(departing.ownedRight);
    return true;
}

bool WaveSample_c::holdsSameSample(const WaveSample_c& other) const {
    if (&other == this || other.sharing.isBorrowed() || other.length < 1) return false;
    const char* mine = sharing.getFileName();
    const char* theirs = other.sharing.getFileName();
    if (mine == nullptr || theirs == nullptr || mine[0] == '\0' || std::strcmp(mine, theirs) != 0)
        return false;
    if (reversed != other.reversed) return false;
    return format.channels == 0 || format.channels == other.format.channels;
}
