// CSliceSelector: the slice view of a loop page - the loop's sample cut into
// its slices, each framed, coloured and labelled with its drum class and
// group. A click auditions a slice (louder higher up), a right click in the
// marker row inserts or removes a boundary, a drag moves one. The control
// edits the instrument's slice table and tells the instrument of each change.
//
// Pixels are worked out in 64-bit arithmetic and held within 0..width,
// whatever the table says; the columns are cached by the sample's data,
// frame count and a change count, and read only under the zone's try-lock.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/widgets/base/synth_access.h"
#include "gui/widgets/waveforms/c_sample_display_base.h"
#include "sound/sources/slicing/slice_record.h"

class SliceDisplayData_c;

namespace vintrel::gui {

class CBitmap;

class CSliceSelector : public CSampleDisplayBase_c {
public:
    static constexpr int32_t kCount = kMaxSlices;
    // The lowest pixels hold the marker row.
    static constexpr int32_t kMarkerRow = 5;
    static constexpr int32_t kFreeRows = 6;
    static constexpr int32_t kGrabPixels = 10;
    static constexpr int32_t kAuditionKey = 60;
    static constexpr int32_t kMinVelocity = 16;
    static constexpr CColor kEvenColor{88, 120, 117, 255};
    static constexpr CColor kOddColor{117, 120, 88, 255};
    static constexpr CColor kHighlightedColor{235, 235, 235, 255};
    static constexpr CColor kPlayingColor{175, 33, 31, 255};

    CSliceSelector(const CRect& size, CControlListenerVx* listener, int32_t tag,
                   CBitmap* background, CBitmap* marker, int32_t count, SliceDisplayData_c* slices,
                   SynthAccess_i* synth);

    // The pixel range of every used slice; unused ones (0, 0).
    void layoutSlices();
    // The middle pixel of a used slice, 0 otherwise.
    int32_t getSliceCenter(int32_t slice) const;
    // The last record with an end above 0, plus 1; -1 when none.
    int32_t usedSliceCount() const;
    // The used slice whose pixels hold x (from the left edge), a neighbour
    // between slices; -1 right of the last used slice or without slices.
    int32_t findSlice(int32_t x) const;
    // Splits slice a - 1 at frame b; slice a starts there.
    void insertSlice(int32_t a, int32_t b);
    // Slice a - 1 takes slice a's frames.
    void removeSlice(int32_t a);
    // The loop's sample was replaced: the columns are read again.
    void sampleChanged() { ++changeCount_; }

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    void setDirty(bool dirty = true) override;
    CColor getColumnColor(int32_t) override { return currentColor_; }

    int32_t getFirstPixel(int32_t slice) const;
    int32_t getLastPixel(int32_t slice) const;
    // Audition velocity for a press at y (from the top edge).
    int32_t velocityAt(int32_t y) const;
    // Frames per pixel over the used slices (0 without a usable width).
    int64_t framesPerPixel() const;
    // How often the columns were read from the sample.
    int32_t getColumnReads() const { return columnReads_; }

protected:
    ~CSliceSelector() override;

private:
    // What the cached columns were read from.
    struct ColumnKey {
        const float* data = nullptr;
        int64_t frames = -1;
        uint32_t changes = 0;
        bool operator==(const ColumnKey&) const = default;
    };

    SliceRecord* records() const;
    int64_t sampleFrames() const;
    // Reads the columns when the key changed and the zone is free; false
    // when there are none to draw.
    bool refreshColumns();
    void computeColumns(const float* data, int64_t frames);
    void drawSlice(CDrawContext* context, int32_t slice, bool withWave);
    int32_t grabbedMarker(int32_t x) const;
    void audition(CDrawContext* context, int32_t slice, int32_t y);
    void splitAt(CDrawContext* context, int32_t pressX);
    void dragBoundary(CDrawContext* context, int32_t slice);

    SliceDisplayData_c* slices_;
    SynthAccess_i* synth_;
    CBitmap* marker_;
    int32_t count_;
    int32_t width_;
    std::vector<int32_t> firstPixel_, lastPixel_;
    std::vector<int32_t> columnTop_, columnBottom_;
    CColor currentColor_ = kEvenColor;
    std::vector<CColor> lastColor_;
    ColumnKey cached_;
    uint32_t changeCount_ = 0;
    int32_t columnReads_ = 0;
};

}  // namespace vintrel::gui
