// Writes the seed files of the groove-file fuzz target: a one-bar groove of
// eighths with a text and a name, as a Standard MIDI File and as the
// instrument's own kind, each after the entry byte that chooses its kind.
//   groove_file_seeds fuzz/corpus/groove_file_fuzz
#include <cstdio>
#include <string>

#include "fuzz/seed_file.h"
#include "instrument/grooves/groove_file.h"

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    GrooveList list;
    for (int i = 0; i < 8; ++i) {
        list.addEvent(480 * i, 0x90, 9, static_cast<uint8_t>(i % 2 ? 42 : 36), 100);
        list.addEvent(480 * i + 120, 0x80, 9, static_cast<uint8_t>(i % 2 ? 42 : 36), 0);
    }
    GrooveFileState state;
    state.text = "(c) seed";
    bool ok = true;
    for (const bool own : {false, true}) {
        GrooveExportOptions options;
        options.ownFormat = own;
        options.name = "eighths";
        const std::vector<uint8_t> bytes = writeGrooveFile(list, state, options);
        const uint8_t entry = own ? 1 : 0;
        const std::string path = folder + (own ? "/eighths_own" : "/eighths_smf");
        ok = ok && fuzzing::writeSeedFile(path, bytes.data(), bytes.size(), &entry);
    }
    if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return ok ? 0 : 1;
}
