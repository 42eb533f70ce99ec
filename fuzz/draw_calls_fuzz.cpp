// Fuzz target of the software draw context: random draw calls with any
// coordinates, clips, offsets and texts (clipped or fitted) into a small
// buffer, which must never be read or written outside.
#include <cstddef>
#include <cstdint>

#include "fuzz/draw_calls.h"
#include "platform/gui/c_draw_context.h"

namespace {

using namespace vintrel::gui;

// Reads four numbers in stream order left, top, right, bottom, each declarator being evaluated in
// turn; any int32 may come, so rects can be inverted, empty or far outside the buffer.
CRect rectFrom(fuzzing::DrawStream& in) {
    const int32_t l = in.number(), t = in.number(), r = in.number(), b = in.number();
    return {l, t, r, b};
}

void runOne(fuzzing::DrawStream& in, CDrawContext& c, const PixelBuffer& sprite) {
    using fuzzing::DrawOp;
    // The modulo maps every byte to an operation: with 11 operations, byte 13 gives 2, kStroke.
    const auto op = DrawOp(in.byte() % uint8_t(DrawOp::kCount));
    switch (op) {
        case DrawOp::kLine: {
            const CRect r = rectFrom(in);
            c.drawLine({r.left, r.top}, {r.right, r.bottom});
            break;
        }
        case DrawOp::kFill:
            c.fillRect(rectFrom(in));
            break;
        case DrawOp::kStroke:
            c.drawRect(rectFrom(in), CDrawStyle(in.byte() % 3));
            break;
        case DrawOp::kEllipse:
            c.drawEllipse(rectFrom(in), CDrawStyle(in.byte() % 3));
            break;
        case DrawOp::kText: {
            const CRect r = rectFrom(in);
            // One byte carries three choices: bit 0, alignment from bits 1 up modulo 3, truncation
            // from bits 3 up modulo 3; for 5 these are 1, 2 and 0. The text is read after it.
            const uint8_t how = in.byte();
            c.drawString(in.text(), r, how & 1, CHoriTxtAlign((how >> 1) % 3),
                         CTextTruncate((how >> 3) % 3));
            break;
        }
        case DrawOp::kClip:
            c.setClipRect(rectFrom(in));
            break;
        case DrawOp::kOffset: {
            // x is read in its own statement so that it comes before y in the stream.
            const int32_t x = in.number();
            c.setOffset({x, in.number()});
            break;
        }
        case DrawOp::kBlit: {
            const CRect r = rectFrom(in);
            const int32_t x = in.number();
            // Draws the 5 by 4 sprite into r from the offset (x, y); the last byte's bit 0 is the
            // fourth argument.
            c.drawPixels(sprite, r, {x, in.number()}, in.byte() & 1);
            break;
        }
        case DrawOp::kColour: {
            // One number sets the frame, fill and font colours together.
            const CColor colour = CColor::fromPixel(uint32_t(in.number()));
            c.setFrameColor(colour);
            c.setFillColor(colour);
            c.setFontColor(colour);
            break;
        }
        case DrawOp::kFont: {
            const int32_t id = in.number(), size = in.number();
            c.setFont(id, size, in.byte());
            break;
        }
        case DrawOp::kLineWidth:
            c.setLineWidth(in.number());
            break;
        case DrawOp::kCount:
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A 24 by 16 target is small enough that most fuzzed rects cross its edges.
    PixelBuffer target(24, 16, 0xFF000000);
    PixelBuffer sprite(5, 4, 0x80FF8040);
    CDrawContext context(target);
    fuzzing::DrawStream in(data, size);
    // At most 64 calls run per input; a call cut short by the end of the data still runs, since
    // reads past the end give 0.
    for (int calls = 0; calls < 64 && !in.done(); ++calls) runOne(in, context, sprite);
    return 0;
}
