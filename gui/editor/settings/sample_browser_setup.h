// GUI::SampleBrowserSetup_c: the settings page's list of the user's sample
// folders, a row each with an editable display name, the folder's path and a
// remove icon. Folders dropped from the file manager join the list. Each
// addition, removal and rename goes to the instrument as an edit of the list
// every instance shares, so that what another instance changed meanwhile
// stays; the instrument gives the list back through setFolders. Window
// thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/widgets/lists/browser_container_i.h"
#include "gui/widgets/lists/browser_item_i.h"
#include "instrument/content/sample_folders.h"
#include "platform/gui/c_text_edit.h"

class Vintrel_c;

namespace GUI {

class SampleBrowserSetup_c : public BrowserContainer_i {
public:
    // Reports every name field's change to its list.
    class ChangeListener : public CControlListenerVx {
    public:
        explicit ChangeListener(SampleBrowserSetup_c* owner) : owner_(owner) {}
        void valueChanged(CDrawContext*, CControl*) override { owner_->applyNames(); }
        int32_t controlModifierClicked(CDrawContext*, CControl*, int32_t) override { return 0; }
        void controlClicked(CDrawContext*, CControl*, bool) override {}

    private:
        SampleBrowserSetup_c* owner_;
    };

    SampleBrowserSetup_c(int32_t x, int32_t y, int32_t width, int32_t height, CFrame* frame,
                         CBitmap* background, CControlListenerVx* listener, int32_t tag);

    // The instrument that applies the edits; none stores nothing.
    void setInstrument(Vintrel_c* instrument) { instrument_ = instrument; }
    void setBitmaps(CBitmap* rowBackground, CBitmap* selectedBackground, CBitmap* removeIcon);
    // The instrument's list, shown from the top with nothing selected.
    void setFolders(const SampleFolders::UserList& folders);
    // Every name field read back, trimmed: each that differs from its
    // folder's name renames that folder.
    void applyNames();
    // The dropped folders added under their last path component.
    void addDroppedFolders(CDragContainer* drag);

    bool onDrop(CDrawContext* context, CDragContainer* drag, const CPoint& where) override;
    bool itemSelected(int32_t index, int32_t buttons) override;
    void rebuildItems() override;
    void layoutItems() override;

    const SampleFolders::UserList& folders() const { return folders_; }
    CTextEdit* nameField(int32_t index) const;
    int32_t fieldCount() const { return int32_t(nameFields_.size()); }

protected:
    ~SampleBrowserSetup_c() override = default;

private:
    void send(const SampleFolders::Edit& edit);
    // Rows and name fields are only ever appended: a rebuild can run inside
    // a row's own drop or click, which the kit goes on with afterwards.
    void growTo(size_t count);
    void refreshRows();

    SampleFolders::UserList folders_;
    std::vector<CTextEdit*> nameFields_;
    CBitmap* removeIcon_ = nullptr;
    CBitmap* rowBackground_ = nullptr;
    CBitmap* selectedBackground_ = nullptr;
    ChangeListener changeListener_{this};
    Vintrel_c* instrument_ = nullptr;
};

// One row: the folder's path and the remove icon.
class SampleBrowserSetupItem_c : public BrowserItem_i {
public:
    SampleBrowserSetupItem_c(SampleBrowserSetup_c* list, int32_t index, int32_t x, int32_t y,
                             int32_t width, CBitmap* removeIcon, CBitmap* background,
                             CBitmap* secondBackground);

    void draw(CDrawContext* context) override;
    // Notes whether the left button landed on the remove icon, then selects.
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    bool onDrop(CDrawContext* context, CDragContainer* drag, const CPoint& where) override;
    void moveTo(int32_t x, int32_t y) override;
    NameLook nameLook() const override;

    bool clickedOnRemove() const { return clickedOnRemove_; }
    CRect removeBox() const {
        return CRect(removeBox_[0], removeBox_[1], removeBox_[2], removeBox_[3]);
    }

protected:
    ~SampleBrowserSetupItem_c() override = default;

private:
    CBitmap* removeIcon_;
    CBitmap* background_;
    CBitmap* secondBackground_;
    int32_t removeBox_[4] = {0, 0, 0, 0};
    bool clickedOnRemove_ = false;
};

}  // namespace GUI
