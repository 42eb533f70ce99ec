// CDrawContext: software drawing into a PixelBuffer. Coordinates are those of
// the view being drawn: an offset moves them into the buffer, and every write
// is clipped to the clip rectangle and the buffer, whatever the coordinates.
//
// Pixel rules: a line from a to b sets every pixel of it but b; fillRect covers
// left <= x < right, top <= y < bottom; a stroked rectangle is the outline of
// that same area; drawString aligns left, centre or right, centres vertically
// and clips to its rectangle.
#pragma once

#include <string_view>

#include "platform/gui/c_color.h"
#include "platform/gui/c_point.h"
#include "platform/gui/c_rect.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui {

class InputSource;

class CDrawContext {
public:
    // Draws into `target`; `input` answers the pointer questions (may be null).
    explicit CDrawContext(PixelBuffer& target, InputSource* input = nullptr);
    virtual ~CDrawContext() = default;
    CDrawContext(const CDrawContext&) = delete;
    CDrawContext& operator=(const CDrawContext&) = delete;

    PixelBuffer& buffer() { return target_; }

    // Offset of the current view's origin in the buffer.
    void setOffset(CPoint offset) { offset_ = offset; }
    CPoint getOffset() const { return offset_; }
    // Clip rectangle in current coordinates; stored in buffer coordinates.
    void setClipRect(const CRect& clip);
    CRect getClipRect() const;
    void resetClipRect() { clip_ = target_.bounds(); }

    void setFrameColor(CColor c) { frameColor_ = c; }
    CColor getFrameColor() const { return frameColor_; }
    void setFillColor(CColor c) { fillColor_ = c; }
    CColor getFillColor() const { return fillColor_; }
    void setFontColor(CColor c) { fontColor_ = c; }
    CColor getFontColor() const { return fontColor_; }
    void setLineWidth(int32_t width) { lineWidth_ = width < 1 ? 1 : (width > 64 ? 64 : width); }
    int32_t getLineWidth() const { return lineWidth_; }
    void setLineStyle(CLineStyle style) { lineStyle_ = style; }
    CLineStyle getLineStyle() const { return lineStyle_; }
    // A size of 0 takes the table's size for the id.
    void setFont(int32_t fontId, int32_t size = 0, int32_t style = 0);
    int32_t getFont() const { return fontId_; }
    int32_t getFontSize() const { return fontSize_; }
    int32_t getFontStyle() const { return fontStyle_; }

    void moveTo(CPoint p) { pen_ = p; }
    CPoint getPenPos() const { return pen_; }
    // Line from the pen to p in the frame colour; the pen moves to p.
    void lineTo(CPoint p);
    void drawLine(CPoint from, CPoint to);
    void drawPoint(CPoint p, CColor color);
    void drawRect(const CRect& rect, CDrawStyle style = kDrawStroked);
    void fillRect(const CRect& rect);
    void drawEllipse(const CRect& rect, CDrawStyle style = kDrawStroked);

    // Text in the font colour; `opaque` first fills the rectangle. A text
    // wider than the rectangle is clipped, or fitted as `truncate` says.
    void drawString(std::string_view text, const CRect& rect, bool opaque = false,
                    CHoriTxtAlign align = kCenterText, CTextTruncate truncate = kTruncateNone);
    int32_t getStringWidth(std::string_view text);

    // Copies (or, with blend, lays over by alpha) the part of `source` that
    // starts at `sourceOffset` onto `dest`.
    void drawPixels(const PixelBuffer& source, const CRect& dest, CPoint sourceOffset, bool blend);

    // The pointer, in current coordinates, and the live buttons and modifiers.
    CPoint getMouseLocation() const;
    int32_t getMouseButtons() const;
    InputSource* input() const { return input_; }
    void setInput(InputSource* input) { input_ = input; }

private:
    // Buffer-coordinate clip, within the buffer.
    CRect effectiveClip() const;
    void plot(int32_t x, int32_t y, uint32_t pixel);
    void fillSpan(CRect absolute, uint32_t pixel);

    PixelBuffer& target_;
    InputSource* input_;
    CPoint offset_;
    CRect clip_;
    CPoint pen_;
    CColor frameColor_ = kBlackCColor;
    CColor fillColor_ = kWhiteCColor;
    CColor fontColor_ = kBlackCColor;
    int32_t lineWidth_ = 1;
    CLineStyle lineStyle_ = kLineSolid;
    int32_t fontId_ = kNormalFont;
    int32_t fontSize_ = 0;
    int32_t fontStyle_ = 0;
};

}  // namespace vintrel::gui
