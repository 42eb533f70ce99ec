// The tag the editor's list views carry: the librarian's lists, the
// performance list, the sample browsers and the sample browser's setup list
// all report to the editor under it.
#pragma once

#include <cstdint>

inline constexpr int32_t kEditorListTag = 5564;
