// SynthEditor_c: the framework's editor for a Synth instrument, the window a
// host opens and the base of the instrument's own editor. Its core is a fixed
// table of bindings: a binding index is at once a control's tag and an entry
// of the instrument's parameter table, so control gestures become parameter
// writes and parameter changes come back as control updates at the next
// idle. Sub-frames, pages and frame switches hang the pages into the window.
//
// Everything here runs on the host's window thread, except the engine's
// notices (SynthEditor_i): off that thread they only post into a lock-free
// box that idle drains, touching no view and allocating nothing.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

#include "framework/base/files/file_dialog.h"
#include "framework/engine/host/synth_editor.h"
#include "gui/widgets/base/c_control_listener_vx.h"
#include "gui/widgets/editor/edit.h"
#include "gui/widgets/editor/editor_post_box.h"
#include "gui/widgets/editor/editor_refresh_queue.h"
#include "gui/widgets/editor/editor_synth.h"
#include "gui/widgets/editor/frame_switch_rule.h"
#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/c_color.h"
#include "platform/gui/c_rect.h"
#include "platform/gui/kit_constants.h"

class Synth;

namespace vintrel::gui {

class CBitmap;
class CControlVx;
class CModulFrameVx;
class CView;
class CViewContainer;

// A text field's box: it darkens whatever lies under it and has a rim, so
// an empty field shows where a press starts typing, on a panel as on a pad
// cell's picture.
inline constexpr CColor kFieldBoxFill{0, 0, 0, 110};
inline constexpr CColor kFieldBoxRim{104, 110, 120, 255};

// The control (and value control) that shows one binding.
struct ControlSlot {
    enum Kind : int32_t {
        kPlain = 0,
        kKnob = 2,
        kRectSlider = 4,
        kMultiState = 5,
        kMenu = 9,
        kValueDisplay = 11,
        kModDepth = 13,
        kTextEdit = 17,
        kStringEdit = 18,
    };
    CControlVx* control = nullptr;
    CControl* valueControl = nullptr;
    int32_t kind = kPlain;
};

class SynthEditor_c : public AEffGUIEditor, public CControlListenerVx, public SynthEditor_i {
public:
    static constexpr int32_t kMaxBindings = 8192;
    static constexpr int32_t kSubFrames = 768;
    static constexpr int32_t kMaxRules = 256;
    static constexpr int32_t kHoverThreshold = 20;
    static constexpr int32_t kNoteDisplays = EditorPostBox::kNoteDisplays;

    // The editor of a plug-in object; back id -1 for none.
    SynthEditor_c(Synth* instrument, int32_t bindingCount, int32_t backgroundId, int32_t backId);
    // The same over any instrument access (tests' doubles); the effect is what
    // the host sees and may be null.
    SynthEditor_c(vst2::AudioEffect* effect, EditorSynth_i* instrument, int32_t bindingCount,
                  int32_t backgroundId, int32_t backId);
    // Closes an open window first; the controls go with their frames.
    ~SynthEditor_c() override;

    // Host calls. With no parent window the editor opens headless (its frame
    // composes into memory); false without instrument or bitmaps.
    bool open(void* parentWindow) override;
    void close() override;
    void idle() override;
    bool onKeyDown(VstKeyCode& key) override;
    bool onKeyUp(VstKeyCode& key) override;
    using AEffGUIEditor::onWheel;
    bool setKnobMode(int32_t mode) override;
    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;

    // The engine's notices; any thread.
    void parameterChanged(int binding, int immediate) override;
    void requestFullRefresh() override;
    void currentPartChanged(int /*part*/) override {}
    void applyControlColor(int value) override;
    void toggleBackFrame() override;
    bool onWheel(int value) override;
    void showNote(bool all, const NoteC_c& note) override;
    void resetNoteDisplays() override;
    uintptr_t frameWindow() const override;

    // Listener of the controls bound with the editor.
    void valueChanged(CDrawContext* context, CControl* control) override;
    void controlClicked(CDrawContext* context, CControl* control, bool rightButton) override;

    // Tables.
    virtual void resetTables();
    virtual void destroyGui();
    // Hook after frame switches changed the pages; the derived editor places sub-frames.
    virtual void arrangeFrames() {}
    virtual void toggleFramePage(CViewContainer* host, const int32_t* ids, int32_t n,
                                 bool& changed);
    virtual void showViewPage(CViewContainer* container, CView* const* views, int32_t n);
    virtual void moveFrame(int32_t a, int32_t b);
    virtual void setControlColor(int32_t red, int32_t green, int32_t blue, int32_t alpha);
    virtual int32_t reservedQuery() { return -1; }
    virtual void programRefresh(int32_t /*program*/) { requestFullRefresh(); }
    virtual void reservedHook() {}
    virtual void queueRefresh(int32_t binding, bool immediate);
    virtual void refreshAll();
    virtual void refreshBinding(int32_t binding, bool applySwitches);
    virtual void opcodeHook(bool /*flag*/) {}
    virtual void stringEdited(int32_t /*binding*/, const std::string& /*text*/) {}
    virtual void releaseView(CView** view);
    virtual void addModDepthDisplay(CViewContainer* parent, int32_t binding, int32_t x, int32_t y,
                                    int32_t width, int32_t height);
    virtual void applyDragMode();

    // Factories.
    void attachControl(CControlVx* control, int32_t binding, CViewContainer* parent);
    void attachKnob(CControlVx* control, int32_t binding, CViewContainer* parent);
    void attachControlToBindings(CControlVx* control, const int32_t* list, int32_t n,
                                 CViewContainer* parent);
    void attachControlToBindingRange(CControlVx* control, int32_t first, int32_t n,
                                     CViewContainer* parent);
    void addMenu(CViewContainer* parent, CColor fontColor, int32_t binding, int32_t x, int32_t y,
                 int32_t width, int32_t height, bool checkStyle, bool drawText, bool spare,
                 CHoriTxtAlign align);
    void createMenu(CViewContainer* parent, CColor fontColor, int32_t binding, int32_t x, int32_t y,
                    int32_t width, int32_t height, CHoriTxtAlign align, bool stripPrefix,
                    bool checkStyle, bool drawText, bool spare);
    void addTextEdit(CViewContainer* parent, int32_t binding, int32_t x, int32_t y, int32_t width,
                     int32_t height, CColor fontColor, int32_t face, CHoriTxtAlign align,
                     bool stringFlag, bool plain);
    void addValueDisplay(CViewContainer* parent, int32_t binding, int32_t x, int32_t y,
                         int32_t width, int32_t height, CColor colour);
    void addMultiStateButton(CViewContainer* parent, int32_t binding, int32_t x, int32_t y,
                             CBitmap* bitmap, bool flag);
    void addRadioButtons(CViewContainer* parent, int32_t binding, int32_t x, int32_t y,
                         int32_t columns, int32_t rows, CBitmap* bitmap, bool rowMajor);
    // Not made over a parent without background bitmap.
    void addParameterLabel(CViewContainer* parent, int32_t binding, int32_t x, int32_t y,
                           int32_t width, int32_t height, CColor colour);
    void addSlider(int32_t binding, int32_t x, int32_t y, int32_t width, int32_t height,
                   int32_t handleX, int32_t handleY, int32_t extraWidth, int32_t extraHeight,
                   CBitmap* background, CBitmap* handle, CViewContainer* parent);
    void addTouchArea(CViewContainer* parent, int32_t binding, int32_t command, int32_t first,
                      int32_t second, int32_t x, int32_t y, int32_t width, int32_t height,
                      bool repeat);
    // The groove player (0..7) is the file's MIDI source.
    void addDragSource(CViewContainer* parent, int32_t binding, int32_t x, int32_t y, int32_t width,
                       int32_t height, int32_t player);
    // A file button whose dialog keeps copies of the texts and of up to 16
    // patterns of the null-terminated list; its choosers stay above the
    // editor's window, and the chosen path becomes the binding's text.
    void addFileDialogButton(CViewContainer* parent, int32_t binding, const char* title,
                             const char* filterName, const char* const* patterns,
                             const char* registryName, int32_t mode, int32_t x, int32_t y,
                             int32_t width, int32_t height);
    void bindParameter(int32_t binding);
    // The kind a derived editor's own factory gives its control's slot.
    void setSlotKind(int32_t binding, int32_t kind) { slots_[clampTable(binding)].kind = kind; }
    void enableBinding(int32_t binding, bool enabled);
    // The control's edit: steps, text or every changed value entry.
    void applyControlEdit(CControlVx* control);

    // Sub-frames and frame switches.
    void createSubFrame(int32_t index, int32_t x, int32_t y, CBitmap* bitmap, const char* name);
    // The same where the skin image may be missing: the frame keeps the size
    // given and draws a plain fill instead.
    void createSubFrame(int32_t index, const CRect& size, CBitmap* bitmap, const char* name);
    CModulFrameVx* getSubFrame(int32_t index) const;
    // Enters a main frame under an index so that rules can switch pages inside
    // it; it stays the editor's own and is not released as a sub-frame.
    void enterMainFrame(int32_t index, CModulFrameVx* frame);
    // The list ends at the first -1 (or at 22 entries).
    void addFrameSwitch(int32_t binding, int32_t host, std::initializer_list<int32_t> ids);
    void addFrameSwitch(int32_t binding, int32_t host, const int32_t* ids, int32_t count);
    void applyFrameSwitches(int32_t binding);
    void detachSubFrames(int32_t count);
    void removeSubFrameFrom(CViewContainer* container, int32_t index, bool release);
    void removeSubFrameFromSubFrame(int32_t a, int32_t b, bool release);

    // Reads, for the derived editor and tests.
    bool isEditorOpen() const { return open_.load(); }
    bool bitmapsPresent() const { return bitmapsPresent_; }
    bool freshTables() const { return freshTables_; }
    void clearFreshTables() { freshTables_ = false; }
    void markOpen() { open_.store(true); }
    int32_t bindingCount() const { return bindingCount_; }
    const ControlSlot& controlSlot(int32_t binding) const { return slots_[clampTable(binding)]; }
    Edit& edit(int32_t binding) { return edits_[clampTable(binding)]; }
    int32_t bindingMap(int32_t binding) const { return map_[clampTable(binding)]; }
    const EditorRefreshQueue& refreshQueue() const { return queue_; }
    CModulFrameVx* frontFrame() const { return frontFrame_; }
    CModulFrameVx* backFrame() const { return backFrame_; }
    bool backFrameShown() const { return backFrameShown_; }
    int32_t ruleCount() const { return ruleCount_; }
    CColor controlColor() const { return controlColor_; }
    CControlVx* hoveredControl() const { return hovered_; }
    int32_t knobModeBinding() const { return knobModeBinding_; }
    void setKnobModeBinding(int32_t binding) { knobModeBinding_ = binding; }
    EditorSynth_i* instrument() const { return synth_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }

protected:
    int32_t clampBinding(int32_t binding) const;
    static int32_t clampTable(int32_t binding);

    CColor secondLightColor_ = kWhiteCColor;
    CColor darkColor_ = kBlackCColor;
    CColor darkColor2_ = kBlackCColor;
    CControlVx* noteDisplays_[kNoteDisplays] = {};

private:
    // The file buttons' dialogs open above the editor's window while it is open.
    class DialogOwner final : public FileDialogOwner_i {
    public:
        explicit DialogOwner(const SynthEditor_c& editor) : editor_(editor) {}
        uintptr_t dialogParentWindow() const override { return editor_.frameWindow(); }

    private:
        const SynthEditor_c& editor_;
    };

    void construct();
    bool offerKey(int32_t opcode, const VstKeyCode& key);
    bool onWindowThread() const { return windowThread_.load() == std::this_thread::get_id(); }
    void drainPosts();
    void hoverPass();
    void refreshPass();
    CControlVx* controlUnderPointer() const;
    void notifyGroupDelta(CControlVx* control, int32_t binding, float old);
    void applyStep(CControlVx* control, int32_t tag, bool up);
    void detachChildren(int32_t k, int32_t count);
    void swapMainFrames(CModulFrameVx* from, CModulFrameVx* to, CBitmap* bitmap, bool back);
    void showNoteNow(int32_t display, int32_t key, int32_t velocity);
    void releaseMainFrames();

    std::unique_ptr<EditorSynth> ownAccess_;
    EditorSynth_i* synth_;
    CModulFrameVx* frontFrame_ = nullptr;
    CModulFrameVx* backFrame_ = nullptr;
    CBitmap* background_ = nullptr;
    CBitmap* backBitmap_ = nullptr;
    CColor controlColor_ = kWhiteCColor;
    int32_t width_ = 0;
    int32_t height_ = 0;
    bool freshTables_ = false;
    std::atomic<bool> open_{false};
    bool bitmapsPresent_ = false;
    bool tableJoined_ = false;
    bool gestureRunning_ = false;
    std::unique_ptr<std::array<Edit, kMaxBindings>> editsOwner_;
    std::array<Edit, kMaxBindings>& edits_;
    std::array<ControlSlot, kMaxBindings> slots_{};
    std::array<int32_t, kMaxBindings> map_{};
    int32_t bindingCount_;
    CControlVx* hovered_ = nullptr;
    CControlVx* lastTouched_ = nullptr;
    std::array<FrameSwitchRule, kMaxRules> rules_{};
    int32_t ruleCount_ = 0;
    std::array<CModulFrameVx*, kSubFrames> subFrames_{};
    EditorRefreshQueue queue_;
    EditorPostBox posts_;
    bool backFrameShown_ = false;
    int32_t knobModeBinding_ = -1;
    int32_t backgroundId_;
    int32_t backId_;
    int32_t hoverTicks_ = 0;
    int32_t hoverThreshold_ = kHoverThreshold;
    std::atomic<std::thread::id> windowThread_;
    DialogOwner dialogOwner_{*this};
};

}  // namespace vintrel::gui
