// CTextLabel: a control that shows a text in one font and colour over its
// background piece or a back colour, aligned left, centred or right; a text
// wider than the label is drawn a little smaller, or keeps its start and ends
// in "…".
#pragma once

#include <string>

#include "platform/gui/c_control.h"

namespace vintrel::gui {

class CTextLabel : public CControl {
public:
    CTextLabel(const CRect& size, const char* text = nullptr, CBitmap* background = nullptr);

    void setText(const char* text);
    const char* getText() const { return text_.c_str(); }
    void setFont(int32_t fontId) {
        fontId_ = fontId;
        setDirty(true);
    }
    int32_t getFont() const { return fontId_; }
    void setFontColor(CColor c) {
        fontColor_ = c;
        setDirty(true);
    }
    CColor getFontColor() const { return fontColor_; }
    void setBackColor(CColor c) {
        backColor_ = c;
        setDirty(true);
    }
    CColor getBackColor() const { return backColor_; }
    void setHoriAlign(CHoriTxtAlign align) {
        align_ = align;
        setDirty(true);
    }
    CHoriTxtAlign getHoriAlign() const { return align_; }
    // Which part of the background bitmap lies under the label.
    void setBackOffset(CPoint offset) { backOffset_ = offset; }

    void draw(CDrawContext* context) override;

private:
    std::string text_;
    int32_t fontId_ = kNormalFont;
    CColor fontColor_ = kWhiteCColor;
    CColor backColor_ = kBlackCColor;
    CHoriTxtAlign align_ = kCenterText;
    CPoint backOffset_;
};

}  // namespace vintrel::gui
