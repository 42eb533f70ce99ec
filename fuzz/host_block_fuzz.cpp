// Fuzzes the engine as a host drives it: event lists, time info, pin
// answers, block sizes from nothing to several engine blocks, null output
// channels and parameter calls (the layout is HostBlockStream's), into an
// opened engine. Nothing may read or write outside its bounds, and the voice
// counts and output counts must stay consistent after every record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/host_block_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzzing::HostBlockStream::replay(data, size)) std::abort();
    return 0;
}
