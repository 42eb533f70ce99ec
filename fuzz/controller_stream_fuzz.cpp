// Fuzzes the engine's controller path: timed controller sequences (absolute
// controllers, NRPN selections and data entries, data increments and
// decrements at any speed), learn touches and controller sends over
// arbitrary assignments (the layout is fuzz/controller_stream.h's). Nothing
// may read outside a table, parameters stay within their ranges, and the
// range mappings stay within theirs.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/controller_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    if (!fuzzing::replayControllerStream(data, size)) std::abort();
    return 0;
}
