// The framework editor's file buttons: the dialog each makes for itself,
// seen through the OS layer's chooser double, and the chosen path reaching
// the instrument as the binding's text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "gui/widgets/editor/editor_bench.h"
#include "platform/gui/c_frame.h"
#include "platform/os/presenter.h"
#include "platform/os/scoped_test_env.h"

namespace widgets_test {
namespace {

// Answers every chooser with `choice` ("" cancels) and keeps the requests.
class RecordingPresenter : public vintrel::os::Presenter_i {
public:
    RecordingPresenter() { vintrel::os::setPresenter(this); }
    ~RecordingPresenter() override { vintrel::os::setPresenter(nullptr); }
    void showError(const std::string&, const std::string&) override {}
    bool askYesNo(const std::string&, const std::string&) override { return false; }
    std::string choosePath(const vintrel::os::ChooserRequest& request) override {
        requests.push_back(request);
        return choice;
    }
    std::vector<vintrel::os::ChooserRequest> requests;
    std::string choice;
};

constexpr int32_t kKitBinding = 5411;

TEST_F(EditorTest, AFileButtonAsksWithItsOwnCopiesAndHandsTheChoiceOnAsText) {
    vintrel::testing::SettingsSandbox sandbox;
    RecordingPresenter presenter;
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    {
        // The caller's texts and list go away after the call: 18 patterns, 16 kept.
        std::string title = "Set Startup Kit";
        std::vector<std::string> names;
        for (int i = 0; i < 18; ++i) names.push_back("*.K" + std::to_string(i));
        std::vector<const char*> patterns;
        for (const std::string& n : names) patterns.push_back(n.c_str());
        patterns.push_back(nullptr);
        editor.addFileDialogButton(editor.frontFrame(), kKitBinding, title.c_str(), "KQ V format",
                                   patterns.data(), "KQVDefKit", 0, 445, 281, 12, 12);
        title.assign(title.size(), '#');
        for (std::string& n : names) n.assign(n.size(), '#');
    }
    struct Case {
        std::string choice;
        std::string text;  // what the instrument then holds for the binding
    };
    for (const Case& c : {Case{"", ""}, Case{"/kits/Rock.KQ_V_Kit", "/kits/Rock.KQ_V_Kit"}}) {
        presenter.choice = c.choice;
        editor.getFrame()->mouseDown({450, 286}, kLButton);
        EXPECT_EQ(synth.strings[kKitBinding], c.text);
    }
    ASSERT_EQ(presenter.requests.size(), 2u);
    const vintrel::os::ChooserRequest& asked = presenter.requests.back();
    EXPECT_EQ(asked.kind, vintrel::os::ChooserKind::OpenFile);
    EXPECT_EQ(asked.title, "Set Startup Kit");
    EXPECT_EQ(asked.filterName, "KQ V format");
    ASSERT_EQ(asked.patterns.size(), 16u);
    EXPECT_EQ(asked.patterns.front(), "*.K0");
    EXPECT_EQ(asked.patterns.back(), "*.K15");
    // The folder of the choice is remembered under the button's value name.
    char folder[FileDialog_c::kTextSize] = {};
    EXPECT_TRUE(OsLib_c().readRegistryString("KQVDefKit", folder, sizeof folder));
    EXPECT_STREQ(folder, "/kits");
}

}  // namespace
}  // namespace widgets_test
