// The helper menus' listener: its sorted values, its menu and its choices.
#include "gui/editor/librarian/search_helper_listener.h"

#include "framework/base/text/text_string.h"
#include "gui/widgets/menus/c_menu_simple.h"

namespace GUI {

using vintrel::gui::CMenuSimple;
using vintrel::gui::COptionMenu;

// Gives back the hold that attachMenu took on the menu with remember().
SearchHelperListener::~SearchHelperListener() {
    if (menu_ != nullptr) menu_->forget();
}

void SearchHelperListener::valueChanged(vintrel::gui::CDrawContext* /*context*/,
                                        vintrel::gui::CControl* control) {
    // Only a simple menu reports a choice; any other control is ignored.
    const auto* menu = dynamic_cast<CMenuSimple*>(control);
    if (menu == nullptr) return;
    const int32_t index = menu->getCurrent();
    // setNames leaves the menu alone, so the menu can hold more entries than names_. If a menu of
    // 5 entries is followed by 3 names, choosing entry 4 does nothing.
    if (index < 0 || static_cast<size_t>(index) >= names_.size()) return;
    if (targetPart_ == nullptr || targetParameter_ < 0 || synth_ == nullptr) return;
    // kCurrentSound (-1) is resolved when the choice is made, so a pad field follows the sound
    // that is current then, not the one current at setTarget.
    const int32_t program =
        targetProgram_ == kCurrentSound ? synth_->currentSound() : targetProgram_;
    targetPart_->setText(program, targetParameter_, names_[index].c_str());
    synth_->refreshEditor();
}

void SearchHelperListener::attachMenu(COptionMenu* menu) {
    if (menu == nullptr) return;
    // The new menu is held before the old one is released, so attaching the same menu again never
    // drops its last hold in between.
    menu->remember();
    if (menu_ != nullptr) menu_->forget();
    menu_ = menu;
    fillMenu();
}

void SearchHelperListener::setTarget(Part_c* part, int32_t parameter, int32_t program) {
    targetPart_ = part;
    targetParameter_ = parameter;
    targetProgram_ = program;
}

void SearchHelperListener::addName(const std::string& text) {
    // The text is lower-cased before it is inserted, so "Rock" after "rock" adds nothing new.
    TextString lower(text);
    nameSet_.insert(lower.toLower());
    namesFromSet();
    fillMenu();
}

void SearchHelperListener::setNames(const std::set<std::string>& names) {
    // Unlike addName, setNames neither lower-cases nor refills the menu.
    nameSet_ = names;
    namesFromSet();
}

void SearchHelperListener::namesFromSet() {
    names_.assign(nameSet_.begin(), nameSet_.end());
}

// The name current before stays current in its new place, so the menu
// still marks the value chosen last.
void SearchHelperListener::fillMenu() {
    if (menu_ == nullptr) return;
    // The current entry's text is read before the entries are removed, so it can be found again in
    // its new place.
    const std::string current = menu_->getEntry(menu_->getCurrent());
    menu_->removeAllEntry();
    for (size_t i = 0; i < names_.size(); ++i) {
        menu_->addEntry(names_[i].c_str(), static_cast<int32_t>(i));
        if (names_[i] == current) menu_->setCurrent(static_cast<int32_t>(i));
    }
}

}  // namespace GUI
