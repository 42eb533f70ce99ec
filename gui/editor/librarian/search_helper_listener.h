// SearchHelperListener: the listener of one of the librarian pages' small
// helper menus, which offer the values that library items already carry in a
// free text (a description, a style, a first user text). It keeps the known
// values lower-cased and sorted by byte, fills its menu from them, and writes
// a chosen value into its search field. Editor thread only.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "framework/base/parts/part.h"
#include "gui/widgets/base/c_control_listener_vx.h"
#include "platform/gui/c_option_menu.h"

namespace GUI {

// What a helper needs of the instrument: the current sound, whose program
// slot a pad field is written into, and a refresh of the whole editor.
class SearchHelperSynth_i {
public:
    virtual ~SearchHelperSynth_i() = default;
    virtual int currentSound() const = 0;
    virtual void refreshEditor() = 0;
};

class SearchHelperListener : public vintrel::gui::CControlListenerVx {
public:
    // The program slot that means the instrument's current sound.
    static constexpr int32_t kCurrentSound = -1;

    explicit SearchHelperListener(SearchHelperSynth_i* synth) : synth_(synth) {}
    ~SearchHelperListener() override;
    SearchHelperListener(const SearchHelperListener&) = delete;
    SearchHelperListener& operator=(const SearchHelperListener&) = delete;

    // A chosen entry of a simple menu goes into the target field; nothing
    // without a target, an instrument, or for an entry beyond the names.
    void valueChanged(vintrel::gui::CDrawContext* context,
                      vintrel::gui::CControl* control) override;
    void controlClicked(vintrel::gui::CDrawContext*, vintrel::gui::CControl*, bool) override {}

    // The menu's entries become the names; the menu is held until the next
    // one replaces it, so a page that goes first leaves no dangling menu.
    void attachMenu(vintrel::gui::COptionMenu* menu);
    // The text parameter a choice is written into; `program` kCurrentSound
    // follows the instrument's current sound.
    void setTarget(Part_c* part, int32_t parameter, int32_t program);
    // One value more, lower-cased, in its sorted place; the menu follows.
    void addName(const std::string& text);
    // The values become these (expected lower-cased); the menu is left alone.
    void setNames(const std::set<std::string>& names);

    const std::vector<std::string>& getNames() const { return names_; }

private:
    void namesFromSet();
    void fillMenu();

    // std::string orders by unsigned byte, a prefix first.
    std::vector<std::string> names_;
    std::set<std::string> nameSet_;
    Part_c* targetPart_ = nullptr;
    int32_t targetParameter_ = -1;
    SearchHelperSynth_i* synth_;
    int32_t targetProgram_ = kCurrentSound;
    vintrel::gui::COptionMenu* menu_ = nullptr;
};

}  // namespace GUI
