// Writes the seeds of the controller-stream fuzz target with its own writer:
// absolute controllers on the default and a narrowed range, accelerating data
// increments after an NRPN selection, the preset steps of NRPN 1024..1027,
// a learn, and controller sends.
//   controller_stream_seeds fuzz/corpus/controller_stream_fuzz
#include <cstdio>
#include <string>

#include "fuzz/controller_stream.h"
#include "fuzz/seed_file.h"

namespace {

// The writer's bytes go out as they are, byte 0 being the assignment count that each assignment()
// call raised.
bool writeSeed(const fuzzing::ControllerStreamWriter& w, const std::string& path) {
    return fuzzing::writeSeedFile(path, w.bytes.data(), w.bytes.size());
}

fuzzing::ControllerStreamWriter absolute() {
    fuzzing::ControllerStreamWriter w;
    // Key 20 on table index 0, full value range (0 and 255 give 0.0 and 1.0), controllers 0..127,
    // part 0, channel 0, mode 1, group 0.
    w.assignment(20, 0, 0, 255, 0, 127, 0, 0, 1, 0);
    // A narrowed range: 51/255 = 0.2 up to 204/255 = 0.8, fed by controllers 70..127; index 4 is
    // the engine table's entry on fixed part 1.
    w.assignment(21, 4, 51, 204, 70, 127, 1, 0, 1, 0);
    // Index 7 is the table's synth-global entry; channel 3 and group 3, which globals(3, 0) makes
    // the active group.
    w.assignment(22, 7, 0, 255, 0, 127, 0, 3, 2, 3);
    w.globals(3, 0);
    for (int v : {0, 64, 127}) w.event(10, 0xB0, 20, v);
    w.event(10, 0xB0, 21, 99);
    // Status 0xB3 is a control change on channel 3, matching the assignment above.
    w.event(10, 0xB3, 22, 40);
    return w;
}

fuzzing::ControllerStreamWriter increments() {
    fuzzing::ControllerStreamWriter w;
    // Key 130 needs both key bytes (130, 0).
    w.assignment(130, 1, 0, 255, 0, 127, 2, 0, 1, 0);
    // A negative index marks a grouped assignment; -6 is stored as 0xFA 0xFF.
    w.assignment(33, -6, 0, 255, 0, 127, 0, 0, 1, 0);
    w.globals(1, 0);
    // Controllers 99 and 98 select NRPN MSB 1 and LSB 2; controller 96 then increments and 97
    // decrements.
    w.event(0, 0xB0, 99, 1);
    w.event(5, 0xB0, 98, 2);
    // Gaps of 20, 20, 600, 25 and 500 ms alternate fast and slow increments.
    for (int apart : {20, 20, 600, 25, 500}) w.event(apart, 0xB0, 96, 0);
    w.event(20, 0xB0, 97, 0);
    return w;
}

fuzzing::ControllerStreamWriter presetSteps() {
    fuzzing::ControllerStreamWriter w;
    w.globals(1, 0);
    for (int lsb = 0; lsb < 4; ++lsb) {
        // MSB 8 with LSB 0..3 selects NRPN 8 * 128 + lsb, that is 1024..1027; controller 6 enters
        // data value 100.
        w.event(1, 0xB0, 99, 8);
        w.event(1, 0xB0, 98, lsb);
        w.event(1, 0xB0, 6, 100);
    }
    // Controller 38 is the data entry LSB.
    w.event(1, 0xB0, 38, 5);
    return w;
}

fuzzing::ControllerStreamWriter learnAndSend() {
    fuzzing::ControllerStreamWriter w;
    w.assignment(40, 2, 0, 255, 0, 127, 0, 0, 1, 0);
    // Flags 1 turns learn on before any event.
    w.globals(1, 1);
    // 0xF0 touches table index 0 for learn; the following control change on channel 2 is what
    // learn may pick up.
    w.event(0, 0xF0, 0, 0);
    w.event(10, 0xB2, 41, 90);
    w.event(10, 0xF0, 3, 0);
    w.event(10, 0xB0, 99, 0);
    w.event(10, 0xB0, 96, 0);
    // 0xE0 sends every assignment; 0xE1 sends the parameter at index 0 of part 0.
    w.event(10, 0xE0, 0, 0);
    w.event(10, 0xE1, 0, 0);
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    const bool written = writeSeed(absolute(), folder + "/absolute") &&
                         writeSeed(increments(), folder + "/increments") &&
                         writeSeed(presetSteps(), folder + "/preset_steps") &&
                         writeSeed(learnAndSend(), folder + "/learn_and_send");
    if (!written) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return written ? 0 : 1;
}
