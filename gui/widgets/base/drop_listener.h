// DropListener: a view that takes rows dragged out of the editor's own lists.
// The list dragging a row asks each listener for its rectangle and the
// pointer, and tells the one under the pointer.
#pragma once

#include "platform/gui/c_point.h"
#include "platform/gui/c_rect.h"

namespace vintrel::gui {

class CDrawContext;

class DropListener {
public:
    virtual ~DropListener() = default;
    // A row passes over the view.
    virtual void dragOver(CPoint /*where*/) {}
    // A row was released over the view.
    virtual void drop(CPoint /*where*/) {}
    // The pointer in the view's coordinates.
    virtual CPoint getPointerLocation(CDrawContext* context) = 0;
    virtual CRect getViewRect() = 0;
};

}  // namespace vintrel::gui
