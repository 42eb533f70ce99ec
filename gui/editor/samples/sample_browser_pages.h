// SampleBrowserPages: the pad sample browser page and the loop sample browser
// page of the editor, each a folder list, a file list, a path label and a row
// of click areas. The four lists are made at the first build and kept until
// the editor goes, so their slots survive closing the window; every build
// puts them on the new page frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/files/user_sample_path.h"
#include "gui/editor/samples/sample_browser.h"
#include "gui/editor/samples/sample_browser_host.h"
#include "gui/editor/samples/sample_dir_browser.h"

namespace vintrel::gui {
class VintrelEditor_c;
}

namespace GUI {

class SampleBrowserPages {
public:
    static constexpr int32_t kPadPageFrame = 24;
    static constexpr int32_t kLoopPageFrame = 25;
    // Where a page puts its lists, label and click areas.
    struct Layout;

    SampleBrowserPages() = default;
    SampleBrowserPages(const SampleBrowserPages&) = delete;
    SampleBrowserPages& operator=(const SampleBrowserPages&) = delete;
    ~SampleBrowserPages();

    // Both pages onto the editor's page frames; nothing without them.
    void build(vintrel::gui::VintrelEditor_c& editor);
    // The user's sample folders for both folder lists.
    void setFolders(const std::vector<UserSamplePath_c>& folders);
    // Both lists of a page onto the slot of a pad or a loop slot; a slot past
    // the page's count leaves them where they are.
    void showPadSlot(int32_t pad, bool force);
    void showLoopSlot(int32_t loop, bool force);
    void padFolderUp();
    void loopFolderUp();
    // A folder of the file system opened as the root of one file list.
    void openQuickFolder(bool forPads, const std::string& folder);

    SampleBrowser_c* padFiles() const { return pad_.files; }
    SampleBrowser_c* loopFiles() const { return loop_.files; }
    SampleDirBrowser_c* padFolders() const { return pad_.folders; }
    SampleDirBrowser_c* loopFolders() const { return loop_.folders; }

private:
    struct Page {
        SampleBrowser_c* files = nullptr;
        SampleDirBrowser_c* folders = nullptr;
    };

    void makeLists(vintrel::gui::VintrelEditor_c& editor, Page& page, const Layout& layout);
    void buildPage(vintrel::gui::VintrelEditor_c& editor, Page& page, const Layout& layout);
    static void showSlot(Page& page, int32_t slot, bool force);

    Page pad_;
    Page loop_;
    EditorSampleHost host_{nullptr};
};

}  // namespace GUI
