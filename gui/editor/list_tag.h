// The tag the editor's list views carry: the librarian's lists, the
// performance list, the sample browsers and the sample browser's setup list
// all report to the editor under it.
#pragma once

#include <cstdint>

#include "instrument/params/parameter_ids.h"

inline constexpr int32_t kEditorListTag = param_id::kEditorListTag;
