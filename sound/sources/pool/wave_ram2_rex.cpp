// WaveRAM2_c's REX loader: a REX file rendered slice by slice through the REX
// library into one zone, straight into the zone's arrays.
//
// The library is an outside component and its answers are outside input: the
// channel count, the rate, the slice count, every slice length and their
// total are checked before the zone is touched, the file is read whole only up
// to a bound, and a refusal at any step before the render leaves the zone as
// it was.
//
// A rendered zone keeps the file's path in its sharing record, as a zone
// read from a sample file does: a further zone loading the same REX file
// borrows the rendering instead of holding one of its own (a loop slot loads
// its file into all 64 of its sets).
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/threads/lock_hold.h"
#include "platform/os/regular_file.h"
#include "platform/rex/rex_share.h"
#include "sound/sources/pool/rex_info.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/pool/zone_change_hold.h"
#include "sound/sources/samples/decoded_sample.h"
#include "sound/sources/samples/sample_reading.h"

namespace {

using vintrel::rex::kRexOk;
using vintrel::rex::RexEntryPoints;

// REX loops are a few megabytes at most; a larger file is not read.
constexpr size_t kMaxRexFileBytes = 64u * 1024u * 1024u;
// Far more slices than any loop is cut into; a larger count is a broken file
// or library, refused before a single slice is asked for.
constexpr int32_t kMaxRexSlices = 65536;

// An open REX file, closed through the library on every way out.
class OpenRexFile {
public:
    explicit OpenRexFile(const RexEntryPoints& rex) : rex_(rex) {}
    ~OpenRexFile() {
        if (handle_ != nullptr) rex_.destroy(&handle_);
    }
    OpenRexFile(const OpenRexFile&) = delete;
    OpenRexFile& operator=(const OpenRexFile&) = delete;

    bool open(const std::string& bytes, RexInfo& info) {
        return rex_.create(&handle_, bytes.data(), static_cast<int32_t>(bytes.size()), nullptr,
                           nullptr) == kRexOk &&
               rex_.getInfo(handle_, sizeof(RexInfo), &info) == kRexOk;
    }
    // The slices' lengths; false when the library refuses one or a length
    // is negative. The count is already bounded by kMaxRexSlices.
    bool sliceLengths(int32_t count, std::vector<int32_t>& lengths) {
        lengths.reserve(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            RexSliceInfo slice{};
            if (rex_.getSliceInfo(handle_, i, sizeof(RexSliceInfo), &slice) != kRexOk ||
                slice.length < 0) {
                return false;
            }
            lengths.push_back(slice.length);
        }
        return true;
    }
    bool render(int32_t slice, int32_t frames, float* left, float* right) {
        float* outputs[2] = {left, right};
        return rex_.renderSlice(handle_, slice, frames, outputs) == kRexOk;
    }

private:
    const RexEntryPoints& rex_;
    RexHandle handle_ = nullptr;
};

bool acceptableFormat(const RexInfo& info) {
    return (info.channels == 1 || info.channels == 2) &&
           SampleFormat::rateInRange(
               static_cast<uint64_t>(info.sampleRate < 0 ? 0 : info.sampleRate)) &&
           info.sliceCount >= 0 && info.sliceCount <= kMaxRexSlices;
}

// The running sums of the lengths; false when the total is 0 or does not fit
// a zone (a 64-bit sum, so no overflow can hide a huge total).
bool sliceEndsOf(const std::vector<int32_t>& lengths, std::vector<int32_t>& ends) {
    int64_t total = 0;
    for (int32_t length : lengths) {
        total += length;
        if (total > static_cast<int64_t>(kMaxSampleFrames)) return false;
        ends.push_back(static_cast<int32_t>(total));
    }
    return total > 0;
}

// Renders the slices end to end into new arrays of the zone, whose lock the
// caller holds, and takes the file's format; on failure the zone is left
// empty.
bool renderInto(WaveSample_c& z, OpenRexFile& file, const std::vector<int32_t>& lengths,
                int32_t total, const RexInfo& info) {
    float* left = nullptr;
    float* right = nullptr;
    if (!z.allocateData(total, info.channels, &left, &right)) return false;
    int32_t position = 0;
    for (size_t i = 0; i < lengths.size(); ++i) {
        if (!file.render(static_cast<int32_t>(i), lengths[i], left + position,
                         right != nullptr ? right + position : nullptr)) {
            z.freeData();
            return false;
        }
        position += lengths[i];
    }
    z.setRenderedFormat(info.sampleRate, info.bitDepth);
    return true;
}

}  // namespace

bool WaveRAM2_c::loadRexIntoZone(int set, int zone, const char* path) {
    const RexEntryPoints* rex = vintrel::rex::processRexShare().entryPoints();
    if (!rexAvailable || rex == nullptr || !validSet(set) || !validZone(zone) || path == nullptr) {
        return false;
    }
    std::string bytes;
    if (vintrel::os::readRegularFile(path, kMaxRexFileBytes, bytes) != vintrel::os::kFileRead) {
        return false;
    }

    OpenRexFile file(*rex);
    RexInfo info{};
    std::vector<int32_t> lengths, ends;
    if (!file.open(bytes, info) || !acceptableFormat(info) ||
        !file.sliceLengths(info.sliceCount, lengths) || !sliceEndsOf(lengths, ends)) {
        return false;
    }

    const ZoneChangeHold change(getSynth());
    if (!change.held()) return refuseLoad();
    LockHold loader(loaderLock, LockHold::Take::Wait);
    WaveSample_c& z = zoneAt(set, zone);
    LockHold hold(z.lock, LockHold::Take::Wait);
    if (!loader.held() || !hold.held()) return false;
    z.freeData();
    z.getSharing().setFileName(path);
    if (WaveSample_c* lender = findZoneWithSameSample(set, zone)) {
        z.borrowFrom(*lender);
        hold.handOver();
        finishZoneLoad(set, zone, false);
    } else {
        if (!renderInto(z, file, lengths, ends.back(), info)) return false;
        // The new arrays came with a record of no file.
        z.getSharing().setFileName(path);
        hold.handOver();
        finishZoneLoad(set, zone, true);
    }

    if (postRexInfo) {
        Tool::Rex::Info_c description(set, std::move(ends),
                                      static_cast<float>(info.tempo) * 0.001f);
        postEditorData(description);
    }
    return true;
}
