// GUI::BrowserContainer_i::VScrollBar_c: a list's own narrow scroll bar. It
// holds the rows' total height and the thumb, moves the list by steps of one
// row or pages of nine, and runs the press loops of its end buttons, its track
// and its thumb. Only the thumb is drawn; track and buttons come from the
// list's background.
#pragma once

#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/lists/browser_container_i.h"

namespace GUI {

class BrowserContainer_i::VScrollBar_c : public CControlVx {
public:
    static constexpr int32_t kStep = 13;
    static constexpr int32_t kPage = 117;
    // The pace of the button and track loops.
    static constexpr uint32_t kRepeatMs = 50;
    static constexpr int32_t kMinThumb = 5;

    VScrollBar_c(BrowserContainer_i* container, int32_t x, int32_t y, int32_t width, int32_t height,
                 CControlListenerVx* listener, int32_t tag);

    // The rows' total height; the thumb's length follows.
    void setContentHeight(int32_t pixels);
    // One row towards the start or the end, without waiting.
    void stepUp();
    void stepDown();
    void pageUp();
    void pageDown();
    void setBarColor(CColor color) { barColor_ = color; }

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;

    int32_t getContentHeight() const { return contentHeight_; }
    float getThumbPosition() const { return thumbPosition_; }
    int32_t getThumbLength() const { return thumbLength_; }
    const CRect& getThumbRect() const { return thumb_; }
    const CRect& getTrackRect() const { return track_; }
    const CRect& getUpButtonRect() const { return upButton_; }
    const CRect& getDownButtonRect() const { return downButton_; }
    bool atStart() const;
    bool atEnd() const;
    // The thumb after the list's offset changed: 0 while the content fits.
    void followOffset();

protected:
    ~VScrollBar_c() override = default;

private:
    // View height - content height: 0 or more while the content fits.
    int64_t slack() const;
    // Track length - thumb length: the distance the thumb can travel.
    int32_t travel() const;
    CRect thumbRectAt(float position) const;
    // Moves the list by `amount` pixels; false when it was already at that end.
    bool moveUp(int32_t amount);
    bool moveDown(int32_t amount);
    void afterMove();
    void repeatWhileHeld(CDrawContext* context, bool up, bool page, CPoint where);
    void dragThumb(CDrawContext* context, CPoint where);

    int32_t contentHeight_ = 0;
    float thumbPosition_ = 0;
    int32_t thumbLength_ = kMinThumb;
    int32_t step_ = kStep;
    int32_t page_ = kPage;
    CColor barColor_ = kWhiteCColor;
    CRect track_, upButton_, downButton_, thumb_;
    BrowserContainer_i* container_;
};

}  // namespace GUI
