// The free-name rule for sample files put into a folder where a file of the
// same name may already lie: the name's trailing number is counted on
// (take07.wav, take8.wav, take9.wav, ...), or "_0", "_1", ... is added to a
// name without one (kick.wav, kick_0.wav, kick_1.wav, ...). A caller checks
// each candidate in turn and says whether it is free, holds the very file
// wanted, or holds another file.
#pragma once

#include <functional>

#include "framework/base/files/path.h"

enum class NameCheck { Free, Same, Other };

struct FreeName {
    Tool::Disk::Path_c path;  // empty when no candidate was free or the same
    NameCheck check = NameCheck::Other;
};

// The n-th candidate after `clash` (n = 1, 2, ...).
Tool::Disk::Path_c freeNameCandidate(const Tool::Disk::Path_c& clash, int n);

// The first candidate after `clash` that `check` answers Free or Same for;
// none after kMaxFreeNameTries candidates.
inline constexpr int kMaxFreeNameTries = 100000;
FreeName findFreeName(const Tool::Disk::Path_c& clash,
                      const std::function<NameCheck(const Tool::Disk::Path_c&)>& check);
