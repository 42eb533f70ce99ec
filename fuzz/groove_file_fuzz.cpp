// Groove files come from users' folders and the MIDI library: after any bytes
// (the first chooses the kind: odd the instrument's own, even a Standard MIDI
// File) a groove holds at most 4096 events in tick order, each of its sample
// times lies inside the loop or past the cap (where it never plays), and its
// export loads back with the same ticks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/base/params/para_set.h"
#include "instrument/grooves/groove_file.h"
#include "instrument/grooves/midi_player.h"

namespace {

MIDIPlayer_c& player() {
    static ParaSet_c* set = nullptr;
    static MIDIPlayer_c* p = [] {
        auto* made = new MIDIPlayer_c;
        made->bind(nullptr, true, false);
        made->defineSingleSlotParameters(&set);
        made->setSampleRate(44100.0f);
        return made;
    }();
    return *p;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool ownFormat = (data[0] & 1) != 0;
    MIDIPlayer_c& p = player();
    p.clearEvents();
    p.readGroove(data + 1, size - 1, ownFormat);
    p.alignToFirstEvent();
    p.closeHangingNotes();
    p.computeLoopLength(-1);
    p.advance(0);
    const GrooveList& list = p.playingList();
    check(list.count >= 0 && list.count <= GrooveList::kMaxEvents);
    for (int i = 0; i < list.count; ++i) {
        const MIDIEvent_c& e = list.events[i];
        check(e.tick >= 0 && e.tick <= GrooveList::kMaxTick);
        check(i == 0 || list.events[i - 1].tick <= e.tick);
        check(e.sampleTime < p.loopLength() || e.sampleTime == MIDIPlayer_c::kSampleTimeCap);
    }
    check(p.loopLength() >= 1);
    std::vector<uint8_t> bytes;
    if (!p.exportMidi(&bytes, ownFormat)) return 0;
    GrooveFileState state;
    GrooveList back;
    check(readGrooveFile(bytes.data(), bytes.size(), ownFormat, false, state, back));
    const GrooveList& draft = p.draft();
    check(back.count == draft.count);
    for (int i = 0; i < back.count; ++i) check(back.events[i].tick == draft.events[i].tick);
    return 0;
}
