// Writes the seed values of the pad-map settings fuzz target: the pad
// mapper's slot as the settings store keeps it, once with every default and
// once with an active map and keys moved, so that the target starts from
// values that read whole.
//   pad_map_settings_seeds fuzz/corpus/pad_map_settings_fuzz
#include <cstdio>
#include <string>

#include "fuzz/seed_file.h"
#include "instrument/settings/pad_mapper.h"

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    // Without a settings prefix the mapper reads and writes no stored value.
    PadMapper_c defaults(nullptr);
    PadMapper_c moved(nullptr);
    moved.setValue(0, PadMapper_c::kActiveMap, 2);
    for (int p = 0; p < PadMapper_c::kPads; ++p) {
        moved.setValue(0, PadMapper_c::keyParameter(p, 2), PadMapper_c::kHighestKey - p);
    }
    moved.setText(0, PadMapper_c::kMapName + 2, "Reversed");
    const std::string folder = argv[1];
    const bool written = fuzzing::writeSlotFile(*defaults.getParaSet(), 0, folder + "/defaults") &&
                         fuzzing::writeSlotFile(*moved.getParaSet(), 0, folder + "/reversed_map");
    if (!written) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return written ? 0 : 1;
}
