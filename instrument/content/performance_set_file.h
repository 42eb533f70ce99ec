// The performance-set file: the 128 kit slots of a performance set as text,
// one slot's path a line in slot order, an empty line for an empty slot.
// Nothing else: no header, no count. A file of fewer lines is no set.
#pragma once

#include <array>
#include <string>

#include "framework/base/files/path.h"

namespace performance_set {

constexpr int kSlots = 128;
// A set file is a path a line; anything larger is no set.
constexpr size_t kMaxFileBytes = 1 << 20;

using Slots = std::array<Tool::Disk::Path_c, kSlots>;

// The file's text: each slot's path text and a line feed.
std::string compose(const Slots& slots);

// The slots of a set file's text: each line up to its line feed (a carriage
// return before it dropped; a last line without one counts), cleaned as a
// path, so '|' and the other characters a path drops are gone. Lines past
// the 128th are not read. False, `slots` left as it was, for fewer lines.
bool parse(const std::string& text, Slots& slots);

}  // namespace performance_set
