// Every page of the window reached the way a musician reaches it, by clicks
// on a fresh instrument's window with two sample folders of its own: the pad
// banks and loop pages by the page buttons, the settings page with its
// folder list, the pad, kit and MIDI librarians on pad pages and the loop
// librarian on each loop page by their toggles (their lists showing a small
// library), the pad and loop sample browsers by their buttons, the
// send-effect mode, the performance frame with a filled set, each
// generator kind by the pad edit frame's menu and each effect kind of the
// pad's first insert slot by its kind menu. Each page is rendered
// offscreen (a PNG in the test's temporary folder) and checked: the shown
// frames' backgrounds lie at their window offsets with their captions drawn
// over them, every control lies inside its frame and is hit inside its mouse
// area, and no hidden frame takes a hit; the captions of the shown frames
// fit their boxes, keep apart from each other and from every control shown
// and read as words; every control shown that a musician can press, turn or
// type into says what it is; every touch area draws where it acts, and
// every text field that takes a press draws its box, empty or not; no
// caption, button word, menu's or field's text touches another text, no two
// captions read as one line or one caption of two lines, no button's word
// is drawn smaller than its row's where it would fit larger, no caption
// stands far from what it names (a lying slider's from its middle), and the
// first bank's pad names, a General MIDI kit's, read apart where they
// differ. On the rendered pixels, every text's ink (a list row's name
// too) keeps two clear pixels from other texts, rims and frame lines, the
// words of a row or column are drawn in one size, every caption has what
// its controls draw within reach (or stands where a press on it acts) and
// stands nearer that than any other control, like controls in a row have
// their captions on one side in one size and a row of buttons captions on
// all or none, two captions on one line do not read as one, and every rim
// shows whole, a pixel clear of other lines. The sampler's display is
// reached as its show button opens it. Each render goes to the folder
// VINTREL_PAGE_RENDERS names, where one is given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "framework/base/threads/process_globals.h"
#include "gui/editor/captions/caption_check.h"
#include "gui/editor/captions/text_room_check.h"
#include "gui/editor/editor_fixture.h"
#include "gui/editor/samples/sample_browser_pages.h"
#include "gui/editor/settings/sample_browser_setup.h"
#include "gui/editor/settings/settings_panels.h"
#include "gui/editor/sub_frames.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "instrument/editing/editor_pages.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_option_menu.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/png_codec.h"
#include "platform/gui/scripted_input.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

constexpr int kEditPage = 4497;
constexpr int kEditMode = 4500;
constexpr int kGeneratorKind = 5230;
constexpr int kBrowserState = 5514;
// Touch areas: the librarian toggles of pad 0's cell, the kit file frame
// (kit and MIDI) and loop 0's main frame, and the kit librarian's
// performance switch.
constexpr int kPadLibrarianOfPad0 = 4731;
constexpr int kKitLibrarian = 5517;
constexpr int kMidiLibrarian = 5518;
constexpr int kLoopLibrarian = 5426;
constexpr int kLoopStride = 9;
constexpr int kPerformanceView = 5546;
// The generated library's items of each kind.
constexpr int kLibraryItems = 30;
// Background pixels are compared on a grid of this step.
constexpr int kSampleStep = 7;
// Hits are tried on a grid of this step.
constexpr int kHitStep = 6;
// How long a click holds the button, on the scripted input's clock.
constexpr uint32_t kPressMs = 50;

// Picks the entry of the clicked menu whose text is the one asked for.
class ChooseByText : public MenuChooser {
public:
    bool choose(COptionMenu& menu, CPoint, COptionMenu*& chosen, int32_t& index) override {
        for (int32_t i = 0; i < menu.getNbEntries(); ++i) {
            if (trimmed(menu.getEntry(i)) != wanted) continue;
            chosen = &menu;
            index = i;
            return true;
        }
        return false;
    }
    std::string wanted;

private:
    static std::string trimmed(std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
};

// The view drawn last at a point of a container: the deepest visible view
// whose rectangle holds it, of two siblings the later one.
const CView* drawnAt(const CViewContainer& container, CPoint where) {
    const CPoint local = container.toChild(where);
    for (int32_t i = container.getNbViews() - 1; i >= 0; --i) {
        const CView* child = container.getView(i);
        if (!child->isVisible() || !child->getViewSize().pointInside(local)) continue;
        if (const CViewContainer* inner = child->asContainer()) return drawnAt(*inner, local);
        return child;
    }
    return &container;
}

// Every visible view below a container, depth first.
void collectShown(const CViewContainer& container, std::vector<const CView*>& views) {
    for (int32_t i = 0; i < container.getNbViews(); ++i) {
        const CView* child = container.getView(i);
        if (!child->isVisible()) continue;
        views.push_back(child);
        if (const CViewContainer* inner = child->asContainer()) collectShown(*inner, views);
    }
}

// The user folder list is shared by every instance in the process: each
// test starts and leaves it empty.
void forgetSharedSampleFolders() {
    processGlobals().sharedUserSampleFolders.clear();
    processGlobals().sharedUserSampleFoldersKnown = false;
}

class PageReachTest : public EditorFixture {
protected:
    // A fresh instrument with two sample folders (the first named as the
    // content's folder of other sounds, whose capital O stands the tallest
    // of the folder names), a filled performance set and a small library
    // listed in the pad, kit and loop lists, so the lists show their rows.
    void SetUp() override {
        EditorFixture::SetUp();
        forgetSharedSampleFolders();
        make();
        auto& set = instrument->performanceSet();
        for (size_t i = 0; i < set.size(); ++i) set[i] = ("Kits/Kit " + std::to_string(i)).c_str();
        instrument->open();
        nameFirstPads();
        instrument->sampleFolders().setUserFolders(
            {{sampleFolder("Others", {"Kick 1.wav", "Kick 2.wav", "Layers/"}), "Others"},
             {sampleFolder("Loops", {"Funk 96.wav"}), "Loops"}});
        ASSERT_TRUE(editor->open(nullptr));
        fillLibrary();
        frame()->setMenuChooser(&chooser);
        editor->idle();
    }
    // The first bank's pads named as a General MIDI kit's, whose names are
    // wider than a pad cell's field and share their first words.
    void nameFirstPads() {
        constexpr int kPadName = 4827;
        const char* names[] = {
            "Acoustic Bass Drum", "Bass Drum 1",    "Side Stick",     "Acoustic Snare",
            "Hand Clap",          "Electric Snare", "Low Floor Tom",  "Closed Hi-Hat",
            "High Floor Tom",     "Pedal Hi-Hat",   "Low Tom",        "Open Hi-Hat",
            "Low-Mid Tom",        "Hi-Mid Tom",     "Crash Cymbal 1", "High Tom",
        };
        for (int pad = 0; pad < 16; ++pad)
            instrument->setStringParameter(kPadName + pad, names[pad]);
    }
    void fillLibrary() {
        using namespace Tool::Search;
        for (int i = 0; i < kLibraryItems; ++i) {
            const std::string name = "Item " + std::to_string(i);
            LibrarianPadItem_c pad;
            pad.name = name.c_str();
            editor->padEngine().addItem(pad, true);
            LibrarianKitItem_c kit;
            kit.name = name.c_str();
            editor->kitEngine().addItem(kit, true);
            LibrarianLoopItem_c loop;
            loop.name = name.c_str();
            editor->loopEngine().addItem(loop, true);
        }
        editor->resetPadSearch(0);
        editor->resetKitSearch();
        for (int loop = 0; loop < 6; ++loop) editor->resetLoopSearch(loop);
    }
    void TearDown() override {
        if (editor->getFrame()) frame()->setMenuChooser(nullptr);
        EditorFixture::TearDown();
        forgetSharedSampleFolders();
    }
    // A folder in the sandbox with these files (a name ending in '/' a subfolder).
    Tool::Disk::Path_c sampleFolder(const std::string& name, std::vector<std::string> entries) {
        const std::filesystem::path folder =
            std::filesystem::path(sandbox.folder / "samples") / name;
        std::filesystem::create_directories(folder);
        for (const std::string& entry : entries) {
            if (entry.back() == '/')
                std::filesystem::create_directories(folder / entry);
            else
                std::ofstream(folder / entry) << "RIFF";
        }
        return Tool::Disk::Path_c(folder.string().c_str());
    }
    CFrame* frame() { return editor->getFrame(); }

    // Presses the left button at a window point and lets go a moment later,
    // then idles as the host would.
    void click(CPoint where) {
        ScriptedInput press;
        press.at(0, where, kLButton);
        press.at(kPressMs, where, 0);
        frame()->setInputSource(&press);
        frame()->mouseDown(where, kLButton);
        frame()->setInputSource(nullptr);
        editor->idle();
    }
    // Cell k of a binding's radio buttons.
    void clickRadio(int binding, int k) {
        auto* radio = dynamic_cast<CRadioButtonVx*>(editor->edit(binding).valueControl());
        ASSERT_NE(radio, nullptr) << binding;
        const CRect cell = radio->cellRect(k);
        click(radio->localToFrame({cell.left + cell.width() / 2, cell.top + cell.height() / 2}));
    }
    // The middle of a binding's control's mouse area.
    void clickBinding(int binding) {
        const CView* view = editor->controlSlot(binding).control;
        ASSERT_NE(view, nullptr) << binding;
        const CRect r = view->getMouseableArea();
        click(view->localToFrame({r.left + r.width() / 2, r.top + r.height() / 2}));
    }
    void choose(int binding, const char* entry) {
        const CView* menu = editor->controlSlot(binding).valueControl;
        ASSERT_NE(menu, nullptr) << binding;
        chooser.wanted = entry;
        const CRect r = menu->getMouseableArea();
        click(menu->localToFrame({r.left + r.width() / 2, r.top + r.height() / 2}));
    }

    bool shown(const CModulFrameVx* f) { return f && f->hasAncestor(frame()); }
    // Whether a frame of that name is shown (a pad page and a send page may
    // share a name).
    bool shown(const std::string& name) {
        for (int i = kFirstSubFrame; i <= kLastSubFrame; ++i)
            if (const CModulFrameVx* f = editor->getSubFrame(i); f && name == f->getName())
                if (shown(f)) return true;
        return false;
    }

    // Into the test's temporary folder, or the folder VINTREL_PAGE_RENDERS
    // names, where a person looks at every page.
    void saveRender(const std::string& page) {
        std::string file = page;
        for (char& c : file)
            if (c == ' ') c = '_';
        const char* folder = std::getenv("VINTREL_PAGE_RENDERS");
        const std::string into = folder && *folder ? std::string(folder) + "/" : testing::TempDir();
        EXPECT_TRUE(writePngFile(frame()->backBuffer(), into + "page_" + file + ".png")) << page;
    }

    // Where the frame's own background shows (a page may cover its host
    // whole), the composed window has its bitmap's pixels at the frame's
    // window offset. Answers how many pixels were compared.
    int expectBackgroundAtItsOffset(const CModulFrameVx& f, const std::string& page) {
        const CBitmap* background = f.getBackground();
        if (!background) return 0;
        const CRect size = f.getViewSize();
        const CPoint origin = f.localToFrame({size.left, size.top});
        const CPoint offset = f.getBackgroundOffset();
        int compared = 0, differing = 0;
        for (int y = 0; y < size.height(); y += kSampleStep) {
            for (int x = 0; x < size.width(); x += kSampleStep) {
                const CPoint at{origin.x + x, origin.y + y};
                const int bx = offset.x + x, by = offset.y + y;
                if (bx >= background->getWidth() || by >= background->getHeight()) continue;
                if (drawnAt(*frame(), at) != &f || inCaption(f, {x, y})) continue;
                ++compared;
                const uint32_t want = background->pixels().at(bx, by) & 0xffffff;
                if ((frame()->backBuffer().at(at.x, at.y) & 0xffffff) != want) ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << page << ": " << f.getName() << " of " << compared;
        return compared;
    }

    static bool inCaption(const CModulFrameVx& f, CPoint local) {
        for (const FrameCaption& caption : f.captions())
            if (caption.box.pointInside(local)) return true;
        return false;
    }

    // Each caption of a shown frame where the frame itself shows there has
    // ink: some pixel of its box differs from the background under it.
    void expectCaptionsDrawn(const CModulFrameVx& f, const std::string& page) {
        const CBitmap* background = f.getBackground();
        if (!background) return;
        const CRect size = f.getViewSize();
        const CPoint origin = f.localToFrame({size.left, size.top});
        const CPoint offset = f.getBackgroundOffset();
        for (const FrameCaption& caption : f.captions()) {
            const CRect& box = caption.box;
            const CPoint middle{origin.x + (box.left + box.right) / 2,
                                origin.y + (box.top + box.bottom) / 2};
            if (drawnAt(*frame(), middle) != &f) continue;
            bool inked = false;
            for (int y = box.top; y < box.bottom && !inked; ++y)
                for (int x = box.left; x < box.right && !inked; ++x)
                    inked = (frame()->backBuffer().at(origin.x + x, origin.y + y) & 0xffffff) !=
                            (background->pixels().at(offset.x + x, offset.y + y) & 0xffffff);
            EXPECT_TRUE(inked) << page << ": " << f.getName() << "'s \"" << caption.text
                               << "\" does not show";
        }
    }

    // A control lies inside its frame and some point of its mouse area hits it.
    // One pixel below the frame is let pass: the filter and crusher panels'
    // mode buttons, 15-pixel cells from y 64 of a 78-pixel kind frame, lose
    // their last pixel row to the frame's clip.
    void expectPlacedAndHit(const CControl& c, const std::string& page) {
        constexpr int32_t kClippedRow = 1;
        const CViewContainer* parent = c.getParentView();
        const CRect inside(0, 0, parent->getViewSize().width(),
                           parent->getViewSize().height() + kClippedRow);
        CRect r = c.getViewSize();
        CRect bounded = r;
        bounded.bound(inside);
        EXPECT_EQ(bounded, r) << page << ": control " << c.getTag() << " leaves its frame";
        if (!c.getMouseEnabled()) return;
        CRect area = c.getMouseableArea();
        area.bound(r);
        bool hit = false;
        for (int y = area.top; y < area.bottom && !hit; ++y)
            for (int x = area.left; x < area.right && !hit; ++x)
                hit = frame()->getViewAt(c.localToFrame({x, y}), true) == &c;
        EXPECT_TRUE(hit) << page << ": control " << c.getTag() << " takes no hit";
    }

    // Every point of the window hits a view whose frames are all shown.
    void expectNoHitInHiddenFrames(const std::string& page) {
        std::set<const CView*> hidden;
        for (int i = kFirstSubFrame; i <= kLastSubFrame; ++i)
            if (const CModulFrameVx* f = editor->getSubFrame(i); f && !shown(f)) hidden.insert(f);
        for (int y = 0; y < editor->height(); y += kHitStep) {
            for (int x = 0; x < editor->width(); x += kHitStep) {
                for (const CView* v = frame()->getViewAt({x, y}, true); v; v = v->getParentView()) {
                    ASSERT_FALSE(hidden.count(v))
                        << page << ": (" << x << ", " << y << ") hits inside hidden "
                        << static_cast<const CModulFrameVx*>(v)->getName();
                    ASSERT_TRUE(v->isVisible()) << page << ": (" << x << ", " << y << ")";
                }
            }
        }
    }

    // A box of view v's own coordinates in the window's.
    static CRect inWindow(const CView& v, const CRect& box) {
        const CRect size = v.getViewSize();
        const CPoint at = v.localToFrame({size.left + box.left, size.top + box.top});
        return CRect(at.x, at.y, at.x + box.width(), at.y + box.height());
    }
    static CRect inWindowOfParent(const CView& v, const CRect& box) {
        const CPoint at = v.localToFrame({box.left, box.top});
        return CRect(at.x, at.y, at.x + box.width(), at.y + box.height());
    }

    // The shown frames' captions and views, in the window's coordinates.
    void collectShownCaptions(const std::vector<const CView*>& views,
                              std::vector<CaptionAt>& captions, std::vector<ControlAt>& controls) {
        for (const CView* v : views) {
            const auto* parent = dynamic_cast<const CModulFrameVx*>(v->getParentView());
            if (const auto* f = dynamic_cast<const CModulFrameVx*>(v)) {
                for (const FrameCaption& caption : f->captions())
                    captions.push_back({f, &caption, inWindow(*f, caption.box)});
            } else if (parent) {
                controls.push_back({parent, v, inWindowOfParent(*v, v->getViewSize()),
                                    inWindowOfParent(*v, v->getMouseableArea())});
            }
        }
    }

    // Some pixel of a touch area differs from its frame's background there.
    void expectDrawsWhereItActs(const CTouchAreaVx& area, const std::string& page) {
        const auto* f = dynamic_cast<const CModulFrameVx*>(area.getParentView());
        const CBitmap* background = f ? f->getBackground() : nullptr;
        if (!background) return;
        const CRect r = area.getViewSize();
        const CPoint origin = area.localToFrame({r.left, r.top});
        const CPoint offset = f->getBackgroundOffset();
        bool inked = false;
        for (int y = 0; y < r.height() && !inked; ++y)
            for (int x = 0; x < r.width() && !inked; ++x)
                inked = (frame()->backBuffer().at(origin.x + x, origin.y + y) & 0xffffff) !=
                        (background->pixels().at(offset.x + r.left + x, offset.y + r.top + y) &
                         0xffffff);
        EXPECT_TRUE(inked) << page << ": touch area " << area.getTag() << " of " << f->getName()
                           << " draws nothing";
    }

    // A text field that takes a press draws its box over the whole of its
    // rectangle, empty or not: every pixel of its outline differs from its
    // frame's background there.
    void expectFieldDrawnWhereItActs(const CTextEdit& field, const std::string& page) {
        if (!field.getMouseEnabled()) return;
        const auto* f = dynamic_cast<const CModulFrameVx*>(field.getParentView());
        const CBitmap* background = f ? f->getBackground() : nullptr;
        if (!background) return;
        const CRect r = field.getViewSize();
        const CPoint origin = field.localToFrame({r.left, r.top});
        const CPoint offset = f->getBackgroundOffset();
        int unchanged = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                if (y != 0 && y != r.height() - 1 && x != 0 && x != r.width() - 1) continue;
                unchanged += (frame()->backBuffer().at(origin.x + x, origin.y + y) & 0xffffff) ==
                             (background->pixels().at(offset.x + r.left + x, offset.y + r.top + y) &
                              0xffffff);
            }
        EXPECT_EQ(unchanged, 0) << page << ": text field " << field.getTag() << " of "
                                << f->getName() << " shows no box on " << unchanged
                                << " pixels of its outline";
    }

    // The shown frames in the window, outer ones first.
    static std::vector<ShownFrame> shownFrames(const std::vector<const CView*>& views) {
        std::vector<ShownFrame> frames;
        for (const CView* v : views)
            if (const auto* f = dynamic_cast<const CModulFrameVx*>(v))
                frames.push_back(
                    {f,
                     inWindow(*f, CRect(0, 0, f->getViewSize().width(), f->getViewSize().height())),
                     f->getBackground(), f->getBackgroundOffset()});
        return frames;
    }

    void checkCaptions(const std::vector<const CView*>& views, const std::string& page) {
        std::vector<CaptionAt> captions;
        std::vector<ControlAt> controls;
        collectShownCaptions(views, captions, controls);
        const std::vector<std::string> faults = captionFaults(*editor, captions, controls);
        EXPECT_TRUE(faults.empty()) << page << ": " << faults.size() << listed(faults);
        const std::vector<std::string> misnamed = namingFaults(*editor, captions, controls);
        EXPECT_TRUE(misnamed.empty()) << page << ": " << misnamed.size() << listed(misnamed);
        const std::vector<std::string> unworded = unwordedRadioCells(*editor, controls);
        EXPECT_TRUE(unworded.empty()) << page << ": " << unworded.size() << listed(unworded);
        const std::vector<std::string> unnamed = unnamedControls(*editor, captions, controls);
        EXPECT_TRUE(unnamed.empty()) << page << ": " << unnamed.size() << listed(unnamed);
        const std::vector<std::string> texts = drawnTextFaults(captions, controls);
        EXPECT_TRUE(texts.empty()) << page << ": " << texts.size() << listed(texts);
        const std::vector<std::string> room =
            textRoomFaults(captions, controls, shownFrames(views), frame()->backBuffer());
        EXPECT_TRUE(room.empty()) << page << ": " << room.size() << listed(room);
        for (const CView* v : views) {
            if (const auto* area = dynamic_cast<const CTouchAreaVx*>(v))
                expectDrawsWhereItActs(*area, page);
            if (const auto* field = dynamic_cast<const CTextEdit*>(v))
                expectFieldDrawnWhereItActs(*field, page);
        }
    }

    void checkPage(const std::string& page, const std::vector<std::string>& frames) {
        SCOPED_TRACE(page);
        for (const std::string& name : frames) EXPECT_TRUE(shown(name)) << name;
        saveRender(page);
        std::vector<const CView*> views;
        collectShown(*frame(), views);
        int compared = 0;
        for (const CView* v : views) {
            if (const auto* f = dynamic_cast<const CModulFrameVx*>(v)) {
                compared += expectBackgroundAtItsOffset(*f, page);
                expectCaptionsDrawn(*f, page);
            } else if (const auto* c = dynamic_cast<const CControl*>(v))
                expectPlacedAndHit(*c, page);
        }
        EXPECT_GT(compared, 0) << page << ": no background shows";
        expectNoHitInHiddenFrames(page);
        checkCaptions(views, page);
    }

    ChooseByText chooser;
};

// After its page button a case may click touch areas (the librarian
// toggles, the performance switch, the sample browsers' buttons); they are
// clicked again in turn once the page was checked, which closes what they
// opened.
TEST_F(PageReachTest, PadBanksLoopPagesSettingsLibrariansAndSampleBrowsersByTheirButtons) {
    constexpr int kPadLayerRow0Browse = 5097;
    constexpr int kLoop0Browse = 5427;
    struct Case {
        int button;
        std::vector<std::string> frames;
        std::vector<int> areas = {};
    };
    const Case cases[] = {
        {0, {"MainFrameEdit", "FramePagePads0", "FramePag0116", "FrameKitIO", "FramePadEdits"}},
        {1, {"FramePagePads1", "FramePag1732", "FrameKitIO", "FramePadEdits"}},
        {2, {"FramePagePads2", "FramePag3348", "FrameKitIO", "FramePadEdits"}},
        {3, {"FramePageLoop0", "FrameLoopMain0", "FrameLoopEdits0", "FrameSliceIns"}},
        {4, {"FramePageLoop1", "FrameLoopMain1", "FrameLoopEdits1", "FramePadEnvLoo"}},
        {5, {"FramePageLoop2", "FrameLoopMain2", "FrameLoopEdits2", "FramePatMtxLoo"}},
        {6, {"FramePageLoop3", "FrameLoopMain3", "FrameLoopEdits3", "FramePadFilLoo"}},
        {7, {"FramePageLoop4", "FrameLoopMain4", "FrameLoopEdits4", "FrameSliceIns"}},
        {8, {"FramePageLoop5", "FrameLoopMain5", "FrameLoopEdits5", "FrameSliceIns"}},
        {9, {"MainFrameEdit", "FramePageSetup"}},
        {0, {"FramePagePads0", "FramePag0116", "PadLibrarianFrame"}, {kPadLibrarianOfPad0}},
        {1, {"FramePagePads1", "FramePag1732", "KitLibrarianFrame"}, {kKitLibrarian}},
        {2, {"FramePagePads2", "FramePag3348", "MIDILibrarianFrame"}, {kMidiLibrarian}},
        {1,
         {"FramePagePads1", "KitLibrarianFrame", "PerformanceFrame"},
         {kKitLibrarian, kPerformanceView}},
        {3, {"FramePageLoop0", "LoopLibrarianFrame"}, {kLoopLibrarian}},
        {4, {"FramePageLoop1", "LoopLibrarianFrame"}, {kLoopLibrarian + kLoopStride}},
        {5, {"FramePageLoop2", "LoopLibrarianFrame"}, {kLoopLibrarian + 2 * kLoopStride}},
        {6, {"FramePageLoop3", "LoopLibrarianFrame"}, {kLoopLibrarian + 3 * kLoopStride}},
        {7, {"FramePageLoop4", "LoopLibrarianFrame"}, {kLoopLibrarian + 4 * kLoopStride}},
        {8, {"FramePageLoop5", "LoopLibrarianFrame"}, {kLoopLibrarian + 5 * kLoopStride}},
        {0,
         {"FramePagePads0", "FrameSamLoad", "FramePadEdits", "FrameGenSam"},
         {kPadLayerRow0Browse}},
        {3, {"FramePageLoop0", "FrameLooSamLoad", "FrameLoopEdits0"}, {kLoop0Browse}},
    };
    // The walk opens every page the page buttons offer.
    std::set<int> buttons;
    for (const Case& c : cases) buttons.insert(c.button);
    EXPECT_EQ(buttons.size(), size_t(editor_pages::kPages));
    for (const Case& c : cases) {
        clickRadio(kEditPage, c.button);
        EXPECT_EQ(parameter(kEditPage), c.button);
        for (int area : c.areas) clickBinding(area);
        std::string page = "page button " + std::to_string(c.button);
        for (int area : c.areas) page += " area " + std::to_string(area);
        checkPage(page, c.frames);
        for (auto area = c.areas.rbegin(); area != c.areas.rend(); ++area) clickBinding(*area);
        EXPECT_EQ(parameter(kBrowserState), 0) << page;
    }
    // What the last pages showed: the folders on the settings page and in
    // both browsers, the first folder's entries in both file lists.
    GUI::SampleBrowserSetup_c* setup = editor->settingsPanels().setup();
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->folders().size(), 2u);
    GUI::SampleBrowserPages& browsers = editor->sampleBrowsers();
    for (GUI::SampleBrowser_c* files : {browsers.padFiles(), browsers.loopFiles()}) {
        EXPECT_EQ(files->folders(), std::vector<std::string>{"Layers"}) << files->name();
        EXPECT_EQ(files->files(), (std::vector<std::string>{"Kick 1.wav", "Kick 2.wav"}))
            << files->name();
    }
    EXPECT_EQ(browsers.padFolders()->getItemCount(), 2);
}

TEST_F(PageReachTest, SendEffectModeByTheEditModeButtons) {
    clickRadio(kEditPage, 0);
    clickRadio(kEditMode, 1);
    EXPECT_EQ(parameter(kEditMode), 1);
    checkPage("send effects", {"MainFrameSendFx", "FramePageKitsSFx"});
    EXPECT_FALSE(shown("MainFrameEdit"));
    clickRadio(kEditPage, 4);
    checkPage("send effects of loop 1", {"MainFrameSendFx", "FramePageLoop1"});
    clickRadio(kEditMode, 0);
    checkPage("edit mode again", {"MainFrameEdit", "FramePageLoop1"});
}

// The performance touch areas' command (the kit librarian's and the
// performance frame's own) reaches this switch of the instrument; the page
// walk's table clicks the kit librarian's.
TEST_F(PageReachTest, PerformanceFrameByThePerformanceViewSwitch) {
    clickRadio(kEditPage, 1);
    instrument->togglePerformanceSetView();
    editor->idle();
    checkPage("performance", {"FramePagePads1", "PerformanceFrame"});
    EXPECT_FALSE(shown("FramePag1732"));
}

// The sampler's display as a layer row's show button opens it (on the
// first pad, whose first zone holds a sample), closed by its own close
// button.
TEST_F(PageReachTest, SampleDisplayOfTheFirstZoneClosedByItsButton) {
    constexpr int kCloseDisplay = 5401;
    float* left = nullptr;
    float* right = nullptr;
    ASSERT_TRUE(instrument->samplePool().getZone(0, 0)->allocateData(1000, 1, &left, &right));
    clickRadio(kEditPage, 0);
    instrument->plainState().displayedZone = 0;
    instrument->stepDisplayedZone(0, 0);
    editor->idle();
    checkPage("sample display", {"FramePagePads0", "FrameGenSamDisplay"});
    EXPECT_FALSE(shown("FrameGenSamTable"));
    clickBinding(kCloseDisplay);
    EXPECT_TRUE(shown("FrameGenSamTable"));
}

TEST_F(PageReachTest, EachGeneratorKindByThePadEditMenu) {
    const std::pair<const char*, const char*> kinds[] = {
        {"Kick 1", "FrameGenKick0"},    {"Kick 2", "FrameGenKick1"},
        {"Snare 1", "FrameGenSnare0"},  {"Snare 2", "FrameGenSnare1"},
        {"Tom", "FrameGenTom0"},        {"Open Hat", "FrameGenOHH0"},
        {"Closed Hat", "FrameGenCHH0"}, {"Ride Cymb.", "FrameGenRide1"},
        {"Cymbal 2", "FrameGenCym2"},   {"Claps", "FrameGenClaps1"},
        {"Plop", "FrameGenPlop1"},      {"Drum Synth", "FrameGenDS"},
        {"Sampler", "FrameGenSam"},
    };
    clickRadio(kEditPage, 0);
    int kind = 0;
    for (auto [entry, name] : kinds) {
        choose(kGeneratorKind, entry);
        EXPECT_EQ(parameter(kGeneratorKind), ++kind % 13) << entry;
        checkPage(entry, {"FramePadEdits", name});
    }
    EXPECT_TRUE(shown("FramePadEnvKit"));
}

// Each effect kind in the pad's first insert slot, as its kind menu picks
// it: the panel under the slot's switch and menu.
TEST_F(PageReachTest, EachInsertEffectKindByTheSlotMenu) {
    constexpr int kFirstSlotKind = 4677;
    const std::pair<const char*, const char*> kinds[] = {
        {"Delay", "InsFxDelay"},   {"PingPong", "InsFxDelayPP"}, {"Flanger", "InsFxFlanger"},
        {"Filter", "InsFxGloFil"}, {"Reverb", "InsFxReverb"},    {"Gator", "InsFxGator"},
        {"WahWah", "InsFxWah"},    {"Compressor", "InsFxComp"},  {"Crusher", "InsFxCrusher"},
    };
    clickRadio(kEditPage, 0);
    int kind = 0;
    for (auto [entry, name] : kinds) {
        choose(kFirstSlotKind, entry);
        EXPECT_EQ(parameter(kFirstSlotKind), kind++) << entry;
        checkPage(std::string("insert ") + entry, {"FramePadFilKit", name});
    }
}

}  // namespace
}  // namespace editor_test
