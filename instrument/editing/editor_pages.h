// The editor's pages, as "Edit Page" numbers them: the pad banks, then the
// loop slots. The ids the reactions refresh are in parameter_ids.h.
#pragma once

namespace editor_pages {

// "Edit Page": 0..2 the pad banks of 16 pads, 3..8 loops 0..5.
constexpr int kPadBanks = 3;
constexpr int kPadsPerBank = 16;
constexpr int kPages = 9;
constexpr bool isPage(int page) {
    return page >= 0 && page < kPages;
}
constexpr bool isLoopPage(int page) {
    return page >= kPadBanks && page < kPages;
}

}  // namespace editor_pages
