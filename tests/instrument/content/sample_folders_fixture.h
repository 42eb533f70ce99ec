// The user's sample folders under a content root of the test's own, with the
// process-wide folder lists emptied before and after, so that every test
// starts as the first instance of a freshly loaded plug-in.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "framework/base/system/os_lib.h"
#include "framework/base/threads/process_globals.h"
#include "instrument/vintrel.h"
#include "platform/os/scoped_test_env.h"
#include "tests/platform/os/scripted_presenter.h"

namespace sample_folders_test {

// "Default Preset Path" set as the settings page sets it: its folder three
// levels up becomes the content root.
inline void setPresetPath(Vintrel_c& instance, const std::string& path) {
    instance.systemSettings().setText(0, SysGlo_c::kDefaultPresetPath, path.c_str());
    instance.parameterChanged(0, &instance.systemSettings(), SysGlo_c::kDefaultPresetPath);
}

class SampleFoldersTest : public ::testing::Test {
protected:
    SampleFoldersTest() {
        clearSharedLists();
        OsLib_c::writeRegistryString("KQVData", root.c_str());
    }
    ~SampleFoldersTest() override { clearSharedLists(); }
    static void clearSharedLists() {
        processGlobals().sharedUserSampleFolders.clear();
        processGlobals().sharedUserSampleFoldersKnown = false;
        processGlobals().sharedUserSampleFoldersFile = {};
        processGlobals().sharedSearchFolders.clear();
    }
    std::string cellar() const { return root + "/KQ V Beat Cellars"; }
    std::string listFile() const { return cellar() + "/Samples.cfg"; }

    vintrel::testing::SettingsSandbox sandbox;
    vintrel::testing::TempFolder content;
    vintrel::testing::ScriptedPresenter presenter;
    const std::string root = content / "KQV";
};

}  // namespace sample_folders_test
