// The parameter-table ids the current sound's reactions refresh in the
// editor, and the editor pages they switch between.
#pragma once

namespace editor_ids {

// The current sound's row (its voice display and its name).
constexpr int kCurrentSound = 4489;
// The first pad's voice display; the pads' controls count on from it.
constexpr int kFirstPadControl = 4875;
// The first slice control's offset: tag t addresses sound t - this.
constexpr int kSliceControlBase = 5041;
constexpr int kZoom = 5243;
constexpr int kScrollBarSize = 5260;
constexpr int kScrollPosition = 5281;
constexpr int kPadDisplayState = 5567;

// "Edit Page": 0..2 the pad banks of 16 pads, 3..8 loops 0..5.
constexpr int kPadBanks = 3;
constexpr int kPadsPerBank = 16;
constexpr int kPages = 9;
constexpr bool isPage(int page) { return page >= 0 && page < kPages; }
constexpr bool isLoopPage(int page) { return page >= kPadBanks && page < kPages; }

}  // namespace editor_ids
