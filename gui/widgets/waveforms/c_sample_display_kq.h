// CSampleDisplayKQ_c: the current sound's sample on the pad and loop pages -
// the waveform as the pitch envelope would play it, the amplitude envelope as
// a mask, optionally the filter envelope as a line, the play range (grey
// outside) with two draggable markers, zoom and scroll. Sample files dropped
// from the desktop go to the instrument. With no sample it is an empty
// waveform area: its background, a dotted centre line and a word ("No loop").
//
// The sample is read only under its zone's try-lock: while a loader holds the
// zone, the waveform is skipped and the range kept from the last draw.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/base/synth_access.h"
#include "gui/widgets/waveforms/c_sample_display_base.h"

class WaveSample_c;

namespace vintrel::gui {

class CBitmap;

class CSampleDisplayKQ_c : public CSampleDisplayBase_c {
public:
    // The value entries, in the order the editor binds them.
    enum Entry : int32_t {
        kPitchStart = 0,
        kPitchAttack,
        kPitchLevel,
        kPitchDecay,
        kZoom,
        kScroll,
        kAmpAttack,
        kAmpHold,
        kAmpDecay,
        kAmpSustain,
        kAmpRelease,
        kFilterAttack,
        kFilterHold,
        kFilterDecay,
        kFilterSustain,
        kFilterRelease,
        kFilterShown,
        kRangeStart,
        kRangeEnd,
        kEntryCount
    };
    static constexpr CColor kGrey{88, 120, 117, 255};
    // Markers within this many pixels of the press are grabbed.
    static constexpr double kGrabPixels = 10;
    // Rates at or below this many Hz show no range and drag no marker.
    static constexpr int32_t kMinRate = 1000;
    static constexpr double kNoEnd = 10000000.0;

    CSampleDisplayKQ_c(const CRect& size, CControlListenerVx* listener, int32_t tag,
                       CBitmap* startMarker, CBitmap* endMarker, int32_t entryCount,
                       SynthAccess_i* synth);

    // The instrument's pointer to the sample shown, the colours and the
    // overlay (optional; remembered).
    void setSource(WaveSample_c* const* source, CColor mask, CColor wave, CColor filterLine,
                   CBitmap* overlay);
    // The word the display shows while it has no sample; none by default.
    void setEmptyText(std::string text);

    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    bool onDrop(CDrawContext* context, CDragContainer* drag, const CPoint& where) override;
    CColor getColumnColor(int32_t column) override;

    // What the last draw showed: seconds, and marker offsets from the left
    // edge, held within -1..width + 1.
    double getRangeStart() const { return rangeStart_; }
    double getRangeEnd() const { return rangeEnd_; }
    double getViewStart() const { return viewStart_; }
    double getViewWidth() const { return viewWidth_; }
    double getStartMarkerX() const { return startMarkerX_; }
    double getEndMarkerX() const { return endMarkerX_; }
    // Frames per column of the last draw.
    double getFramesPerColumn() const;

protected:
    ~CSampleDisplayKQ_c() override;

private:
    struct Envelope {
        double attack, hold, decay, sustain, release;
    };
    // What the last draw read of the sample, for the marker drags.
    struct Shown {
        int32_t rate = 0;
        int64_t frames = 0;
        bool hasData = false;
    };

    WaveSample_c* sample() const { return source_ ? *source_ : nullptr; }
    float entryValue(Entry e) const { return getEntryValue(e); }
    Envelope envelope(Entry first) const;
    double envelopeAt(double t, const Envelope& e) const;
    double pitchAt(double t) const;
    double zoom() const;
    void readSample(const WaveSample_c* s);
    void drawMask(CDrawContext* context);
    void drawEmpty(CDrawContext* context);
    void computeColumns(const WaveSample_c& s);
    void drawMarkers(CDrawContext* context);
    void drawFilterLine(CDrawContext* context);
    double markerX(double seconds) const;
    // Drags a marker while the left button is held.
    void dragMarker(CDrawContext* context, Entry entry);

    int32_t columns_;
    WaveSample_c* const* source_ = nullptr;
    CColor maskColor_{63, 71, 20, 255};
    CColor waveColor_{224, 244, 244, 255};
    CColor filterColor_{50, 50, 170, 255};
    CBitmap* overlay_ = nullptr;
    std::string emptyText_;
    CBitmap* startMarker_;
    CBitmap* endMarker_;
    SynthAccess_i* synth_;
    CRect drawingRect_;
    double pitchStart_ = 0, pitchAttack_ = 0, pitchLevel_ = 0, pitchDecay_ = 0;
    double rangeStart_ = 0, rangeEnd_ = 0;
    double viewStart_ = 0, viewEnd_ = 1, viewWidth_ = 1, duration_ = 0;
    double startMarkerX_ = -1, endMarkerX_ = -1;
    Shown shown_;
};

}  // namespace vintrel::gui
