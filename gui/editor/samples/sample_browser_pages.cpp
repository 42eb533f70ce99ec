// The two sample browser pages: their lists, label and click areas.
#include "gui/editor/samples/sample_browser_pages.h"

#include "framework/base/threads/process_globals.h"
#include "gui/editor/list_tag.h"
#include "gui/editor/vintrel_editor.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_text_label.h"

namespace GUI {
namespace {

using vintrel::gui::CRect;
using vintrel::gui::CTextLabel;

// Editor bitmap ids. The file list takes all four as row, selected row, play icon and selected
// play icon; the folder list takes only the first two.
constexpr int32_t kRowBitmap = 70;
constexpr int32_t kSelectedRowBitmap = 71;
constexpr int32_t kPlayIcon = 72;
constexpr int32_t kSelectedPlayIcon = 75;
// Font colour of the path label that buildPage hands to each page's file list through pathLabel.
constexpr CColor kLabelColour{195, 180, 3, 255};

// One click area for editor.addTouchArea. binding, command and second are passed through as they
// are, and the rectangle is x, y, width and height rather than corners.
struct TouchArea {
    int32_t binding, command, second, x, y, width, height;
};

}  // namespace

// frame is the editor sub-frame id, and slots is the count given to both lists' setSlotCount.
// files and folders are list rectangles, and label is where the path label goes. multipleSelection
// picks the browser name, and when false, resetSelection runs on the file list.
struct SampleBrowserPages::Layout {
    int32_t frame;
    int32_t slots;
    CRect files;
    CRect folders;
    CRect label;
    bool multipleSelection;
    std::vector<TouchArea> areas;
};

namespace {

using Layout = SampleBrowserPages::Layout;

// (x, y, width, height) of the lists; the label as its corners.
const SampleBrowserPages::Layout& padLayout() {
    // Built on the first call and shared by every later build. The lists are written as origin
    // plus size, so the pad file list spans x 119 to 406 and y 92 to 573.
    static const Layout layout{SampleBrowserPages::kPadPageFrame,
                               Vintrel_c::kPadCount,
                               CRect(119, 92, 119 + 287, 92 + 481),
                               CRect(12, 92, 12 + 106, 92 + 481),
                               CRect(21, 63, 421, 78),
                               true,
                               {{5555, 128, 1, 21, 78, 68, 15},
                                {5556, 129, 1, 89, 78, 16, 15},
                                {5526, 110, 0, 116, 78, 15, 15},
                                {5528, 113, 0, 264, 78, 39, 15},
                                {5527, 112, 0, 306, 78, 39, 15},
                                {5529, 116, 0, 360, 78, 39, 15}}};
    return layout;
}

const SampleBrowserPages::Layout& loopLayout() {
    // Same shape as the pad layout, with the loop slot count, single selection and five click
    // areas. The folder list ends at x 115 (5 + 110), the x where the file list starts.
    static const Layout layout{SampleBrowserPages::kLoopPageFrame,
                               Vintrel_c::kLoopSlots,
                               CRect(115, 57, 115 + 288, 57 + 221),
                               CRect(5, 57, 5 + 110, 57 + 221),
                               CRect(18, 27, 404, 42),
                               false,
                               {{5557, 128, 0, 18, 42, 68, 14},
                                {5558, 129, 0, 86, 42, 16, 14},
                                {5530, 111, 0, 113, 43, 13, 13},
                                {5531, 115, 0, 304, 43, 36, 11},
                                {5532, 116, 0, 367, 43, 36, 11}}};
    return layout;
}

}  // namespace

// Releases the hold that each buildPage took with remember(). A page whose lists were never made
// has null pointers and is skipped.
SampleBrowserPages::~SampleBrowserPages() {
    for (Page* page : {&pad_, &loop_}) {
        if (page->folders) page->folders->forget();
        if (page->files) page->files->forget();
    }
}

// host_ is assigned in place, so the address makeLists gave each file list stays the same across
// builds. The pad page is always built before the loop page.
void SampleBrowserPages::build(vintrel::gui::VintrelEditor_c& editor) {
    host_ = EditorSampleHost(editor.instrument());
    buildPage(editor, pad_, padLayout());
    buildPage(editor, loop_, loopLayout());
}

// Runs once per page, from the first buildPage that finds both the frame and the instrument. The
// file list is made first because the folder list is then pointed at it through fileList.
void SampleBrowserPages::makeLists(vintrel::gui::VintrelEditor_c& editor, Page& page,
                                   const Layout& layout) {
    const CRect& f = layout.files;
    // The pad layout, the only one with multipleSelection set, gets the pad browser name; the loop
    // layout gets the loop name.
    const TextString& name = layout.multipleSelection ? processGlobals().padSampleBrowserName
                                                      : processGlobals().loopSampleBrowserName;
    page.files = new SampleBrowser_c(f.left, f.top, f.width(), f.height(), nullptr, nullptr,
                                     &editor, kEditorListTag, name, &host_);
    if (!layout.multipleSelection) page.files->resetSelection();
    page.files->setBitmaps(editor.bitmap(kRowBitmap), editor.bitmap(kSelectedRowBitmap),
                           editor.bitmap(kPlayIcon), editor.bitmap(kSelectedPlayIcon));
    page.files->setScrollBarColor(editor.scrollBarColor());
    // Both lists of a page get the same slot count, so showSlot can pass one index to each.
    page.files->setSlotCount(layout.slots);
    page.files->extensions = editor.vintrel()->samplePool().getSampleExtensions();
    page.files->setAllSlotsFolder(editor.vintrel()->sampleFolders().firstUserFolder().getText());
    const CRect& d = layout.folders;
    page.folders = new SampleDirBrowser_c(d.left, d.top, d.width(), d.height(), nullptr, nullptr,
                                          &editor, kEditorListTag);
    page.folders->setSlotCount(layout.slots);
    page.folders->setScrollBarColor(editor.scrollBarColor());
    // A row chosen in the folder list roots this file list at that folder, through itemSelected.
    page.folders->fileList = page.files;
    page.folders->setRowBitmaps(editor.bitmap(kRowBitmap), editor.bitmap(kSelectedRowBitmap));
    // setSlotCount has just cleared the folder list's selection. setFolders returns early only
    // when the list matches the one already held.
    page.folders->setFolders(editor.vintrel()->sampleFolders().userFolders());
}

void SampleBrowserPages::buildPage(vintrel::gui::VintrelEditor_c& editor, Page& page,
                                   const Layout& layout) {
    // Without the sub-frame or the instrument, the page is left as it was. If this was the first
    // build, its lists stay null and the null checks in the other methods then do nothing.
    CModulFrameVx* frame = editor.getSubFrame(layout.frame);
    if (!frame || !editor.vintrel()) return;
    // Later builds reuse the lists made here and put the same objects on the new frame, so each
    // slot's saved state carries over.
    if (!page.files) makeLists(editor, page, layout);
    // Click areas are added on every build, because each build works on the frame getSubFrame
    // returns at that time.
    for (const TouchArea& a : layout.areas)
        editor.addTouchArea(frame, a.binding, a.command, -1, a.second, a.x, a.y, a.width, a.height,
                            false);
    // The frame lets go of them when it goes; the pages keep them.
    page.files->remember();
    page.folders->remember();
    frame->addView(page.files);
    frame->addView(page.folders);
    // A new label is made on each build. pathLabel is repointed to it, so the file list writes
    // into the label on the current frame.
    auto* label = new CTextLabel(layout.label, "");
    label->setHoriAlign(kLeftText);
    label->setTransparency(true);
    label->setFont(kNormalFontVerySmall);
    label->setFontColor(kLabelColour);
    page.files->pathLabel = label;
    frame->addView(label);
}

// Pages not yet built are skipped. Each folder list also ignores a list equal, without case, to
// the one it shows.
void SampleBrowserPages::setFolders(const std::vector<UserSamplePath_c>& folders) {
    for (Page* page : {&pad_, &loop_})
        if (page->folders) page->folders->setFolders(folders);
}

// The folder list moves first, then the file list, both with the same slot and force. Nothing
// happens before the page's lists exist.
void SampleBrowserPages::showSlot(Page& page, int32_t slot, bool force) {
    if (!page.files) return;
    page.folders->selectSlot(slot, force);
    page.files->selectSlot(slot, force);
}

void SampleBrowserPages::showPadSlot(int32_t pad, bool force) {
    showSlot(pad_, pad, force);
}

void SampleBrowserPages::showLoopSlot(int32_t loop, bool force) {
    showSlot(loop_, loop, force);
}

// Does nothing until the pad page's lists exist; the same holds for the loop page below.
void SampleBrowserPages::padFolderUp() {
    if (pad_.files) pad_.files->folderUp();
}

void SampleBrowserPages::loopFolderUp() {
    if (loop_.files) loop_.files->folderUp();
}

// The file list is rooted at folder, and the folder list's choice for its current slot is cleared.
// A later selectSlot back to that slot therefore reselects no folder row.
void SampleBrowserPages::openQuickFolder(bool forPads, const std::string& folder) {
    Page& page = forPads ? pad_ : loop_;
    if (!page.files) return;
    page.files->setRootFolder(folder, false);
    page.folders->setFolderChosen(false);
}

}  // namespace GUI
