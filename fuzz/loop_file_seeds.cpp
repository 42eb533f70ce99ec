// Writes the seed files of the loop-file fuzz target with the instrument's
// own saver: an untouched slot, and one whose slicer texts, a slice sound
// and a send unit were changed.
//   loop_file_seeds fuzz/corpus/loop_file_fuzz
#include <string>

#include "fuzz/loop_file_instrument.h"
#include "fuzz/seed_file.h"
#include "instrument/sounds/vintrel_fx_send.h"

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    Vintrel_c& instrument = fuzzing::loopFileInstrument();
    bool saved =
        instrument.saveLoopFile(0, (folder + "/untouched.KQ_V_Loop").c_str(), false, false);
    instrument.loopSlicer(3).setText(0, WaveSlicer_c::kName, "Break 96");
    instrument.loopSlicer(3).setText(0, WaveSlicer_c::kLoopDescription, "C:\\Loops\\break.wav");
    instrument.soundSettings().setValue(Vintrel_c::firstSoundOfLoop(3) + 2,
                                        VintrelGloIns_c::kCoarseTune, 5);
    instrument.sendUnit(12)->setValue(12, VintrelFxSend_c::kOutputSelection, 2);
    saved =
        instrument.saveLoopFile(3, (folder + "/edited.KQ_V_Loop").c_str(), false, false) && saved;
    return saved ? 0 : 1;
}
