// Writes the seeds of the cache-line fuzz target with the items' and criteria's
// own writers: one file per kind, its item line and its criteria line, so that
// the fuzzer starts from lines every reader accepts.
//   cache_line_seeds fuzz/corpus/cache_line_fuzz
#include <cstdio>
#include <string>

#include "fuzz/seed_file.h"
#include "librarian/criteria/librarian_kit_criteria.h"
#include "librarian/criteria/librarian_loop_criteria.h"
#include "librarian/criteria/librarian_midi_criteria.h"
#include "librarian/criteria/librarian_pad_criteria.h"

namespace {

using namespace Tool::Search;

// Puts the template item's line and the criteria's line into one file, each ending in a newline.
// The line fuzz target splits its input at newlines, so both lines are read by every item kind and
// every criteria kind, and the final newline adds an empty last line.
template <typename Criteria>
bool writeSeed(const Criteria& criteria, const std::string& path) {
    const std::string text =
        criteria.templateItem.toCacheLine() + "\n" + criteria.toCacheLine() + "\n";
    return fuzzing::writeSeedFile(path, text.data(), text.size());
}

// Fills the template through the reference from getTemplate(), so the criteria line written from
// it carries these values, and sets the length comparison to LessOrEqual.
LibrarianPadCriteria_c pad() {
    LibrarianPadCriteria_c c;
    LibrarianPadItem_c& item = c.getTemplate();
    item.path = "Kick 01.KQ_V_Pad";
    item.name = "Kick 01";
    item.soundLength = 0.25f;
    item.sampleRate = 44100;
    item.bitDepth = 24;
    item.rating = 3;
    item.type = 1;
    item.generator = 0;
    item.channels = 0;
    item.description = "punchy";
    item.user1 = "808";
    c.soundLengthOperator = LessOrEqual;
    return c;
}

// Sets a tempo comparison and matchAll to false, so the criteria line carries the loop template,
// its tempo operator and the any-match setting.
LibrarianLoopCriteria_c loop() {
    LibrarianLoopCriteria_c c;
    LibrarianLoopItem_c& item = c.getTemplate();
    item.path = "Funk 96.KQ_V_Loop";
    item.name = "Funk 96";
    item.bars = 2;
    item.rating = 7;
    item.sampleRate = 48000;
    item.bitDepth = 16;
    item.tempo = 96.5f;
    item.slices = 16;
    item.channels = 1;
    item.user4 = "dry";
    c.tempoOperator = Equal;
    c.matchAll = false;
    return c;
}

// Uses the same text for path stem, name and style, with a BeginsWith name comparison.
LibrarianKitCriteria_c kit() {
    LibrarianKitCriteria_c c;
    LibrarianKitItem_c& item = c.getTemplate();
    item.path = "Rock.KQ_V_Kit";
    item.name = "Rock";
    item.type = 0;
    item.multisampled = 1;
    item.rating = 10;
    item.style = "Rock";
    c.nameOperator = BeginsWith;
    return c;
}

LibrarianMidiCriteria_c midi() {
    LibrarianMidiCriteria_c c;
    LibrarianMidiItem_c& item = c.getTemplate();
    // A path with a folder part, unlike the bare names of the other kinds.
    item.path = "Funk/groove 120.mid";
    item.name = "groove 120";
    item.category = 3;
    item.tempo = 120;
    c.nameOperator = Equals;
    return c;
}

}  // namespace

// Returns 2 when the folder argument is refused and 1 when a seed cannot be written; the && chain
// stops at the first failed write, so later seeds are not attempted.
int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    const bool ok = writeSeed(pad(), folder + "/pad") && writeSeed(loop(), folder + "/loop") &&
                    writeSeed(kit(), folder + "/kit") && writeSeed(midi(), folder + "/midi");
    if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return ok ? 0 : 1;
}
