// Loading plug-in libraries on the host side.
#include "platform/vst2/plugin_library.h"

#include <gtest/gtest.h>

namespace {

TEST(PluginLibraryTest, MissingFileReportsWhy) {
    vst2::PluginLibrary library;
    EXPECT_FALSE(library.load("/nonexistent/folder/Missing.so"));
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.entry(), nullptr);
    EXPECT_FALSE(library.errorText().empty());
}

TEST(PluginLibraryTest, LibraryWithoutEntryPointIsRefused) {
    vst2::PluginLibrary library;
    // The C library is a shared library without a VST entry point.
    EXPECT_FALSE(library.load("libm.so.6"));
    EXPECT_NE(library.errorText().find("entry point"), std::string::npos);
    EXPECT_FALSE(library.isLoaded());
}

}  // namespace
