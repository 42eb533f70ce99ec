// Fuzzes what instruments do with MIDI from the host and from grooves: any
// (offset, three bytes) events, queued into a small engine's instruments and
// rendered in blocks of any size (the input layout is MidiRecordStream's).
// Nothing may read outside a table, the engine must not crash, and every
// part's voice count must agree with the voice table after every block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "tests/framework/engine/instruments/midi_record_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!engine_test::MidiRecordStream::replay(data, size)) std::abort();
    return 0;
}
