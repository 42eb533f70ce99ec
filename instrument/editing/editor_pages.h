// The editor's pages, as "Edit Page" numbers them: the pad banks, then the
// loop slots, then the settings page. The ids the reactions refresh are in
// parameter_ids.h.
#pragma once

namespace editor_pages {

// "Edit Page": 0..2 the pad banks of 16 pads, 3..8 loops 0..5, 9 the
// settings page; a page added later takes the next number. kPages is the
// count of page buttons and bounds the parameter.
constexpr int kPadBanks = 3;
constexpr int kPadsPerBank = 16;
constexpr int kLoopPages = 6;
constexpr int kSettingsPage = kPadBanks + kLoopPages;
constexpr int kPages = 10;
static_assert(kPages > kSettingsPage, "the settings page is one of the pages");

// The pad and loop pages each remember the sound last edited on them, in an
// instrument setting of their own; no other page does.
constexpr int kSoundPages = kPadBanks + kLoopPages;
constexpr bool remembersSound(int page) {
    return page >= 0 && page < kSoundPages;
}
constexpr bool isLoopPage(int page) {
    return page >= kPadBanks && page < kPadBanks + kLoopPages;
}

}  // namespace editor_pages
