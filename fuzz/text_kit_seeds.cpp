// Writes the seed files of the text kit fuzz target: a list of two pads, one
// of them with two layers and an exclusive group, its samples in the folder
// "samples" beside it, and a list with a folder path and a rejected line.
//   text_kit_seeds fuzz/corpus/text_kit_fuzz
#include <string>

#include "fuzz/seed_file.h"

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    const std::string list =
        "Kit list\nversion\nsamples,\n\n"
        "1,0,0,36,Kick,s.wav,0,0,0,0,1,1,0,0,\n"
        "2,12,0,36,Kick Hard,s.wav,100,127,0,0,2.5,0.5,0,0,\n"
        "3,0,0,42,Hat,s.wav,0,127,0,0,1,3,1,1,\r\n";
    const std::string paths =
        "Kit list\nversion\n/no/such/folder,x\n\n"
        "1,0,0,-38,Minus,s.wav,0,127,0,0,1,1,0,0,\n"
        "1,0,0,38,Snare,sub\\s.wav,0,127,0,0,0,0,2,1,\n";
    const bool written = fuzzing::writeSeedFile(folder + "/list.txt", list.data(), list.size()) &&
                         fuzzing::writeSeedFile(folder + "/paths.txt", paths.data(), paths.size());
    return written ? 0 : 1;
}
