// Groove names come from the file names in the MIDI library: any base name
// gives a name that begins it, and a tempo of 100 or one read from a mark of
// at most four characters.
#include <cstdint>
#include <cstdlib>

#include "librarian/scan/groove_name.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const TextString base(reinterpret_cast<const char*>(data), size);
    const Tool::Search::GrooveNameAndTempo named = Tool::Search::grooveNameAndTempo(base);
    if (base.compare(0, named.name.size(), named.name) != 0) std::abort();
    if (named.name.size() == base.size() && named.tempo != Tool::Search::kGrooveDefaultTempo)
        std::abort();
    if (named.tempo < -999 || named.tempo > 9999) std::abort();
    return 0;
}
