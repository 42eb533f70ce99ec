// Writes the seed files of the PNG bitmap fuzz target: one small picture in
// several PNG layouts (RGBA, palette, grey, 16-bit, interlaced).
//   png_bitmap_seeds fuzz/corpus/png_bitmap_fuzz
#include <png.h>

#include <cstdio>
#include <string>

#include "fuzz/seed_file.h"
#include "tests/platform/gui/png_fixtures.h"

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    using vintrel::gui::testing::PngLayout;
    const PngLayout layouts[] = {
        {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, false},
        {"palette", PNG_COLOR_TYPE_PALETTE, 4, false},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, false},
        {"interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    };
    bool ok = true;
    for (const PngLayout& layout : layouts) {
        const auto bytes = vintrel::gui::testing::writePicture(layout);
        const std::string path = std::string(argv[1]) + "/" + layout.name + ".png";
        ok = !bytes.empty() && fuzzing::writeSeedFile(path, bytes.data(), bytes.size()) && ok;
    }
    if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return ok ? 0 : 1;
}
