// Dragging a groove out as a MIDI file.
#include "gui/widgets/buttons/c_drag_source.h"

#include <cstring>
#include <vector>

#include "framework/base/files/disk.h"
#include "framework/engine/host/transport_part.h"
#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/c_frame.h"

namespace vintrel::gui {

CDragSource::CDragSource(const CRect& size, CControlListenerVx* listener, int32_t tag,
                         TransportPart_i* groovePlayer)
    : CControlVx(size, listener, tag), player_(groovePlayer) {
    wheelMode_ = kWheelIgnored;
}

void CDragSource::draw(CDrawContext* context) {
    drawFace(context);
    CControlVx::draw(context);
}

void CDragSource::mouse(CDrawContext* context, CPoint&, int32_t) {
    if (!context || !player_ || !(heldButtons(context) & kLButton)) return;
    std::vector<uint8_t> bytes;
    if (!player_->exportGroove(&bytes) || bytes.empty()) return;
    char path[Disk_c::kPathSize] = {};
    std::strncpy(path, kFileName, sizeof(path) - 1);
    Disk_c disk;
    const int written = disk.writeTempFile(bytes.data(), int(bytes.size()), path);
    // A file written short would offer a broken groove: no drag then.
    if (written != int(bytes.size())) return;
    offer(path);
}

void CDragSource::offer(const std::string& path) {
    if (dragOut_) {
        dragOut_->dragFile(path);
        return;
    }
    // Without a drag-out of its own, the file leaves through the editor's window.
    CFrame* frame = getFrame();
    if (frame && frame->getEditor()) frame->getEditor()->dragFileOut(path);
}

}  // namespace vintrel::gui
