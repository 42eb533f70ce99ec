// A groove player on its own at 44100 Hz and 120 BPM, with a host double that
// records the messages it plays and what it reports.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "instrument/grooves/groove_host.h"
#include "instrument/grooves/midi_player.h"

namespace groove_test {

struct Sent {
    int frame;
    int status;
    int key;
    int velocity;
    bool operator==(const Sent&) const = default;
};

class RecordingGrooveHost : public GrooveHost_i {
public:
    void playGrooveMessage(int frame, const uint8_t* m) override {
        sent.push_back({frame, m[0], m[1], m[2]});
    }
    void grooveSwitched(MIDIPlayer_c& /*player*/, bool on) override { switches.push_back(on); }
    void grooveSwitchMoved(MIDIPlayer_c& /*player*/) override { ++moved; }
    void grooveLoaded(MIDIPlayer_c& /*player*/) override { ++loaded; }
    void grooveLoadFailed(const char* name) override { failures.push_back(name); }

    std::vector<Sent> sent;
    std::vector<bool> switches;
    int moved = 0;
    int loaded = 0;
    std::vector<std::string> failures;
};

// Frames of the note-ons among what was sent.
inline std::vector<int> noteOnFrames(const std::vector<Sent>& sent, long base = 0) {
    std::vector<int> frames;
    for (const Sent& s : sent) {
        if ((s.status & 0xF0) == 0x90) frames.push_back(static_cast<int>(base + s.frame));
    }
    return frames;
}

class PlayerFixture {
public:
    PlayerFixture() {
        player.bind(&host, true, false);
        player.defineSingleSlotParameters(&set);
        player.setSampleRate(44100.0f);
        player.advance(0);
    }
    // Notes of one bar-aligned groove, as a slicer writes them.
    void write(std::initializer_list<std::array<int, 3>> notes, int bars = -1) {
        player.clearEvents();
        for (const auto& n : notes) player.addEvent(n[0], n[1], 0, n[2], n[1] == 0x90 ? 100 : 0);
        player.computeLoopLength(bars);
        player.advance(0);
    }
    void switchOn() {
        player.setActive(true);
        player.advance(0);
        host.sent.clear();
    }

    RecordingGrooveHost host;
    ParaSet_c* set = nullptr;
    MIDIPlayer_c player;
};

}  // namespace groove_test
