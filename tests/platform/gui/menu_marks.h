// Test support: which entries of a menu level its pop-up marks, read from the
// level as the pop-up draws it, so a test sees what a musician sees.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gui/c_option_menu.h"
#include "platform/gui/menu_popup_painter.h"

namespace gui_test {

inline std::vector<int32_t> markedEntries(vintrel::gui::COptionMenu& menu) {
    using namespace vintrel::gui;
    const PixelBuffer pixels = paintMenuLevel(menu, -1);
    std::vector<int32_t> marked;
    for (int32_t entry = 0; entry < menu.getNbEntries(); ++entry) {
        const int32_t top = 1 + entry * kMenuRowHeight;
        const uint32_t back = pixels.at(2, top + 1);
        bool inked = false;
        for (int32_t y = top + 2; y < top + kMenuRowHeight - 2 && !inked; ++y)
            for (int32_t x = 2; x < kMenuMarkWidth - 2 && !inked; ++x)
                inked = pixels.at(x, y) != back;
        if (inked) marked.push_back(entry);
    }
    return marked;
}

}  // namespace gui_test
