// Bounded text copies into buffers the host or the interface sizes: never
// more than the buffer holds, always zero-terminated.
#pragma once

#include <cstddef>

namespace vst2 {

// Copies at most capacity - 1 characters of source into target and ends it
// with a zero. A null source gives an empty text; a null target or a
// capacity of 0 writes nothing. Answers false when target could not be written.
bool copyText(char* target, size_t capacity, const char* source);

}  // namespace vst2
