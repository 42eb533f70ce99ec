// The error boxes' joined texts.
#include "instrument/files/box_text.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace box_text {

std::unique_ptr<char[]> joined(const char* lead, const char* rest, size_t bytes) {
    // The nothrow new yields null instead of throwing, so a failed allocation reaches the caller
    // as null.
    std::unique_ptr<char[]> text(new (std::nothrow) char[bytes]);
    if (text != nullptr) std::snprintf(text.get(), bytes, "%s%s", lead, rest);
    return text;
}

std::unique_ptr<char[]> joined(const char* lead, const char* rest) {
    // The extra byte holds the terminating null, so snprintf never cuts the text.
    return joined(lead, rest, std::strlen(lead) + std::strlen(rest) + 1);
}

}  // namespace box_text
