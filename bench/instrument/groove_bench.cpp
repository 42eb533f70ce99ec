// The groove players' cost: seven players of 4096 events each playing blocks
// of 32, 256 and 1024 frames round their 32-bar loops (wrapping), with and
// without a tempo change in every block (time per block of all seven), and
// loading a groove of 4096 notes from its file bytes.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "framework/base/params/para_set.h"
#include "instrument/grooves/groove_file.h"
#include "instrument/grooves/groove_host.h"
#include "instrument/grooves/midi_player.h"

namespace {

// Receives the players' output: each message's first byte is added to `sent`, so the played
// messages feed a value the benchmark keeps live.
class CountingHost : public GrooveHost_i {
public:
    void playGrooveMessage(int, const uint8_t* message) override { sent += message[0]; }
    void grooveSwitched(MIDIPlayer_c&, bool) override {}
    void grooveSwitchMoved(MIDIPlayer_c&) override {}
    void grooveLoaded(MIDIPlayer_c&) override {}
    void grooveLoadFailed(const char*) override {}
    long sent = 0;
};

// 2048 notes of 30 ticks, one every 60 ticks: 4096 events over 32 bars.
void writeGroove(MIDIPlayer_c& player) {
    player.clearEvents();
    // Each pass adds a note-on and its note-off, so the loop fills kMaxEvents events; keys cycle
    // through 36 to 47 by i % 12.
    for (int i = 0; i < GrooveList::kMaxEvents / 2; ++i) {
        player.addEvent(60 * i, 0x90, 0, 36 + i % 12, 100);
        player.addEvent(60 * i + 30, 0x80, 0, 36 + i % 12, 0);
    }
    // Called after every event is added, so the loop length covers the last note-off.
    player.computeLoopLength(-1);
}

// All seven players share one counting host; each gets its own parameter set, is switched on and
// advanced by zero frames before any timing starts.
struct SevenPlayers {
    SevenPlayers() {
        for (int i = 0; i < 7; ++i) {
            players[i].bind(&host, true, false);
            players[i].defineSingleSlotParameters(&sets[i]);
            players[i].setSampleRate(44100.0f);
            writeGroove(players[i]);
            players[i].setValue(0, MIDIPlayer_c::kOnOff, 1);
            players[i].advance(0);
        }
    }
    CountingHost host;
    // Null pointers that defineSingleSlotParameters fills in, one per player.
    std::array<ParaSet_c*, 7> sets{};
    std::array<MIDIPlayer_c, 7> players;
};

void playBlocks(benchmark::State& state, bool tempoChanges) {
    SevenPlayers seven;
    // The block size in frames comes from the registered Arg: 32, 256 or 1024.
    const int frames = static_cast<int>(state.range(0));
    float tempo = 120.0f;
    for (auto _ : state) {
        for (MIDIPlayer_c& p : seven.players) {
            if (tempoChanges) p.setTempo(tempo);
            p.advance(frames);
        }
        // Alternating 120 and 121 gives every setTempo call a value different from the one before.
        tempo = tempo == 120.0f ? 121.0f : 120.0f;
    }
    // Keeps the summed message bytes live so the advance calls that produce them cannot be
    // dropped.
    benchmark::DoNotOptimize(seven.host.sent);
}

void BM_SevenGroovesPlay(benchmark::State& state) {
    playBlocks(state, false);
}
void BM_SevenGroovesPlayWithATempoChangeEachBlock(benchmark::State& state) {
    playBlocks(state, true);
}

// Seven stopped players, as most blocks of a session see them.
void BM_SevenStoppedGrooves(benchmark::State& state) {
    SevenPlayers seven;
    // Each player is switched off after construction, so advance runs with no groove playing.
    for (MIDIPlayer_c& p : seven.players) p.setValue(0, MIDIPlayer_c::kOnOff, 0);
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (MIDIPlayer_c& p : seven.players) p.advance(frames);
    }
}

void BM_LoadA4096NoteGroove(benchmark::State& state) {
    MIDIPlayer_c source;
    ParaSet_c* set = nullptr;
    source.defineSingleSlotParameters(&set);
    writeGroove(source);
    std::vector<uint8_t> bytes;
    // The source groove is exported once, outside the timed loop; only reading it back and the
    // steps after are timed.
    source.exportMidi(&bytes, false);
    MIDIPlayer_c player;
    ParaSet_c* playerSet = nullptr;
    player.defineSingleSlotParameters(&playerSet);
    player.setSampleRate(44100.0f);
    for (auto _ : state) {
        // Clearing first makes every round read into an empty player rather than onto the previous
        // round's events.
        player.clearEvents();
        player.readGroove(bytes.data(), bytes.size(), false);
        player.alignToFirstEvent();
        player.closeHangingNotes();
        player.computeLoopLength(-1);
        player.advance(0);
    }
}

}  // namespace

BENCHMARK(BM_SevenGroovesPlay)->Arg(32)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SevenGroovesPlayWithATempoChangeEachBlock)
    ->Arg(32)
    ->Arg(256)
    ->Arg(1024)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SevenStoppedGrooves)->Arg(32)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadA4096NoteGroove)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
