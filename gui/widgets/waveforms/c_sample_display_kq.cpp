// The sound's sample view: range, view, mask, waveform, markers and drops.
#include "gui/widgets/waveforms/c_sample_display_kq.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/data/dragged_file_path.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_drag_container.h"
#include "sound/sources/samples/wave_sample.h"

namespace vintrel::gui {
namespace {

// 0..1 onto 0..1 second, exponentially.
double envelopeTime(float v) {
    // Example: v = 0.5 gives (e^2 - 1) x 0.01866, about 0.119 s; v = 0 gives 0.
    return (std::exp(4.0 * double(v)) - 1.0) * 0.0186573603637;
}

// About 2^(4P): the pitch envelope spans four octaves each way.
double pitchFactor(double p) {
    const double f =
        1 + 0.695218770961068 * p + 0.2480732860777168 * p * p + 0.05362607007876781 * p * p * p;
    // p = 0 gives 1, p = 1 about 1.997^4 = 15.9 and p = -1 about 0.4995^4 = 0.062.
    return f * f * f * f;
}

// The empty display's word: the room above and below the centre line, and
// the gap the dotted line leaves on each side of it.
constexpr int32_t kEmptyTextHalfHeight = 7;
constexpr int32_t kEmptyTextGap = 6;

void rememberBitmap(CBitmap* b) {
    if (b) b->remember();
}
void forgetBitmap(CBitmap* b) {
    if (b) b->forget();
}

}  // namespace

// At least kEntryCount entries, so every entry this view reads exists; drawingRect_ is ordered so
// left <= right and top <= bottom even for a flipped size.
CSampleDisplayKQ_c::CSampleDisplayKQ_c(const CRect& size, CControlListenerVx* listener, int32_t tag,
                                       CBitmap* startMarker, CBitmap* endMarker, int32_t entryCount,
                                       SynthAccess_i* synth)
    : CSampleDisplayBase_c(size, listener, tag, std::max(entryCount, int32_t(kEntryCount))),
      columns_(std::max(size.width(), 0)),
      startMarker_(startMarker),
      endMarker_(endMarker),
      synth_(synth),
      drawingRect_(std::min(size.left, size.right), std::min(size.top, size.bottom),
                   std::max(size.left, size.right), std::max(size.top, size.bottom)) {
    rememberBitmap(startMarker_);
    rememberBitmap(endMarker_);
}

CSampleDisplayKQ_c::~CSampleDisplayKQ_c() {
    forgetBitmap(startMarker_);
    forgetBitmap(endMarker_);
    forgetBitmap(overlay_);
}

void CSampleDisplayKQ_c::setSource(WaveSample_c* const* source, CColor mask, CColor wave,
                                   CColor filterLine, CBitmap* overlay) {
    source_ = source;
    maskColor_ = mask;
    waveColor_ = wave;
    filterColor_ = filterLine;
    // Remembering the new overlay before forgetting the old one keeps a bitmap set twice from
    // losing its last reference in between.
    rememberBitmap(overlay);
    forgetBitmap(overlay_);
    overlay_ = overlay;
    setDirty(true);
}

void CSampleDisplayKQ_c::setEmptyText(std::string text) {
    emptyText_ = std::move(text);
    setDirty(true);
}

double CSampleDisplayKQ_c::zoom() const {
    // The zoom entry's 0..1 becomes 1..8192; readSample takes it as frames per column.
    return std::pow(2.0, 13.0 * double(entryValue(kZoom)));
}

double CSampleDisplayKQ_c::getFramesPerColumn() const {
    // Example: 44100 Hz, a 0.5 s view and 441 columns give 50 frames per column; no columns give
    // 0.
    return columns_ > 0 ? double(shown_.rate) * viewWidth_ / columns_ : 0.0;
}

CSampleDisplayKQ_c::Envelope CSampleDisplayKQ_c::envelope(Entry first) const {
    // Entries first..first + 4 are read as attack, hold, decay, sustain level and release; the
    // times are scaled by 0.5, 2, 2 and 4.
    return {envelopeTime(entryValue(Entry(first))) * 0.5,
            envelopeTime(entryValue(Entry(first + 1))) * 2,
            envelopeTime(entryValue(Entry(first + 2))) * 2, double(entryValue(Entry(first + 3))),
            envelopeTime(entryValue(Entry(first + 4))) * 4};
}

// Attack, hold, decay to the sustain, one second of sustain, release.
double CSampleDisplayKQ_c::envelopeAt(double t, const Envelope& e) const {
    if (t < rangeStart_ || t > rangeEnd_) return 0;
    double u = t - rangeStart_;
    // A phase of length 0 is skipped, since u < 0 never holds here, so nothing divides by zero.
    // Example: attack 0.1, hold 0.2, decay 0.3 and sustain 0.5 at u = 0.45 give 1 - 0.5 x 0.15 /
    // 0.3 = 0.75.
    if (u < e.attack) return u / e.attack;
    u -= e.attack;
    if (u < e.hold) return 1;
    u -= e.hold;
    if (u < e.decay) return 1 + (e.sustain - 1) * u / e.decay;
    u -= e.decay;
    if (u < 1.0) return e.sustain;
    u -= 1.0;
    if (u < e.release) return e.sustain * (1 - u / e.release);
    return 0;
}

double CSampleDisplayKQ_c::pitchAt(double t) const {
    if (t < rangeStart_ || t > rangeEnd_) return 0;
    const double u = t - rangeStart_;
    // From the start level to the peak over the attack, then from the peak to 0 over the decay; a
    // zero-length phase is skipped the same way.
    if (u < pitchAttack_) return pitchStart_ + (pitchLevel_ - pitchStart_) * u / pitchAttack_;
    if (u < pitchAttack_ + pitchDecay_) return pitchLevel_ * (1 - (u - pitchAttack_) / pitchDecay_);
    return 0;
}

// Range and view from the sample (or their defaults without one).
void CSampleDisplayKQ_c::readSample(const WaveSample_c* s) {
    // Everything is reset first, so a missing sample, or one without a left channel or frames,
    // shows nothing.
    shown_ = Shown{};
    rangeStart_ = rangeEnd_ = 0;
    if (s) shown_ = {s->getFormat().sampleRate, s->getLength(), s->getLeft() && s->getLength() > 0};
    const double rate = shown_.rate;
    // Range times need a rate above kMinRate; an end under 0.0001 s becomes kNoEnd.
    if (s && shown_.rate > kMinRate) {
        rangeStart_ = double(s->getStartFrame()) / rate;
        rangeEnd_ = double(s->getEndFrame()) / rate;
        if (rangeEnd_ < 0.0001) rangeEnd_ = kNoEnd;
    }
    viewStart_ = 0;
    viewEnd_ = 1;
    duration_ = 0;
    if (shown_.hasData) {
        duration_ = shown_.rate > kMinRate ? double(shown_.frames) / rate : 0.0;
        const double z = std::clamp(zoom(), 0.9999, 8192.1);
        // f is the part of the sample that columns x z frames cover. Example: 400 columns, z = 1
        // and 4000 frames at 40000 Hz give f = 0.1; scroll 0.5 then gives a view of 0.045..0.055
        // s. With f >= 1 the view starts at 0.
        const double f = double(columns_) * z / double(shown_.frames);
        viewStart_ = f < 1 ? (1 - f) * double(entryValue(kScroll)) * duration_ : 0.0;
        viewEnd_ = f * duration_ + viewStart_;
    }
    viewWidth_ = viewEnd_ - viewStart_;
}

void CSampleDisplayKQ_c::draw(CDrawContext* context) {
    if (!context) return;
    // Read on every draw: start and level map 0..1 onto -1..1, and the decay reaches up to 8 s.
    pitchStart_ = (entryValue(kPitchStart) - 0.5) * 2;
    pitchAttack_ = envelopeTime(entryValue(kPitchAttack));
    pitchLevel_ = (entryValue(kPitchLevel) - 0.5) * 2;
    pitchDecay_ = envelopeTime(entryValue(kPitchDecay)) * 8;
    WaveSample_c* s = sample();
    // While the sample's lock is held elsewhere, the last range and view are kept and the waveform
    // is left out of this draw; only a lock taken here is released.
    const bool busy = s && !s->lock.tryLock();
    if (!busy) readSample(s);
    context->setLineWidth(1);
    context->setLineStyle(kLineSolid);
    if (shown_.hasData)
        drawMask(context);
    else
        drawEmpty(context);
    if (!busy && shown_.hasData) {
        computeColumns(*s);
        // Joined from column 0's extent only once the view is scrolled; unscrolled, the first
        // column reaches the centre line.
        drawWaveform(context, drawingRect_, entryValue(kScroll) > 0, true);
    }
    if (s && !busy) s->lock.unlock();
    if (shown_.hasData) drawMarkers(context);
    if (shown_.hasData && entryValue(kFilterShown) > 0.5f) drawFilterLine(context);
    if (overlay_) overlay_->drawTransparent(context, size_);
    CControlVx::draw(context);
}

void CSampleDisplayKQ_c::drawMask(CDrawContext* context) {
    const Envelope amp = envelope(kAmpAttack);
    const double half = double(size_.height()) / 2;
    const double middle = size_.top + half;
    context->setFillColor(maskColor_);
    for (int32_t i = 0; i < columns_; ++i) {
        const double a = envelopeAt(viewStart_ + i * viewWidth_ / columns_, amp);
        const int32_t x = size_.left + i;
        // The envelope is squared: a = 0.5 leaves a quarter of the half height open each side of
        // the middle, and the mask fills the rest above and below.
        const int32_t upper = int32_t(std::trunc(middle - a * a * half + 0.5));
        const int32_t lower = int32_t(std::trunc(a * a * half + middle + 0.5));
        context->fillRect(CRect(x, size_.top, x + 1, upper));
        context->fillRect(CRect(x, lower, x + 1, size_.bottom));
    }
}

// No envelope masks an empty display: its background stays in sight, crossed
// by the dotted centre line a waveform has, which leaves room for the word.
void CSampleDisplayKQ_c::drawEmpty(CDrawContext* context) {
    const CRect& r = drawingRect_;
    // The same centre row drawWaveform uses, so the dotted line sits where a waveform's would.
    const int32_t centre = r.top + (r.height() - 1) / 2;
    context->setFont(kNormalFontSmall);
    const int32_t half = emptyText_.empty() ? 0 : context->getStringWidth(emptyText_) / 2;
    const int32_t middle = (r.left + r.right) / 2;
    for (int32_t x = r.left; x < r.right; ++x) {
        // Dots go on odd columns, left out within half the text width plus kEmptyTextGap of the
        // middle.
        const bool inGap = half > 0 && std::abs(x - middle) <= half + kEmptyTextGap;
        if (x % 2 != 0 && !inGap) context->drawPoint({x, centre}, kGrey);
    }
    if (emptyText_.empty()) return;
    const CColor saved = context->getFontColor();
    context->setFontColor(waveColor_);
    // A box 15 rows high (7 above, the centre row, 7 below) centred on the line.
    const CRect line(r.left, centre - kEmptyTextHalfHeight, r.right,
                     centre + kEmptyTextHalfHeight + 1);
    context->drawString(emptyText_, line, false, kCenterText, kTruncateEnd);
    context->setFontColor(saved);
}

// Reads only frames 0..F - 1, however the view and the pitch envelope move.
void CSampleDisplayKQ_c::computeColumns(const WaveSample_c& s) {
    const double rate = shown_.rate;
    const double framesPerColumn = columns_ > 0 ? rate * viewWidth_ / columns_ : 0.0;
    const double last = double(shown_.frames - 1);
    const auto frame = [last](double p) {
        return int64_t(std::clamp(std::trunc(p + 0.5), 0.0, last));
    };
    double p = rate * viewStart_;
    int32_t column = 0;
    // p is the position in frames; each column takes framesPerColumn frames scaled by the pitch
    // factor at its time, so a pitch envelope at +1 puts about 16 times as many frames in a
    // column. frame() rounds both ends and keeps them within 0..F - 1.
    for (; column < columns_ && p < last; ++column) {
        const double t = viewStart_ + column * viewWidth_ / columns_;
        const double next = std::min(p + framesPerColumn * pitchFactor(pitchAt(t)), last);
        computeColumnPeaks(s.getLeft(), frame(p), frame(next), column);
        p = next;
    }
    // Columns past the sample's end, the six spare ones included, are set flat to 0.
    for (; column < getColumnCount(); ++column) setColumn(column, 0, 0);
}

CColor CSampleDisplayKQ_c::getColumnColor(int32_t column) {
    const double step = columns_ > 0 ? viewWidth_ / columns_ : 0.0;
    // A column is grey when its time span reaches outside the range on either side.
    const bool outside =
        viewStart_ + column * step < rangeStart_ || viewStart_ + (column + 1) * step > rangeEnd_;
    return outside ? kGrey : waveColor_;
}

double CSampleDisplayKQ_c::markerX(double seconds) const {
    // seconds x rate / zoom is the column of that time, shifted by -1 and held within -1..columns
    // + 1. Example: 40000 Hz, 0.05 s, view start 0.045 and zoom 1 give 199.
    const double x = std::trunc(double(shown_.rate) * (seconds - viewStart_) / zoom()) - 1;
    return std::isnan(x) ? -1.0 : std::clamp(x, -1.0, double(columns_) + 1);
}

void CSampleDisplayKQ_c::drawMarkers(CDrawContext* context) {
    // The positions are kept for the mouse's hit test; the start marker's height serves both
    // markers.
    startMarkerX_ = markerX(rangeStart_);
    endMarkerX_ = markerX(rangeEnd_);
    const int32_t height = startMarker_ ? startMarker_->getHeight() : 0;
    const auto place = [&](CBitmap* marker, double x) {
        if (!marker) return;
        const int32_t left = size_.left + int32_t(x);
        marker->drawTransparent(
            context, CRect(left, size_.bottom - height, left + marker->getWidth(), size_.bottom));
    };
    place(startMarker_, startMarkerX_);
    place(endMarker_, endMarkerX_);
}

void CSampleDisplayKQ_c::drawFilterLine(CDrawContext* context) {
    const Envelope filter = envelope(kFilterAttack);
    int32_t previous = 0;
    for (int32_t i = 0; i < columns_; ++i) {
        const double f = envelopeAt(viewStart_ + i * viewWidth_ / columns_, filter);
        const int32_t y = size_.bottom - int32_t(f * (size_.height() - 1)) - 1;
        drawColumn(context, size_.left + i, i == 0 ? y : previous, y, filterColor_);
        previous = y;
    }
}

void CSampleDisplayKQ_c::mouse(CDrawContext* context, CPoint& where, int32_t) {
    if (!context) return;
    const int32_t startTag = getEntryTag(kRangeStart);
    const int32_t endTag = getEntryTag(kRangeEnd);
    // Both range entries are in a gesture for the whole press, whether a marker is grabbed or not.
    beginGesture(startTag);
    beginGesture(endTag);
    if (shown_.hasData && shown_.rate > kMinRate) {
        const int32_t above = size_.bottom - where.y;
        // A press counts when within the marker's height above the bottom and kGrabPixels across;
        // the start marker wins when both are near.
        const auto near = [&](CBitmap* marker, double x) {
            const int32_t height = marker ? marker->getHeight() : 0;
            return above < height && std::fabs(where.x - (size_.left + x)) < kGrabPixels;
        };
        if (near(startMarker_, startMarkerX_))
            dragMarker(context, kRangeStart);
        else if (near(endMarker_, endMarkerX_))
            dragMarker(context, kRangeEnd);
    }
    endGesture(startTag);
    endGesture(endTag);
}

// The start never passes the range end, the end never the range start.
void CSampleDisplayKQ_c::dragMarker(CDrawContext* context, Entry entry) {
    // zoom / rate turns pixels into seconds, the inverse of markerX's scale.
    const double secondsPerPixel = zoom() / shown_.rate;
    float previous = getEntryValue(entry);
    // Polls the mouse until the left button is released, calling doIdleStuff on each pass.
    while (context->getMouseButtons() & kLButton) {
        double t = (context->getMouseLocation().x - size_.left) * secondsPerPixel + viewStart_;
        t = entry == kRangeStart ? std::min(t, rangeEnd_) : std::max(t, rangeStart_);
        // The time becomes a fraction 0..1 of the sample's duration; without a duration it is 0.
        const float v = duration_ > 0 ? float(std::clamp(t / duration_, 0.0, 1.0)) : 0.0f;
        // Only a changed value is set and sent to the instrument under the entry's tag.
        if (v != previous) {
            previous = v;
            setEntryValue(context, entry, v);
            if (synth_) synth_->handleEditorData(getEntryTag(entry), nullptr);
        }
        doIdleStuff();
    }
}

// Only file items with bytes count; the drop is taken either way.
bool CSampleDisplayKQ_c::onDrop(CDrawContext*, CDragContainer* drag, const CPoint&) {
    if (!drag) return true;
    std::vector<std::string> paths;
    int32_t size = 0, type = 0;
    for (const void* item = drag->first(size, type); item; item = drag->next(size, type))
        if (type == CDragContainer::kFile && size > 0)
            paths.emplace_back(static_cast<const char*>(item), size_t(size));
    if (paths.empty() || !synth_) return true;
    DraggedFilePath_c message("CSampleDisplayKQ", getTag(), std::move(paths));
    synth_->handleEditorData(-1, &message);
    return true;
}

}  // namespace vintrel::gui
