// CParamDisplay: a control that draws a text over its background piece (or a
// back colour) in a font, colour and alignment; the base of menus and text
// fields. A text wider than the control is drawn a little smaller, or keeps
// its start and ends in "…".
#pragma once

#include <string>

#include "platform/gui/c_control.h"

namespace vintrel::gui {

class CParamDisplay : public CControl {
public:
    CParamDisplay(const CRect& size, CControlListener* listener, int32_t tag, CBitmap* background);

    void setFont(int32_t fontId) {
        fontId_ = fontId;
        setDirty(true);
    }
    int32_t getFont() const { return fontId_; }
    virtual void setFontColor(CColor c) {
        fontColor_ = c;
        setDirty(true);
    }
    CColor getFontColor() const { return fontColor_; }
    void setBackColor(CColor c) {
        backColor_ = c;
        setDirty(true);
    }
    CColor getBackColor() const { return backColor_; }
    virtual void setHoriAlign(CHoriTxtAlign align) {
        align_ = align;
        setDirty(true);
    }
    CHoriTxtAlign getHoriAlign() const { return align_; }
    void setTxtFace(int32_t face) { face_ = face; }
    int32_t getTxtFace() const { return face_; }
    // Which part of the background bitmap lies under the display.
    void setBackOffset(CPoint offset) { backOffset_ = offset; }
    CPoint getBackOffset() const { return backOffset_; }
    // A field's box over the background, drawn while the display takes a
    // press: an empty text field still shows where it acts. None while the
    // rim is clear.
    void setFieldBox(CColor fill, CColor rim) {
        boxFill_ = fill;
        boxRim_ = rim;
        setDirty(true);
    }
    bool showsFieldBox() const {
        return boxRim_.alpha != 0 && (getMouseEnabled() || boxWithoutPress_);
    }
    // A display that takes no press but shows a name that comes and goes
    // keeps its box too: its place shows while it is empty.
    void keepFieldBox(bool kept) {
        boxWithoutPress_ = kept;
        setDirty(true);
    }
    // Where the text goes: clear of the field box's rim when it shows one,
    // moved down by the text shift.
    CRect textArea() const;
    // Moves the text down (up, where negative) by `rows` in the display: a
    // display right under another control's picture draws its text away
    // from it, a box whose font sits low keeps its text off its bottom rim.
    void setTextShift(int32_t rows) {
        textShift_ = rows;
        setDirty(true);
    }

protected:
    // The background piece or colour, the field's box, then `text`; a text
    // wider than the display is fitted, keeping its start unless `truncate`
    // says otherwise.
    void drawText(CDrawContext* context, const std::string& text,
                  CTextTruncate truncate = kTruncateEnd);

private:
    int32_t fontId_ = kNormalFontSmall;
    int32_t face_ = kNormalFace;
    CColor fontColor_ = kWhiteCColor;
    CColor backColor_ = kBlackCColor;
    CHoriTxtAlign align_ = kCenterText;
    CPoint backOffset_;
    CColor boxFill_ = kTransparentCColor;
    CColor boxRim_ = kTransparentCColor;
    int32_t textShift_ = 0;
    bool boxWithoutPress_ = false;
};

}  // namespace vintrel::gui
