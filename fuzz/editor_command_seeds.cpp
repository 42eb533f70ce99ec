// Writes the seeds of the editor command fuzz target: the unloading commands
// with their questions, selections assigned to zones, pads and loops, the
// librarian's page switches, the quick folder, every file dialog, and the
// payload messages of the browsers, lists and slice controls.
//   editor_command_seeds fuzz/corpus/editor_command_fuzz
#include <string>

#include "fuzz/editor_command_step.h"
#include "fuzz/seed_file.h"

namespace {

using Step = fuzzing::EditorCommandStep;

// Adds named builders over EightByteStream; each packs its arguments into one 8-byte step and
// returns the stream, so a whole seed is one chained expression.
class Stream : public fuzzing::EightByteStream<Step, Stream> {
public:
    // Command `code` on target (-1: the current sound) with value b; the
    // payload names browser 0..3 (0: none).
    Stream& command(uint8_t code, int target, int b = 0, uint32_t browser = 0) {
        // Writes a = code, b = 0, c = the low byte of b, and x = target in the low 16 bits with
        // browser from bit 16 up, so target -1 becomes 0xffff and command(132, 3, 0, 2) gives x =
        // 0x20003.
        return step(Step::kCommand, code, 0, static_cast<uint8_t>(b),
                    (static_cast<uint32_t>(target) & 0xffff) | browser << 16);
    }
    // State 0 "Browser State", 1 "Vel Zone", 2 the browser button, 3 the
    // current sound, 4 "SD Sample", 5 "Edit Page".
    Stream& state(uint8_t which, int value) {
        // Only the low 16 bits of value reach x, so state(2, -1) writes x = 0xffff.
        return step(Step::kState, which, 0, 0, static_cast<uint32_t>(value) & 0xffff);
    }
    Stream& select(bool pads, uint8_t count, uint8_t first = 0) {
        // a is 1 for pads and 0 for loops, b the file count, c the first file, x unused.
        return step(Step::kSelection, pads ? 1 : 0, count, first, 0);
    }
};

// Returns false when the seed file could not be written whole.
bool write(const std::string& path, const Stream& stream) {
    return fuzzing::writeSeed(path, stream);
}

}  // namespace

// Returns 2 without the folder argument, 1 if any seed failed to write, else 0.
int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    // Before any command, sets the current sound to 3, selects two pads and sets the browser
    // button state to 0; the commands after that mostly target the current sound (-1).
    bool ok = write(folder + "/unloading", Stream()
                                               .state(3, 3)
                                               .select(true, 2)
                                               .state(2, 0)
                                               .command(112, -1)
                                               .command(4, -1, 0)
                                               .command(9, -1)
                                               .command(8, -1)
                                               .command(10, 1)
                                               .command(10, 6)
                                               .command(131, -1));
    // From here each write comes before `&& ok`, so a failed seed does not stop the later ones
    // from being written.
    ok = write(folder + "/assigning", Stream()
                                          .state(3, 5)
                                          .state(1, 4)
                                          .state(2, 3)
                                          .select(true, 8)
                                          .command(112, -1)
                                          .command(113, 45)
                                          .select(false, 1)
                                          .command(115, 51 + 64 * 2)
                                          .command(132, -1, 0, 1)
                                          .command(132, 3, 0, 2)
                                          .state(2, -1)
                                          .command(112, -1)) &&
         ok;
    // Selects three pads with the current sound at 2 and button state 0, then runs a series of
    // commands on the current sound before two commands with explicit targets 0 and 60.
    ok = write(folder + "/zones", Stream()
                                      .state(3, 2)
                                      .select(true, 3)
                                      .state(2, 0)
                                      .command(112, -1)
                                      .command(52, -1, 1)
                                      .command(53, -1)
                                      .command(54, -1)
                                      .command(56, -1)
                                      .command(57, -1)
                                      .command(55, -1)
                                      .command(2, -1, 6)
                                      .command(3, -1, 0)
                                      .command(7, 0, 2)
                                      .command(116, -1)
                                      .command(117, 60)) &&
         ok;
    // Uses no state or selection steps, so these commands run on the target's starting state; code
    // 114 repeats with targets -1 and 9 and values 1 to 3.
    ok = write(folder + "/pages", Stream()
                                      .command(114, -1, 2)
                                      .command(114, -1, 2)
                                      .command(114, -1, 1)
                                      .command(114, 9, 1)
                                      .command(114, 9, 3)
                                      .command(119, -1)
                                      .command(122, -1)
                                      .command(123, -1)
                                      .command(124, -1)
                                      .command(125, -1)
                                      .command(126, -1)
                                      .command(128, -1, 1)
                                      .command(129, -1, 0)) &&
         ok;
    Stream dialogs;
    // Each code becomes one command step with target 4 and value 0, giving 13 steps (104 bytes).
    for (uint8_t code : {95, 96, 101, 102, 106, 107, 118, 120, 121, 127, 94, 100, 105})
        dialogs.command(code, 4);
    ok = write(folder + "/dialogs", dialogs) && ok;
    // Raw steps with no named builder; e.g. the second drop's x = (180 << 2) | 1 = 721, the set
    // move's x = 3 | 7 << 16 = 0x70003, and the first event's x = 5 << 16 = 327680.
    ok = write(folder + "/payloads", Stream()
                                         .step(Step::kDrop, 8, 0, 0, 0)
                                         .step(Step::kDrop, 3, 0, 1, (180 << 2) | 1)
                                         .step(Step::kLibrarian, 0, 0, 3, 2)
                                         .step(Step::kLibrarian, 3, 1, 1, 3)
                                         .step(Step::kLibrarian, 0, 2, 0, 1)
                                         .step(Step::kLibrarian, 2, 3, 0, 0)
                                         .step(Step::kMoveSetEntry, 0, 0, 0, 3 | 7 << 16)
                                         .step(Step::kPreview, 0, 0, 0, 1)
                                         .step(Step::kPreview, 0, 0, 0, 10)
                                         .step(Step::kPoolMessage, 1, 0, 24, 10)
                                         .step(Step::kPoolMessage, 0, 1, 0, 0)
                                         .step(Step::kPoolMessage, 8, 2, 50, 51 + 128)
                                         .step(Step::kParameterMessage, 1, 2, 5, 423 + 9)
                                         .step(Step::kParameterMessage, 2, 2, 5, 423)
                                         .step(Step::kParameterMessage, 0, 1, 16, 278 + 22)
                                         .step(Step::kParameterMessage, 0, 0, 0, 279)
                                         .step(Step::kOpcode, 1, 5, 1, 5423)
                                         .step(Step::kOpcode, 0, 0, 1, 4925)
                                         .step(Step::kEvent, 1, 0, 0, 5 << 16)
                                         .step(Step::kEvent, 0, 0, 0, 60 | 40 << 16)) &&
         ok;
    return ok ? 0 : 1;
}
