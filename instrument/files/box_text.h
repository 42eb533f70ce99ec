// The texts of the error boxes the file code posts to the idle path: a lead
// and a name joined on the heap, where the posted box owns them.
#pragma once

#include <cstddef>
#include <memory>

namespace box_text {

// `lead` then `rest`, cut short to `bytes` with its end; null when out of
// memory.
std::unique_ptr<char[]> joined(const char* lead, const char* rest, size_t bytes);
// `lead` then `rest`, whole.
std::unique_ptr<char[]> joined(const char* lead, const char* rest);

}  // namespace box_text
