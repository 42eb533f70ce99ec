// Test support: the window as a PNG file shows it after a full redraw. The
// file is written under the test's temporary folder, where a person can look
// at it, and read back, so that a test checks what the file holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gui/c_frame.h"
#include "platform/gui/png_codec.h"

namespace gui_test {

inline vintrel::gui::PixelBuffer windowAsPng(vintrel::gui::CFrame& frame, const std::string& name) {
    frame.redrawAll();
    const std::string path = ::testing::TempDir() + name + ".png";
    EXPECT_TRUE(vintrel::gui::writePngFile(frame.backBuffer(), path)) << path;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    return vintrel::gui::decodePng(bytes.data(), bytes.size());
}

}  // namespace gui_test
