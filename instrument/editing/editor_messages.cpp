// Vintrel_c: the payload messages of the editor and of the sample pool, and
// the performance set's moves; the editor's previews, drops and librarian
// events have files of their own. The pool posts what a set holds after a
// load, a folder where the user found a missing sample and a REX file's slice
// list; each arrives on the thread that loaded the file, inside the host-call
// scope like any editor call, so that the changes it makes are told from the
// user's own.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/engine/host/synth_host_call_depth.h"
#include "instrument/vintrel.h"

namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

// A length in seconds as whole milliseconds; what is no length counts as none.
int wholeMilliseconds(float seconds) {
    const double ms = static_cast<double>(seconds) * kMillisecondsPerSecond;
    if (!(ms > 0.0)) return 0;
    constexpr double kLongest = std::numeric_limits<int>::max();
    return ms >= kLongest ? std::numeric_limits<int>::max() : static_cast<int>(ms);
}

// Calls the handler when the payload is of its type; true when it was.
template <typename Payload>
bool dispatchTo(Vintrel_c& instrument, PSUData_i& payload,
                void (Vintrel_c::*handler)(const Payload&)) {
    const auto* typed = dynamic_cast<const Payload*>(&payload);
    if (typed == nullptr) return false;
    (instrument.*handler)(*typed);
    return true;
}

}  // namespace

void Vintrel_c::handleEditorData(int id, PSUData_i* payload) {
    if (editorObject_ == nullptr) return;
    const HostCallDepth scope(hostCallDepthCounter());
    if (id >= 0) {
        takeParameterMessage(id, payload);
        return;
    }
    if (payload == nullptr) return;
    dispatchTo(*this, *payload, &Vintrel_c::takeSamplesInfo) ||
        dispatchTo(*this, *payload, &Vintrel_c::takeSearchFolder) ||
        dispatchTo(*this, *payload, &Vintrel_c::takeSamplePreview) ||
        dispatchTo(*this, *payload, &Vintrel_c::takeRexInfo) ||
        dispatchTo(*this, *payload, &Vintrel_c::takeDroppedFiles) ||
        dispatchTo(*this, *payload, &Vintrel_c::takePerformanceSetMove) ||
        dispatchTo(*this, *payload, &Vintrel_c::takePadEvent) ||
        dispatchTo(*this, *payload, &Vintrel_c::takeLoopEvent) ||
        dispatchTo(*this, *payload, &Vintrel_c::takeGrooveEvent) ||
        dispatchTo(*this, *payload, &Vintrel_c::takeKitEvent);
}

void Vintrel_c::takeSamplesInfo(const InstrumentSamplesInfo_c& info) {
    const int n = info.set;
    if (n < 0 || n >= kSoundCount) return;
    VintrelGloIns_c& s = soundSettings_;
    s.setValue(n, VintrelGloIns_c::kSampleRate, info.sampleRate);
    s.setValue(n, VintrelGloIns_c::kBitDepth, info.bitDepth);
    s.setValue(n, VintrelGloIns_c::kChannels, info.channels - 1);
    s.setValue(n, VintrelGloIns_c::kSoundLength, wholeMilliseconds(info.lengthSeconds));
}

// The pool searches its own copy of the instance's list.
void Vintrel_c::takeSearchFolder(const SearchPathInfo_c& info) {
    if (info.folder.isEmpty()) return;
    sampleFolders_.addSearchFolder(info.folder);
    samplePool_.setSearchFolders(sampleFolders_.searchFolders());
}

// A slice list that a chunk's own slices are about to replace is left alone.
void Vintrel_c::takeRexInfo(const Tool::Rex::Info_c& info) {
    if (info.set < kFirstSliceSound || info.set >= kSoundCount || plain_.chunkLoading) return;
    WaveSlicer_c& slicer = slicers_[loopSlotOf(info.set)];
    slicer.setRexInfo(info);
    slicer.setAskBeforeReslice(true);
}

// Equal rows fill the selected entry with the kit the librarian shows; other
// rows move entry `from` to row `to`, the entries between closing up.
void Vintrel_c::takePerformanceSetMove(const GUI::MovePerfSetItem& move) {
    const auto inSet = [](int row) { return row >= 0 && row < kPerformanceSetSize; };
    if (!inSet(move.from) || !inSet(move.to)) return;
    if (move.from == move.to) {
        editorObject_->putKitIntoPerformanceSet(false);
        return;
    }
    const auto first = performanceSet_.begin();
    if (move.from < move.to) {
        std::rotate(first + move.from, first + move.from + 1, first + move.to + 1);
    } else {
        std::rotate(first + move.to, first + move.from, first + move.from + 1);
    }
    editorObject_->refreshPerformanceSetView();
}
