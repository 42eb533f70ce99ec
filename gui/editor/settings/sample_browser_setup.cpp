// The sample folder list of the settings page: its rows, name fields, drops
// and removals.
#include "gui/editor/settings/sample_browser_setup.h"

#include <algorithm>

#include "gui/widgets/lists/browser_scroll_bar.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_drag_container.h"
#include "platform/gui/c_draw_context.h"

namespace GUI {

namespace {

// Rows start at x 71. The name fields span x 4 to 75.
constexpr int32_t kRowX = 71;
constexpr int32_t kFieldLeft = 4;
constexpr int32_t kFieldRight = 75;
// This amount and the scroll bar width are taken off the list width to size a row.
constexpr int32_t kRowInset = 76;
const CColor kNameColor{223, 205, 4, 255};
const CColor kRowColors[4] = {kBlackCColor, CColor{223, 205, 4, 255}, kBlackCColor,
                              CColor{240, 215, 4, 255}};
// Mouse area for vacant rows, so they take no clicks.
const CRect kNoArea(-1, -1, -1, -1);
// A folder row's name keeps this much room at the right for the remove icon.
constexpr int32_t kRemoveIconRoom = 20;
// Font size that nameLook sets for the folder path.
constexpr int32_t kNameSize = 9;

// The name after the last separator, as written: a folder on disk may be
// named with characters a cleaned path would lose.
TextString lastComponent(const TextString& path) {
    // A path with no slash is returned whole; "/x/Drums" gives "Drums".
    const size_t slash = path.rfind('/');
    return slash == TextString::npos ? path : TextString(path.substr(slash + 1));
}

}  // namespace

SampleBrowserSetup_c::SampleBrowserSetup_c(int32_t x, int32_t y, int32_t width, int32_t height,
                                           CFrame* frame, CBitmap* background,
                                           CControlListenerVx* listener, int32_t tag)
    : BrowserContainer_i(x, y, width, height, frame, background, listener, tag) {
    resetSelection();
}

void SampleBrowserSetup_c::setBitmaps(CBitmap* rowBackground, CBitmap* selectedBackground,
                                      CBitmap* removeIcon) {
    rowBackground_ = rowBackground;
    selectedBackground_ = selectedBackground;
    removeIcon_ = removeIcon;
}

CTextEdit* SampleBrowserSetup_c::nameField(int32_t index) const {
    return index >= 0 && index < fieldCount() ? nameFields_[size_t(index)] : nullptr;
}

// Any previous selection and scroll are dropped before the rows are rebuilt.
void SampleBrowserSetup_c::setFolders(const SampleFolders::UserList& folders) {
    clearSelection();
    setScrollOffset(0);
    folders_ = folders;
    rebuildItems();
}

// The instrument answers each edit with the whole list, shown at once.
void SampleBrowserSetup_c::send(const SampleFolders::Edit& edit) {
    // With no instrument set, the edit is dropped.
    if (instrument_) instrument_->editUserSamplePaths(edit);
}

// Renames are collected first and sent afterwards, because each send can bring setFolders back,
// which rewrites folders_ and every field's text. Only indexes that have both a folder and a field
// are compared.
void SampleBrowserSetup_c::applyNames() {
    std::vector<SampleFolders::Edit> renames;
    for (size_t i = 0; i < folders_.size() && i < nameFields_.size(); ++i) {
        TextString name(nameFields_[i]->getText());
        name.trim();
        if (name != folders_[i].name)
            renames.push_back({SampleFolders::Edit::kRename, folders_[i], name});
    }
    for (const SampleFolders::Edit& rename : renames) send(rename);
}

// Only file-type items with a positive size are taken, read as exactly size bytes. Each dropped
// directory is a separate add edit, so dropping two folders sends two edits.
void SampleBrowserSetup_c::addDroppedFolders(CDragContainer* drag) {
    if (!drag) return;
    int32_t size = 0, type = 0;
    for (const void* item = drag->first(size, type); item; item = drag->next(size, type)) {
        if (type != CDragContainer::kFile || size <= 0) continue;
        const TextString given(std::string(static_cast<const char*>(item), size_t(size)));
        const Tool::Disk::Path_c path = Tool::Disk::Path_c::existingFolderAsGiven(given);
        if (path.isDirectory())
            send({SampleFolders::Edit::kAdd, {path, lastComponent(path.getText())}, {}});
    }
}

bool SampleBrowserSetup_c::onDrop(CDrawContext*, CDragContainer* drag, const CPoint&) {
    addDroppedFolders(drag);
    return true;
}

// Acts only when the click landed on the remove icon, which mouse recorded before selection. A
// click on a vacant row past the folders sends nothing but still returns true.
bool SampleBrowserSetup_c::itemSelected(int32_t index, int32_t) {
    auto* row = dynamic_cast<SampleBrowserSetupItem_c*>(getItem(index));
    if (!row || !row->clickedOnRemove()) return false;
    if (index < int32_t(folders_.size()))
        send({SampleFolders::Edit::kRemove, folders_[size_t(index)], {}});
    return true;
}

// Rows and name fields are counted separately, so a shortfall in either is made up. A row's width
// is capped at the background bitmap's width.
void SampleBrowserSetup_c::growTo(size_t count) {
    const int32_t rowWidth = std::min(getWidth() - kScrollBarWidth - kRowInset,
                                      rowBackground_ ? rowBackground_->getWidth() : getWidth());
    for (size_t i = items().size(); i < count; ++i) {
        const int32_t y = 1 + kRowHeight * int32_t(i);
        auto* row = new SampleBrowserSetupItem_c(this, int32_t(i), kRowX, y, rowWidth, removeIcon_,
                                                 rowBackground_, selectedBackground_);
        appendItem(row);
    }
    for (size_t i = nameFields_.size(); i < count; ++i) {
        const int32_t y = 1 + kRowHeight * int32_t(i);
        // Every field reports to changeListener_, so any edit runs applyNames over all fields.
        auto* field = new CTextEdit(CRect(kFieldLeft, y, kFieldRight, y + kRowHeight),
                                    &changeListener_, getTag(), "", nullptr);
        field->setTransparency(true);
        field->setFont(kNormalFontVerySmall);
        field->setFontColor(kNameColor);
        field->setHoriAlign(kLeftText);
        nameFields_.push_back(field);
        addView(field);
    }
}

// The row shows the folder's path and the field its editable name. Fields of vacant rows are
// emptied and stop taking the mouse.
void SampleBrowserSetup_c::refreshRows() {
    for (int32_t i = 0; i < getItemCount(); ++i) {
        BrowserItem_i* row = getItem(i);
        CTextEdit* field = nameField(i);
        const bool used = i < int32_t(folders_.size());
        row->setVacant(!used);
        row->setMouseableArea(used ? row->getViewSize() : kNoArea);
        row->setName(used ? std::string(folders_[size_t(i)].path.getText()) : std::string());
        if (!field) continue;
        field->setText(used ? folders_[size_t(i)].name.c_str() : "");
        field->setMouseEnabled(used);
    }
}

// Growing comes first, so refreshRows finds a row and a field for every folder.
void SampleBrowserSetup_c::rebuildItems() {
    growTo(folders_.size());
    refreshRows();
    clearSelection();
    getScrollBar()->setContentHeight(int32_t(folders_.size()) * kRowHeight);
    layoutItems();
}

// Field i is placed at i times its height plus the scroll offset. With 13-pixel fields and an
// offset of -26, field 1 sits at -13 and is hidden, while field 2 sits at 0 and shows.
void SampleBrowserSetup_c::layoutItems() {
    for (size_t i = 0; i < nameFields_.size(); ++i) {
        CTextEdit* field = nameFields_[i];
        CRect moved = field->getViewSize();
        moved.moveTo(moved.left, int32_t(i) * moved.height() + getScrollOffset());
        field->setViewSize(moved, false);
        field->setMouseableArea(moved);
        // A field scrolled out of the list stays a child but is neither drawn nor hit.
        field->setVisible(moved.top >= 0 && moved.top < getHeight());
        field->setDirty(true);
    }
    BrowserContainer_i::layoutItems();
}

SampleBrowserSetupItem_c::SampleBrowserSetupItem_c(SampleBrowserSetup_c* list, int32_t index,
                                                   int32_t x, int32_t y, int32_t width,
                                                   CBitmap* removeIcon, CBitmap* background,
                                                   CBitmap* secondBackground)
    : BrowserItem_i(list, index, x, y, width, BrowserContainer_i::kRowHeight, list->getListener(),
                    list->getTag()),
      removeIcon_(removeIcon),
      background_(background),
      secondBackground_(secondBackground) {
    setTransparency(true);
    setColors(kRowColors[0], kRowColors[1], kRowColors[2], kRowColors[3]);
    // Called here so that removeBox_ is set: during the base constructor, this class's moveTo
    // override would not run.
    moveTo(x, y);
}

// The box is the icon's size, 5 pixels in from the right edge and 3 down from the top, and is
// recomputed on every move.
void SampleBrowserSetupItem_c::moveTo(int32_t x, int32_t y) {
    BrowserItem_i::moveTo(x, y);
    const CRect r = getViewSize();
    const int32_t w = removeIcon_ ? removeIcon_->getWidth() : 0;
    const int32_t h = removeIcon_ ? removeIcon_->getHeight() : 0;
    removeBox_[0] = r.right - 5 - w;
    removeBox_[1] = r.top + 3;
    removeBox_[2] = r.right - 5;
    removeBox_[3] = r.top + 3 + h;
}

void SampleBrowserSetupItem_c::mouse(CDrawContext* context, CPoint& where, int32_t buttons) {
    // pressed serves only the hit test. The base handler still gets buttons unchanged, -1
    // included.
    const int32_t pressed = buttons == -1 ? (context ? context->getMouseButtons() : 0) : buttons;
    clickedOnRemove_ = (pressed & kLButton) && removeBox().pointInsideInclusive(where);
    BrowserItem_i::mouse(context, where, buttons);
}

// A drop on a row is passed to its list, so it adds folders just as a drop on the list does.
bool SampleBrowserSetupItem_c::onDrop(CDrawContext*, CDragContainer* drag, const CPoint&) {
    if (auto* list = static_cast<SampleBrowserSetup_c*>(getContainer()))
        list->addDroppedFolders(drag);
    return true;
}

// The name in the list's smaller size and second colour, where it stands,
// selected or not, clear of the remove icon at the right.
BrowserItem_i::NameLook SampleBrowserSetupItem_c::nameLook() const {
    // The name area keeps the full row height and gives up kRemoveIconRoom at the right.
    NameLook look = BrowserItem_i::nameLook();
    look.area.top = getViewSize().top;
    look.area.bottom = getViewSize().bottom;
    look.area.right -= kRemoveIconRoom;
    look.font.size = kNameSize;
    look.colour = getColor(1);
    return look;
}

void SampleBrowserSetupItem_c::draw(CDrawContext* context) {
    // Vacant rows, and calls without a context, draw nothing. The order is base, background, name,
    // then the remove icon on top.
    if (isVacant() || !context) return;
    BrowserItem_i::draw(context);
    if (background_) background_->draw(context, getViewSize());
    drawName(context);
    if (removeIcon_) removeIcon_->draw(context, removeBox());
}

}  // namespace GUI
