// itemRun: the item text of a list parameter, its names filled up with blanks
// to one width and joined, made at compile time from the names themselves so
// that no run of blanks has to be counted by hand. A name wider than the
// width does not compile.
#pragma once

#include <cstddef>

template <size_t Width, size_t Count>
struct ItemRun {
    char text[Width * Count + 1] = {};

    constexpr const char* c_str() const { return text; }
    static constexpr size_t width() { return Width; }
    static constexpr size_t count() { return Count; }
};

template <size_t Width, size_t Count>
constexpr ItemRun<Width, Count> itemRun(const char* const (&names)[Count]) {
    ItemRun<Width, Count> run;
    for (size_t i = 0; i < Count; ++i) {
        size_t n = 0;
        for (; names[i][n] != '\0'; ++n) {
            if (n >= Width) throw "an item name is wider than its list";
            run.text[i * Width + n] = names[i][n];
        }
        for (; n < Width; ++n) run.text[i * Width + n] = ' ';
    }
    run.text[Width * Count] = '\0';
    return run;
}
