// CDragSource: drags a groove player's groove out of the editor as the
// Standard MIDI File "midi639226.mid" in the private temporary folder.
#pragma once

#include <string>

#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/buttons/file_drag_out.h"

class TransportPart_i;

namespace vintrel::gui {

class CDragSource : public CControlVx {
public:
    static constexpr const char* kFileName = "midi639226.mid";

    CDragSource(const CRect& size, CControlListenerVx* listener, int32_t tag,
                TransportPart_i* groovePlayer);

    // What carries the file out of the window; without one, the editor's
    // window drags it out itself.
    void setFileDragOut(FileDragOut_i* dragOut) { dragOut_ = dragOut; }
    // With the left button: exports, writes, then drags the file; no drag
    // unless the export gave bytes and all of them were written.
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    // Its face, which says what it does.
    void draw(CDrawContext* context) override;

private:
    void offer(const std::string& path);

    TransportPart_i* player_;
    FileDragOut_i* dragOut_ = nullptr;
};

}  // namespace vintrel::gui
