// For test programs that make editors: a going editor lets go of the shared
// skin bitmaps without the quarter second's wait a host gets, which over the
// hundreds of editors a test program makes would add minutes. A program
// takes this by one source file of its own that includes it; the wait's own
// test puts in a sleep that records.
#pragma once

#include <cstdint>

#include "gui/widgets/base/shared_bitmap_table.h"

namespace test_support {

inline const bool kInstantEditorRelease = [] {
    vintrel::gui::SharedBitmapTable::setReleaseSleep([](uint32_t) {});
    return true;
}();

}  // namespace test_support
