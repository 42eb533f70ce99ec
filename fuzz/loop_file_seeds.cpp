// Writes the seed files of the loop-file fuzz target with the instrument's
// own saver: an untouched slot, and one whose slicer texts, a slice sound
// and a send unit were changed and whose slices hold programs (a loop
// sample named, though not there); that one also damaged inside its second
// slice's program, and cut short.
//   loop_file_seeds fuzz/corpus/loop_file_fuzz
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/loop_file_instrument.h"
#include "fuzz/seed_file.h"
#include "instrument/files/loop_file.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "tests/framework/engine/chunks/chunk_damage.h"

namespace {

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The edited loop damaged inside its second slice's program, and cut.
bool writeDamagedSeeds(const std::string& folder, const std::vector<uint8_t>& loop) {
    const std::optional<loop_file::Parts> parts = loop_file::parse(loop.data(), loop.size());
    if (!parts) return false;
    const auto chunk = static_cast<size_t>(parts->chunk - loop.data());
    std::vector<uint8_t> damaged = loop;
    const std::vector<uint8_t> cut = chunk_damage::cutToShare(loop, 3, chunk);
    return chunk_damage::damageInsideProgram(damaged, chunk, 1) &&
           fuzzing::writeSeedFile(folder + "/damaged-inside-program.KQ_V_Loop", damaged.data(),
                                  damaged.size()) &&
           fuzzing::writeSeedFile(folder + "/cut.KQ_V_Loop", cut.data(), cut.size());
}

}  // namespace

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
    // Slices hold programs only while the slicer names a sample.
    instrument.loopSlicer(3).getParaSet()->setText(0, WaveSlicer_c::kFilename, "break.wav");
    instrument.loopSlicer(3).setSliceCount(4);
    const std::string edited = folder + "/edited.KQ_V_Loop";
    saved = instrument.saveLoopFile(3, edited.c_str(), false, false) && saved &&
            writeDamagedSeeds(folder, fileBytes(edited));
    return saved ? 0 : 1;
}
