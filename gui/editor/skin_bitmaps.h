// SkinBitmaps: the page images and control strips the editor borrows from the
// shared bitmap table by skin id (2..131, the ids the skin leaves out
// excepted). The table owns them; the editor never frees one. An image the
// skin should have but does not is traced once, by id, and the frame or
// control that wanted it goes on without.
#pragma once

#include <array>
#include <cstdint>

namespace vintrel::gui {

class CBitmap;

class SkinBitmaps {
public:
    static constexpr int32_t kFirst = 2;
    static constexpr int32_t kLast = 131;
    // The ids in 2..131 the skin has no image for.
    static constexpr std::array<int32_t, 11> kAbsent{49,  89,  103, 115, 117, 119,
                                                     120, 122, 123, 125, 126};
    static constexpr int32_t kCount = kLast - kFirst + 1 - int32_t(kAbsent.size());

    static bool expected(int32_t id);
    // Fetches every expected id from the shared table.
    void fetch();
    // The bitmap of `id`, null when absent; a missing expected one is traced
    // the first time it is asked for.
    CBitmap* get(int32_t id);
    int32_t present() const;

private:
    std::array<CBitmap*, kLast + 1> bitmaps_{};
    std::array<bool, kLast + 1> traced_{};
};

}  // namespace vintrel::gui
