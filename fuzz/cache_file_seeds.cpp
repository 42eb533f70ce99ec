// Writes the seeds of the cache-file fuzz target with the items' own writers:
// one cache per kind, CR LF lines as the scan writes them, one line that does
// not parse and a last line without its end, so that the fuzzer starts from
// caches the reader takes.
//   cache_file_seeds fuzz/corpus/cache_file_fuzz
#include <cstdio>
#include <string>

#include "framework/base/search/cache_file_text.h"
#include "fuzz/seed_file.h"
#include "librarian/items/librarian_kit_item.h"
#include "librarian/items/librarian_loop_item.h"
#include "librarian/items/librarian_pad_item.h"

namespace {

using namespace Tool::Search;

bool writeSeed(const Item_i& first, const Item_i& second, const std::string& path) {
    std::string text;
    appendCacheFileLine(text, first);
    text += "not a cache line\n";
    text += second.toCacheLine();
    return fuzzing::writeSeedFile(path, text.data(), text.size());
}

bool pads(const std::string& path) {
    LibrarianPadItem_c a, b;
    a.path = "Kick 01.KQ_V_Pad";
    a.name = "Kick 01";
    a.soundLength = 0.25f;
    a.sampleRate = 44100;
    a.bitDepth = 24;
    a.rating = 3;
    a.type = 1;
    a.description = "punchy";
    b.path = "new.KQ_V_Pad";
    b.name = "new";
    return writeSeed(a, b, path);
}

bool loops(const std::string& path) {
    LibrarianLoopItem_c a, b;
    a.path = "Funk 96.KQ_V_Loop";
    a.name = "Funk 96";
    a.bars = 2;
    a.tempo = 96.5f;
    a.slices = 16;
    b.path = "gone.KQ_V_Loop";
    b.name = "gone";
    return writeSeed(a, b, path);
}

bool kits(const std::string& path) {
    LibrarianKitItem_c a, b;
    a.path = "Rock.KQ_V_Kit";
    a.name = "Rock";
    a.style = "Rock";
    a.rating = 10;
    b = a;
    b.name = "Rock again";
    return writeSeed(a, b, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    const std::string folder = argv[1];
    const bool ok = pads(folder + "/pads") && loops(folder + "/loops") && kits(folder + "/kits");
    if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return ok ? 0 : 1;
}
