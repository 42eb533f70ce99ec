// A headless frame holding a sample folder list and a sample file list over
// a folder tree the test makes, with a host that records what the file list
// sends to the instrument.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/editor/samples/sample_browser.h"
#include "gui/editor/samples/sample_browser_host.h"
#include "gui/editor/samples/sample_dir_browser.h"
#include "gui/skin/skin.h"
#include "gui/widgets/lists/browser_scroll_bar.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_text_label.h"
#include "platform/gui/scripted_input.h"

namespace editor_test {

using namespace vintrel::gui;

// Records, in call order, what the file list sends to the instrument: each previewed file and each
// assignment as slot and list name. Tests compare the two vectors against whole expected
// sequences.
struct RecordingSampleHost final : GUI::SampleBrowserHost_i {
    struct Assign {
        int32_t slot;
        std::string list;
        // Defaulted equality lets EXPECT_EQ compare whole vectors of assignments field by field.
        bool operator==(const Assign&) const = default;
    };
    // Only the item's file is kept. The click tests read an empty entry as a stopped preview.
    void preview(GUI::SamplePreviewItem_c& item) override { previews.push_back(item.file); }
    void assignSelection(int32_t slot, const char* list) override {
        // The list name is copied into a std::string, so the record does not depend on the pointer
        // the list passed.
        assigns.push_back({slot, list});
    }
    std::vector<std::string> previews;
    std::vector<Assign> assigns;
};

class SampleBrowserFixture : public ::testing::Test {
protected:
    using Path = std::filesystem::path;

    // The folder name joins the process id and the test name, so concurrent runs and separate
    // tests never share a tree. A parameterized test's name holds a '/', which the path join turns
    // into a nested folder. create_directories makes every level of it. remove_all first clears
    // whatever an earlier run left under the same name.
    SampleBrowserFixture() {
        root = std::filesystem::temp_directory_path() /
               ("sample_browser_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        // The frame reads pointer times and buttons from the scripted input, so each click() must
        // script its press before calling mouseDown.
        frame->setInputSource(&input);
        vintrel::skin::installSkin();
    }
    // Input is detached before the frame is released. The folder tree is removed last.
    ~SampleBrowserFixture() override {
        frame->setInputSource(nullptr);
        frame->forget();
        // Each bitmap made through bitmap() is released here exactly once.
        for (CBitmap* bitmap : bitmaps) bitmap->forget();
        std::filesystem::remove_all(root);
    }

    // Makes every missing parent first, so a path such as "a/b/deep.wav" works in one call. The
    // file holds one byte, so it is never empty.
    void touch(const std::string& relative) {
        const Path file = root / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
    void folder(const std::string& relative) {
        std::filesystem::create_directories(root / relative);
    }
    // Gives the absolute form the lists report, for comparisons with currentFolder, rootFolder and
    // preview paths.
    std::string at(const std::string& relative) const { return (root / relative).string(); }

    // The file list of the pad page (or the loop page) and its folder list.
    GUI::SampleBrowser_c* makeFileList(bool pads = true) {
        // The name string is what the host receives as the list in assignSelection:
        // "PadSampleBrowser" or "LoopSampleBrowser".
        files = new GUI::SampleBrowser_c(0, 0, 287, 481, frame, nullptr, nullptr, 5564,
                                         pads ? "PadSampleBrowser" : "LoopSampleBrowser", &host);
        if (!pads) files->resetSelection();
        files->setBitmaps(bitmap(70), bitmap(71), bitmap(72), bitmap(75));
        // The listing tests show this match ignores case: "b.WAV" is listed under "wav".
        files->extensions = {"wav", "aif"};
        // The counts are 48 for pads and 6 for loops, as in the editor. The slots tests rely on 48
        // and above lying past the end.
        files->setSlotCount(pads ? 48 : 6);
        // Every slot starts at the root, so a slot never visited reports root.string() as its
        // current folder.
        files->setAllSlotsFolder(root.string());
        frame->addView(files);
        dirs = new GUI::SampleDirBrowser_c(300, 0, 106, 481, frame, nullptr, nullptr, 5564);
        dirs->setSlotCount(pads ? 48 : 6);
        // This link lets a click on a folder row set the file list's root, as ChoosingAFolder and
        // the pages tests check.
        dirs->fileList = files;
        dirs->setRowBitmaps(bitmap(70), bitmap(71));
        frame->addView(dirs);
        return files;
    }
    // Each bitmap is kept so the destructor can release it.
    CBitmap* bitmap(int32_t id) {
        bitmaps.push_back(new CBitmap(id));
        return bitmaps.back();
    }

    // A point on the name of row `row` of a list, or on its play icon.
    CPoint onName(GUI::BrowserContainer_i* list, int32_t row) const {
        // Column 60 lands on a row's name and column 6 on its play icon. Both go through rowTop,
        // so they follow scrolling.
        return {int32_t(list->getViewSize().left) + 60, rowTop(list, row) + 6};
    }
    CPoint onIcon(GUI::BrowserContainer_i* list, int32_t row) const {
        return {int32_t(list->getViewSize().left) + 6, rowTop(list, row) + 5};
    }
    // The scroll offset is zero or negative. For example, after one stepDown the offset is
    // -kRowHeight, so row 1's top moves up to the list's top edge.
    int32_t rowTop(GUI::BrowserContainer_i* list, int32_t row) const {
        return int32_t(list->getViewSize().top) + row * GUI::BrowserContainer_i::kRowHeight +
               list->getScrollOffset();
    }
    // A press released at once, `gapMs` after the last one.
    void click(CPoint where, int32_t buttons = kLButton, uint32_t gapMs = 1000) {
        const uint32_t now = input.nowMs() + gapMs;
        input.setNow(now);
        input.at(now, where, buttons);
        input.at(now + 1, where, 0);
        frame->mouseDown(where, buttons);
    }
    // The second press comes 100 ms after the first, inside the double-click window.
    void doubleClick(CPoint first, CPoint second) {
        click(first);
        click(second, kLButton, 100);
    }
    // Rows run through folders first, then files, so the count is the sum of both listings.
    std::vector<std::string> rowNames(GUI::SampleBrowser_c* list) const {
        std::vector<std::string> names;
        for (int32_t r = 0; r < int32_t(list->folders().size() + list->files().size()); ++r)
            names.push_back(list->entryAt(r));
        return names;
    }

    Path root;
    ScriptedInput input;
    // At 500 by 700, the frame holds the file list (x 0 to 287) and the folder list (x 300 to 406)
    // side by side.
    CFrame* frame = new CFrame(CRect(0, 0, 500, 700), nullptr, nullptr);
    RecordingSampleHost host;
    GUI::SampleBrowser_c* files = nullptr;
    GUI::SampleDirBrowser_c* dirs = nullptr;
    std::vector<CBitmap*> bitmaps;
};

}  // namespace editor_test
