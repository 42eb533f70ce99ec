// Bounded, zero-terminated text copies for host buffers.
#include "platform/vst2/host_text.h"

namespace vst2 {

// Rejects the target before any write, so a null target or capacity 0 is left untouched.
bool copyText(char* target, size_t capacity, const char* source) {
    if (target == nullptr || capacity == 0) {
        return false;
    }
    size_t length = 0;
    if (source != nullptr) {
        // length + 1 < capacity keeps one place for the zero: capacity 4 and source "hello" copy
        // "hel".
        while (length + 1 < capacity && source[length] != '\0') {
            target[length] = source[length];
            ++length;
        }
    }
    // Reached for a null source too, giving an empty text.
    target[length] = '\0';
    return true;
}

}  // namespace vst2
