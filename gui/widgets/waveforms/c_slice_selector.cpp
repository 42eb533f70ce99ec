// The loop's slice view: layout, columns, drawing, auditions and edits.
#include "gui/widgets/waveforms/c_slice_selector.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "framework/base/data/slice_info.h"
#include "framework/base/parts/note.h"
#include "platform/gui/c_bitmap.h"
#include "sound/sources/samples/wave_sample.h"
#include "sound/sources/slicing/slice_display_data.h"

namespace vintrel::gui {
namespace {

// Drawn at the top-left of a slice for drum classes 0 to 2; drawSlice skips any other class value.
constexpr const char* kClassLetters[] = {"K", "S", "H"};

// Ten group colours, picked as group - 1 with the group capped at 10, so every group above 10
// shares the last colour.
constexpr CColor kGroupColors[] = {
    {246, 235, 21, 255}, {143, 214, 0, 255}, {0, 176, 19, 255},  {16, 231, 224, 255},
    {6, 155, 221, 255},  {6, 51, 221, 255},  {135, 0, 209, 255}, {221, 6, 155, 255},
    {221, 51, 6, 255},   {221, 147, 6, 255},
};

// Frame positions are computed in 64 bits and stored in 32-bit records; clamping keeps an
// oversized value at INT32_MAX instead of wrapping it negative.
int32_t toInt32(int64_t v) {
    return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

// The slice count is clamped to 0..kCount. The base gets one entry per slice plus entry 0, which
// audition sends its tag from. The column tables get width + 5 entries, so every x in 0..width - 1
// that drawSlice reads is in range.
CSliceSelector::CSliceSelector(const CRect& size, CControlListenerVx* listener, int32_t tag,
                               CBitmap*, CBitmap* marker, int32_t count, SliceDisplayData_c* slices,
                               SynthAccess_i* synth)
    : CSampleDisplayBase_c(size, listener, tag, std::clamp(count, 0, kCount) + 1),
      slices_(slices),
      synth_(synth),
      marker_(marker),
      count_(std::clamp(count, 0, kCount)),
      width_(std::max(size.width(), 0)),
      firstPixel_(size_t(count_), -1),
      lastPixel_(size_t(count_), -1),
      columnTop_(size_t(width_) + 5, 0),
      columnBottom_(size_t(width_) + 5, 0),
      lastColor_(size_t(count_), kEvenColor) {
    // Entries 1..count get tags tag + 1..tag + count.
    for (int32_t i = 1; i <= count_; ++i) setValueTag(i, tag + i);
    setWheelMode(kWheelIgnored);
    // Remembered here and forgotten in the destructor, so the marker bitmap stays held for the
    // control's lifetime.
    if (marker_) marker_->remember();
}

CSliceSelector::~CSliceSelector() {
    if (marker_) marker_->forget();
}

SliceRecord* CSliceSelector::records() const {
    return slices_ ? slices_->slices : nullptr;
}

// Scans from the end, so an unused record between used ones is still counted. Example: ends {100,
// 200, 0, 0} give 2. With no used record it gives -1, not 0, so callers test n <= 0 or loop while
// j < n.
int32_t CSliceSelector::usedSliceCount() const {
    const SliceRecord* r = records();
    if (!r) return -1;
    for (int32_t i = count_ - 1; i >= 0; --i)
        if (r[i].endFrame > 0) return i + 1;
    return -1;
}

// A slice index outside 0..count - 1 reads as pixel 0 instead of indexing past the vectors.
int32_t CSliceSelector::getFirstPixel(int32_t slice) const {
    return slice >= 0 && slice < count_ ? firstPixel_[size_t(slice)] : 0;
}

int32_t CSliceSelector::getLastPixel(int32_t slice) const {
    return slice >= 0 && slice < count_ ? lastPixel_[size_t(slice)] : 0;
}

int32_t CSliceSelector::getSliceCenter(int32_t slice) const {
    if (slice < 0 || slice >= usedSliceCount()) return 0;
    // The sum is taken in 64 bits before halving.
    return int32_t((int64_t(getFirstPixel(slice)) + getLastPixel(slice)) / 2);
}

void CSliceSelector::setDirty(bool dirty) {
    CSampleDisplayBase_c::setDirty(dirty);
    // Every dirty mark re-lays out the slices, so edits to the table reach the pixel ranges before
    // the next draw or hit test.
    layoutSlices();
}

// Frames to pixels in 64 bits, held within 0..width whatever the table says.
void CSliceSelector::layoutSlices() {
    const SliceRecord* r = records();
    if (!r || count_ == 0) return;
    WaveSample_c* sample = slices_->sample;
    // With the zone busy, the previous pixel ranges are kept unchanged. Only the length is read
    // under the lock.
    if (sample && !sample->lock.tryLock()) return;
    const int64_t frames = sample ? sample->getLength() : 0;
    if (sample) sample->lock.unlock();
    std::fill(firstPixel_.begin(), firstPixel_.end(), 0);
    std::fill(lastPixel_.begin(), lastPixel_.end(), 0);
    if (frames <= 0) return;
    // Example: width 400, 48000 frames, frame 12000 gives 400 * 12000 / 48000 = 100. A negative
    // frame or one past the end clamps to 0 or the width.
    const auto pixel = [&](int32_t frame) {
        return int32_t(std::clamp<int64_t>(int64_t(width_) * frame / frames, 0, width_));
    };
    for (int32_t j = 0, n = usedSliceCount(); j < n; ++j) {
        firstPixel_[size_t(j)] = pixel(r[j].startFrame);
        lastPixel_[size_t(j)] = pixel(r[j].endFrame);
    }
}

// A binary search over the used slices. With four 100-pixel slices, x = 250 hits slice 2 on the
// first probe, and x = 150 probes 2, then 0, then 1. With n = -1, mid is 0 >= n, so the search
// returns -1 at once.
int32_t CSliceSelector::findSlice(int32_t x) const {
    const int32_t n = usedSliceCount();
    int32_t lo = 0, hi = n, mid = n / 2;
    while (true) {
        if (mid < 0 || mid >= n) return -1;
        if (x < getFirstPixel(mid)) {
            hi = mid - 1;
            if (hi <= lo) return hi;
        } else if (x > getLastPixel(mid)) {
            lo = mid + 1;
            if (hi < lo) return -1;
        } else {
            return mid;
        }
        mid = lo + (hi - lo) / 2;
    }
}

int32_t CSliceSelector::velocityAt(int32_t y) const {
    const int32_t height = getHeight();
    if (height <= 0) return Note_c::kMaxVelocity;
    // y = 25 on a height of 100 gives 0.75 * kMaxVelocity, truncated. Presses near the bottom are
    // raised to kMinVelocity, and a zero height gives full velocity.
    const double v = (1.0 - double(y) / height) * Note_c::kMaxVelocity;
    if (v <= kMinVelocity) return kMinVelocity;
    return std::clamp(int32_t(v), 1, Note_c::kMaxVelocity);
}

int64_t CSliceSelector::framesPerPixel() const {
    const int32_t n = usedSliceCount();
    if (n <= 0 || width_ <= 0) return 0;
    // Uses the last used slice's end frame rather than the sample length, truncated. Example: end
    // 48000 over 400 pixels gives 120. Fewer frames than pixels give 0, which disables splits and
    // drags.
    return int64_t(records()[n - 1].endFrame) / width_;
}

bool CSliceSelector::refreshColumns() {
    WaveSample_c* sample = slices_ ? slices_->sample : nullptr;
    if (!sample || !sample->lock.tryLock()) return false;
    // The key holds the data pointer, the frame count and changeCount_. A new buffer, a new length
    // or a sampleChanged call each force a reread. While the key is unchanged the cached columns
    // are reused, and the function still returns true.
    const ColumnKey key{sample->getLeft(), sample->getLength(), changeCount_};
    const bool readable = key.data && key.frames > 0;
    if (readable && !(key == cached_)) {
        computeColumns(key.data, key.frames);
        cached_ = key;
        ++columnReads_;
    }
    sample->lock.unlock();
    return readable;
}

// Column i covers frames up to (i + 1) F / W - 1, never past the last frame.
void CSliceSelector::computeColumns(const float* data, int64_t frames) {
    // Each level maps to row half - level * half, so +1 is row 0. That puts the minimum's row in
    // columnTop_ and the maximum's row in columnBottom_. Example: 1000 frames over 400 columns
    // gives column 0 frames 0..1 and column 1 frames 2..4.
    const float half = float(getHeight() - kFreeRows) / 2;
    float prevMax = 0, prevMin = 0;
    int64_t boundary = 0;
    for (int32_t i = 0; i < width_; ++i) {
        const int64_t next = int64_t(i + 1) * frames / width_;
        const int64_t first = std::min(boundary, frames - 1);
        computeColumnPeaks(data, first, std::min(next - 1, frames - 1), i);
        float mx = shapeLevel(getColumnMaximum(i));
        float mn = shapeLevel(getColumnMinimum(i));
        // Each column is stretched to reach the previous column's opposite peak, so neighbouring
        // columns overlap and a steep edge draws with no gap.
        mx = std::clamp(std::max(mx, prevMin), -1.0f, 1.0f);
        mn = std::clamp(std::min(mn, prevMax), -1.0f, 1.0f);
        columnTop_[size_t(i)] = int32_t(half - mn * half);
        columnBottom_[size_t(i)] = int32_t(half - mx * half);
        prevMax = mx;
        prevMin = mn;
        boundary = next;
    }
}

void CSliceSelector::draw(CDrawContext* context) {
    // When the zone is busy, refreshColumns gives false and the slices are framed without a
    // waveform. The base draw runs in every case.
    if (context && records() && slices_->sample) {
        const bool withWave = refreshColumns();
        context->setLineWidth(1);
        context->setLineStyle(kLineSolid);
        for (int32_t j = 0, n = usedSliceCount(); j < n; ++j) drawSlice(context, j, withWave);
    }
    CControlVx::draw(context);
}

void CSliceSelector::drawSlice(CDrawContext* context, int32_t j, bool withWave) {
    const SliceRecord& r = records()[j];
    // Precedence: playing, then highlighted, then alternating colours by index.
    const CColor color = r.playing       ? kPlayingColor
                         : r.highlighted ? kHighlightedColor
                         : (j & 1)       ? kOddColor
                                         : kEvenColor;
    // getColumnColor returns currentColor_, so it is set before the columns are drawn.
    currentColor_ = color;
    const int32_t first = getFirstPixel(j), last = getLastPixel(j);
    const int32_t left = size_.left, top = size_.top, bottom = size_.bottom;
    if (withWave)
        for (int32_t x = first; x < last; ++x)
            drawColumn(context, left + x, top + columnTop_[size_t(x)],
                       top + columnBottom_[size_t(x)], color);
    context->setFrameColor(color);
    context->drawRect(CRect(left + first, top, left + last, bottom - kMarkerRow));
    if (r.drumClass >= 0 && r.drumClass < 3)
        context->drawString(kClassLetters[r.drumClass],
                            CRect(left + first, top + 2, left + first + 15, top + 12));
    if (r.group >= 1) {
        context->setFillColor(kGroupColors[std::min(r.group, 10) - 1]);
        context->fillRect(CRect(left + first, bottom - 8, left + last, bottom - kMarkerRow));
    }
    // Slice 0 gets no marker, since its start is the left edge and not a movable boundary.
    if (j > 0 && marker_)
        marker_->drawTransparent(
            context, CRect(left + first - 3, bottom - kMarkerRow, left + first + 2, bottom));
    lastColor_[size_t(j)] = color;
}

void CSliceSelector::mouse(CDrawContext* context, CPoint& where, int32_t buttons) {
    if (!context || !records() || !synth_ || count_ == 0) return;
    // The layout is refreshed first, so hit tests see the current table.
    layoutSlices();
    if (usedSliceCount() <= 0) return;
    if (size_.bottom - where.y > kMarkerRow) {
        const int32_t s = findSlice(where.x - size_.left);
        if (s >= 0) audition(context, s, where.y - size_.top);
        return;
    }
    int32_t grabbed = grabbedMarker(where.x);
    if (buttons == -1) buttons = context->getMouseButtons();
    // A right click removes the grabbed boundary or, with a free record, splits there. After a
    // removal, grabbed is -1, so the drag that follows moves nothing.
    if (buttons & kRButton) {
        if (grabbed >= 0) {
            removeSlice(grabbed);
            grabbed = -1;
        } else if (usedSliceCount() < count_) {
            splitAt(context, where.x);
        }
    }
    dragBoundary(context, grabbed);
}

// The nearest boundary below kGrabPixels; the earlier one on a tie.
int32_t CSliceSelector::grabbedMarker(int32_t x) const {
    // The search starts at j = 1, matching the boundaries that can be dragged or removed. x is
    // absolute, hence the size_.left offset.
    int32_t best = -1, bestDistance = kGrabPixels;
    for (int32_t j = 1, n = usedSliceCount(); j < n; ++j) {
        const int32_t distance = std::abs(size_.left + getFirstPixel(j) - x);
        if (distance < bestDistance) {
            best = j;
            bestDistance = distance;
        }
    }
    return best;
}

void CSliceSelector::audition(CDrawContext* context, int32_t slice, int32_t y) {
    NoteC_c note(kAuditionKey, velocityAt(y), 0);
    const int32_t tag = getEntryTag(0);
    synth_->handleOpcode(kSliceAuditionOpcode, tag, slice, &note);
    while (context->getMouseButtons() & kAnyButton) doIdleStuff();
    note.velocity = 0;
    synth_->handleOpcode(kSliceAuditionOpcode, tag, slice, &note);
}

// Splits only where both halves keep at least one pixel's worth of frames.
void CSliceSelector::splitAt(CDrawContext* context, int32_t pressX) {
    // The slice comes from the press, but the split frame comes from the current mouse position
    // plus 3 pixels. Example: fpp 120, slice 12000..23999, mouse at pixel 147 gives frame 18000,
    // which lies inside 12120..23879.
    const int32_t e = findSlice(pressX - size_.left);
    const int64_t fpp = framesPerPixel();
    if (e < 0 || fpp < 1) return;
    const int64_t b = int64_t(context->getMouseLocation().x - size_.left + 3) * fpp;
    const SliceRecord& r = records()[e];
    if (b < int64_t(r.startFrame) + fpp || b > int64_t(r.endFrame) - fpp) return;
    insertSlice(e + 1, toInt32(b));
}

// A boundary stays two frames-per-pixel steps from its neighbours' starts.
void CSliceSelector::dragBoundary(CDrawContext* context, int32_t c) {
    const int64_t fpp = framesPerPixel();
    while (context->getMouseButtons() & kLButton) {
        // The count and records are read again on each pass, because each step edits the table.
        // With c < 1, the loop still waits for release but changes nothing.
        const int32_t n = usedSliceCount();
        SliceRecord* r = records();
        if (c >= 1 && c < n && fpp >= 1) {
            // Example: previous start 0, next start 24000, fpp 120 give 240..23760. The last
            // boundary is instead bounded by its own end minus fpp.
            const int64_t lowest = int64_t(r[c - 1].startFrame) + 2 * fpp;
            const int64_t highest =
                c + 1 < n ? int64_t(r[c + 1].startFrame) - 2 * fpp : int64_t(r[c].endFrame) - fpp;
            if (lowest <= highest) {
                const int64_t h = int64_t(context->getMouseLocation().x - size_.left + 3) * fpp;
                r[c].startFrame = toInt32(std::clamp(h, lowest, highest));
                r[c - 1].endFrame = r[c].startFrame - 1;
                synth_->handleEditorData(getTag(), nullptr);
                setDirty(true);
            }
        }
        doIdleStuff();
    }
}

void CSliceSelector::insertSlice(int32_t a, int32_t b) {
    SliceRecord* r = records();
    const int32_t n = usedSliceCount();
    if (!synth_ || !r || n < 1 || n >= count_ || a < 1 || a > n) return;
    // Needs n < count_ so r[n] exists. The new record a starts as a copy of slice a - 1, keeping
    // that slice's other fields.
    for (int32_t i = n; i >= a; --i) r[i] = r[i - 1];
    // Example: [0,999] [1000,1999] with a = 1, b = 500 become [0,499] [500,999] [1000,1999]. When
    // a == n, the copied end of the last slice is kept.
    if (a < n) r[a].endFrame = r[a + 1].startFrame - 1;
    r[a - 1].endFrame = b - 1;
    r[a].startFrame = b;
    SliceInfo_c message(a, SliceInfo_c::kInserted);
    synth_->handleEditorData(getTag(), &message);
    setDirty(true);
}

void CSliceSelector::removeSlice(int32_t a) {
    SliceRecord* r = records();
    const int32_t n = usedSliceCount();
    if (!synth_ || !r || a < 1 || a >= n) return;
    // Slice 0 cannot be removed. The slice before absorbs the removed one's end, the later records
    // shift down, and the freed last record is reset.
    r[a - 1].endFrame = r[a].endFrame;
    for (int32_t i = a; i < n - 1; ++i) r[i] = r[i + 1];
    r[n - 1].reset();
    SliceInfo_c message(a, SliceInfo_c::kRemoved);
    synth_->handleEditorData(getTag(), &message);
    setDirty(true);
}

}  // namespace vintrel::gui
