// One step of the editor command fuzz target's input: 8 bytes {op, a, b, c,
// x (little-endian)}. op % kOps picks what the editor sends; the other bytes
// give its codes, targets, rows, tags and which of the run's files it names.
// The seed program writes its streams through the same record.
#pragma once

#include <cstdint>

#include "fuzz/eight_byte_step.h"

namespace fuzzing {

struct EditorCommandStep : EightByteStep<EditorCommandStep> {
    enum Op : uint8_t {
        // handleCommand's way in: handleOpcode (code a, target int8 b, value
        // int8 c; payload x % 4: none or one of three browser names).
        kCommand,
        // 'Z' (a odd) or '=' with a note (c odd) or none; tag x.
        kOpcode,
        // A parameter message: id 5000 + x % 1000 (x's top bit: x as it is),
        // payload b % 3: none, a group delta c, a slice change (c, a).
        kParameterMessage,
        // Files dropped: view x % 3, tag 5000 + (x >> 2) % 600, a % 40 files
        // from the file table starting at c.
        kDrop,
        // A librarian row of kind b % 4: list int8 c, action int8 a, item file x.
        kLibrarian,
        // A performance-set move from row int16 x to row int16 (x >> 16).
        kMoveSetEntry,
        // A sample preview of file x (the empty one asks to stop).
        kPreview,
        // The pool's messages: b % 3 picks sample information, a located
        // folder or a REX slice list, for set int16 x.
        kPoolMessage,
        // The instrument's idle records: 'M' (a odd) program x, else 'X'.
        kEvent,
        // A state the commands read: a % 6 picks "Browser State", "Vel Zone",
        // the open browser button, the current sound, "SD Sample" or "Edit
        // Page"; the value is int16 x.
        kState,
        // The browsers' selections: pad (a odd) or loop list, b % 40 files
        // from the file table starting at c.
        kSelection,
        kOps,
    };
};

}  // namespace fuzzing
