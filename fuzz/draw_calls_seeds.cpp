// Writes the seed files of the draw-call fuzz target: streams of lines,
// fills, outlines, texts, clips, offsets and blits, inside and across the
// buffer's edges.
//   draw_calls_seeds fuzz/corpus/draw_calls_fuzz
#include <cstdio>
#include <string>

#include "fuzz/draw_calls.h"
#include "fuzz/seed_file.h"

using fuzzing::DrawOp;
using fuzzing::DrawWriter;

namespace {

// Writes the four numbers in the order rectFrom reads them.
DrawWriter& rect(DrawWriter& w, int32_t l, int32_t t, int32_t r, int32_t b) {
    return w.number(l).number(t).number(r).number(b);
}

}  // namespace

int main(int argc, char** argv) {
    if (!fuzzing::hasSeedFolderArgument(argc, argv)) return 2;
    DrawWriter shapes;
    rect(shapes.op(DrawOp::kLine), 0, 0, 20, 10);
    rect(shapes.op(DrawOp::kFill), 2, 2, 6, 5);
    // Left -3 and right 30 cross both side edges of the 24 by 16 buffer; style byte 2.
    rect(shapes.op(DrawOp::kStroke), -3, 1, 30, 12).byte(2);
    rect(shapes.op(DrawOp::kEllipse), 4, 4, 14, 12).byte(1);
    DrawWriter texts;
    texts.op(DrawOp::kColour).number(int32_t(0xFFF1EADC));
    texts.op(DrawOp::kFont).number(6).number(0).byte(1);
    // Option byte 2 gives bit 0 clear, alignment 1, truncation 0; byte 5 below gives bit 0 set and
    // alignment 2.
    rect(texts.op(DrawOp::kText), 0, 0, 24, 16).byte(2).text("Kick 1");
    // A rect past the left edge, with text bytes above 127.
    rect(texts.op(DrawOp::kText), -5, 3, 12, 9).byte(5).text("\xC3\xA9t\xE9");
    DrawWriter nested;
    nested.op(DrawOp::kOffset).number(3).number(2);
    rect(nested.op(DrawOp::kClip), 0, 0, 10, 8);
    // The blit rect starts above and left of the clip, with sprite offset (1, 0) and flag 1.
    rect(nested.op(DrawOp::kBlit), -2, -2, 8, 8).number(1).number(0).byte(1);
    nested.op(DrawOp::kLineWidth).number(3);
    // A line drawn right to left, ending below the clip rect.
    rect(nested.op(DrawOp::kLine), 10, 0, -4, 12);
    const std::string folder = argv[1];
    // Writes three seed files; the && chain stops at the first failed write.
    const bool ok =
        fuzzing::writeSeedFile(folder + "/shapes", shapes.bytes.data(), shapes.bytes.size()) &&
        fuzzing::writeSeedFile(folder + "/texts", texts.bytes.data(), texts.bytes.size()) &&
        fuzzing::writeSeedFile(folder + "/nested", nested.bytes.data(), nested.bytes.size());
    if (!ok) std::fprintf(stderr, "cannot write the seeds into %s\n", argv[1]);
    return ok ? 0 : 1;
}
