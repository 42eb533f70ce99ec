// Every control drawn from the real skin at 0, 0.5 and 1, kept as one PNG
// beside the tests for a reader to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "gui/widgets/base/shared_bitmap_table.h"
#include "gui/widgets/every_control.h"
#include "platform/gui/png_codec.h"

namespace widgets_test {
namespace {

std::string galleryPath() {
    const char* dir = std::getenv("VINTREL_BUILD_DIR");
    // Under CTest the build folder keeps it; a run by hand leaves it in the temporary folder.
    return (dir ? std::string(dir) : std::filesystem::temp_directory_path().string()) +
           "/widgets_gallery.png";
}

// The pixels of a rectangle of the frame's back buffer.
std::vector<uint32_t> pixelsOf(const Bench& bench, const CRect& rect) {
    std::vector<uint32_t> pixels;
    for (int32_t y = rect.top; y < rect.bottom; ++y)
        for (int32_t x = rect.left; x < rect.right; ++x) pixels.push_back(bench.pixel(x, y));
    return pixels;
}

TEST(GalleryTest, EveryControlAtThreeValuesGoesIntoOnePng) {
    Bench bench(760, 660);
    FakeSynth synth(&bench.input);
    defineEveryControlParameters(synth);
    SharedBitmapTable& table = SharedBitmapTable::instance();
    ASSERT_TRUE(table.addEditor());
    const float values[] = {0.0f, 0.5f, 1.0f};
    constexpr int32_t kBand = 220;
    std::vector<std::vector<PlacedControl>> bands;
    for (int32_t band = 0; band < 3; ++band) {
        bands.push_back(placeEveryControl(bench, synth, {8, 8 + band * kBand},
                                          [&](int32_t id) { return table.getBitmap(id); }));
        for (PlacedControl& placed : bands.back()) placed.show(values[band]);
    }
    bench.draw();
    ASSERT_TRUE(writePngFile(bench.frame->backBuffer(), galleryPath()));
    // The value shows: each control but the fixed ones looks different at 1
    // from how it looked at 0 in the same place.
    std::vector<std::vector<uint32_t>> atZero;
    for (const PlacedControl& placed : bands[0])
        atZero.push_back(pixelsOf(bench, placed.control->getViewSize()));
    for (PlacedControl& placed : bands[0]) placed.show(1);
    bench.draw();
    for (size_t i = 0; i < bands[0].size(); ++i) {
        const std::string name = bands[0][i].name;
        if (name == "label" || name == "touch area" || name == "drag source") continue;
        EXPECT_NE(atZero[i], pixelsOf(bench, bands[0][i].control->getViewSize())) << name;
    }
    table.removeEditor();
}

}  // namespace
}  // namespace widgets_test
