// Writes the seeds of the instrument host fuzz target: a pad's note rendered
// with its key name asked, parameter writes and reads across parts and page
// selectors, names and display texts of every kind of id, and the
// controller-assignment switches; parameter reactions of the instrument's
// parts (group edits, channels, tunings, zoom, copy and paste) on the window
// and the audio thread, and the editor's calls on the current sound.
//   instrument_host_seeds fuzz/corpus/instrument_host_fuzz
#include <cstdio>
#include <string>

#include "fuzz/instrument_host_command.h"
#include "fuzz/seed_file.h"

namespace {

using Command = fuzzing::InstrumentHostCommand;

constexpr uint32_t kPart = 5600;
constexpr uint8_t kPadZeroKey = 35;

class Stream : public fuzzing::EightByteStream<Command, Stream> {
public:
    Stream& call(Command::Op op, uint32_t x, uint8_t a = 0, uint8_t b = 0, uint8_t c = 0) {
        return step(op, a, b, c, x);
    }
    // A normalised write: the value is b / 255.
    Stream& set(uint32_t index, uint8_t value) {
        return call(Command::kSetParameter, index, 0, value);
    }
    Stream& get(uint32_t index) { return call(Command::kGetParameter, index); }
    // A block of `frames` (1 .. 512) frames.
    Stream& render(uint32_t frames) { return call(Command::kRender, frames - 1); }
    // A MIDI message `delta` frames into the next block.
    Stream& midi(uint8_t status, uint8_t key, uint8_t velocity, uint32_t delta) {
        return call(Command::kNote, delta + 8, status, key, velocity);
    }
    Stream& keyName(uint8_t channel, uint32_t key) {
        return call(Command::kKeyName, key + 8, channel);
    }
    // Parameter p of the part chosen by owner (0 the instrument's settings,
    // 1 the sounds', 2 the engine's, 3 its per-part, 4 system, 5 the sample
    // pool, 6 a loop slicer, 7 a voice LFO) in slot n := value (0..255,
    // less `down`), then its reaction.
    Stream& react(uint8_t owner, int n, int p, uint8_t value, uint8_t down = 0,
                  bool audio = false) {
        const uint32_t x = static_cast<uint32_t>(n + 1) | static_cast<uint32_t>(p + 1) << 9;
        return call(audio ? Command::kAudioReaction : Command::kReaction, x, owner, value, down);
    }
    // Editor call `which` (0..8) on slot n; its small value is b - which.
    Stream& editor(uint8_t which, int n, uint8_t b = 0) {
        return call(Command::kEditorCall, static_cast<uint32_t>(n + 1), 0, b, which);
    }
    Stream& idle() { return call(Command::kIdle, 0); }
};

bool write(const std::string& path, const Stream& stream) {
    return fuzzing::writeSeed(path, stream);
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    bool ok = write(folder + "/pad_note", Stream()
                                              .render(256)
                                              .midi(0x90, kPadZeroKey, 100, 10)
                                              .render(256)
                                              .midi(0x80, kPadZeroKey, 0, 3)
                                              .render(64)
                                              .keyName(0, kPadZeroKey)
                                              .keyName(9, 84));
    ok = write(folder + "/pages", Stream()
                                      .set(15, 128)
                                      .get(18)
                                      .set(5034, 200)
                                      .get(5041)
                                      .set(5094, 40)
                                      .call(Command::kGetInt, 6)
                                      .set(3 * kPart + 18, 255)
                                      .get(434 * kPart + 5089)
                                      .render(100)) &&
         ok;
    ok = write(folder + "/names", Stream()
                                      .call(Command::kGetName, 4)
                                      .call(Command::kGetName, 4490)
                                      .call(Command::kGetName, 5590)
                                      .call(Command::kGetName, kPart + 5)
                                      .call(Command::kGetDisplay, 878)
                                      .call(Command::kGetDisplay, 4779)
                                      .call(Command::kGetName, 0, 0, 0, 255)) &&
         ok;
    ok = write(folder + "/controller_switches", Stream()
                                                    .set(4498, 255)
                                                    .call(Command::kGetNormalized, 4499)
                                                    .set(4498, 0)
                                                    .call(Command::kSetText, 5000, 1)
                                                    .render(32)) &&
         ok;
    ok = write(folder + "/reactions", Stream()
                                          .react(0, 0, 38, 120)         // kit tuning
                                          .react(0, 0, 14, 4)           // loop 3's channel
                                          .react(0, 0, 45, 1)           // edit mode
                                          .react(0, 0, 88, 1)           // all slices in one group
                                          .react(0, 0, 49, 1)           // a loop's mute
                                          .react(1, 120, 27, 9)         // a slice's zoom
                                          .react(1, 60, 76, 3)          // a slice's group
                                          .react(1, 5, 67, 9)           // voices
                                          .react(1, 3, 71, 2)           // copy
                                          .react(1, 9, 71, 3)           // paste
                                          .react(3, 5, 17, 40)          // a pad's trigger
                                          .react(4, 0, 5, 0)            // pan law
                                          .react(2, 0, 25, 6)           // edit page
                                          .react(1, 434, -1, 0)         // a whole slot
                                          .react(1, 435, 73, 1)         // past the sounds
                                          .react(0, 0, 11, 3, 0, true)  // from the audio thread
                                          .react(1, 300, 27, 2, 0, true)
                                          .idle()
                                          .render(64)) &&
         ok;
    ok = write(folder + "/editor_calls", Stream()
                                             .editor(0, 20)
                                             .editor(0, 49)
                                             .editor(1, 20, 2)
                                             .editor(2, 4480, 127)
                                             .editor(3, 5432, 90)
                                             .editor(4, 2, 7)
                                             .editor(5, 0)
                                             .editor(7, 300)
                                             .editor(8, 0, 5)
                                             .idle()
                                             .render(32)) &&
         ok;
    return ok ? 0 : 1;
}
