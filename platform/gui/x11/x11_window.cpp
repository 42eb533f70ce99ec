// The editor window: embedding, presenting and event translation.
#include "platform/gui/x11/x11_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/x11/x11_display.h"
#include "platform/gui/x11/x11_input_bits.h"
#include "platform/gui/x11/x11_menu_popup.h"
#include "platform/gui/x11/x11_presenter.h"
#include "platform/gui/x11/x11_xdnd_source.h"
#include "platform/gui/x11/x11_xdnd_target.h"
#include "platform/os/clock.h"

namespace vintrel::gui {

using x11::X11Display;
using x11::X11Presenter;

struct X11Window::State {
    explicit State(AEffGUIEditor& owner) : editor(owner) {}
    AEffGUIEditor& editor;
    InputSource* self = nullptr;
    std::unique_ptr<X11Display> display;
    Window window = None;
    std::unique_ptr<X11Presenter> presenter;
    std::unique_ptr<x11::X11MenuPopup> popup;
    std::unique_ptr<x11::X11XdndTarget> dnd;
    CFrame* boundFrame = nullptr;
    Cursor handCursor = None;
    CRect exposed;
    // The pointer as the events read so far leave it, buttons and modifiers
    // as kit bits: a press loop acts on a press even when its release was
    // queued before the press was read.
    CPoint where;
    int32_t held = 0;
    bool inside = false;
    bool handlingPress = false;
    // A press loop's pumps read a press or release that no reading of the
    // buttons has taken yet: the next pump reads no further change.
    bool changeUnread = false;
    bool haveFocus = false;
    Window focusBefore = None;
    bool destroyed = false;

    Display* x() const { return display->get(); }
    CFrame* frame();
    void dispatch(XEvent& event);
    void follow(const XEvent& event);
    void press(const XButtonEvent& event);
    void key(XKeyEvent& event, bool down);
    void settle();
    bool queryPointer(int& px, int& py, unsigned int& mask);
    CTextEdit* editingField();
    void followTextEdit();
    void focusLost(const XFocusChangeEvent& event);
};

namespace {

constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask |
                            FocusChangeMask | StructureNotifyMask;

// Where the pointer is reported while it is outside and nothing is held, so
// that no view keeps its hover.
constexpr int32_t kOutside = -32768;

constexpr int32_t kButtonBits = kLButton | kMButton | kRButton;

// A press or release of button 1, 2 or 3 (the wheel's are neither).
bool isButtonChange(const XEvent& event) {
    return (event.type == ButtonPress || event.type == ButtonRelease) &&
           x11::buttonBit(event.xbutton.button) != 0;
}

bool isWindowOf(X11Display& display, Window window) {
    XWindowAttributes attributes{};
    Status status = 0;
    const bool ok = display.succeeds(
        [&] { status = XGetWindowAttributes(display.get(), window, &attributes); });
    return ok && status != 0;
}

}  // namespace

std::unique_ptr<X11Window> X11Window::open(AEffGUIEditor& editor, void* parent, int32_t width,
                                           int32_t height, bool wantSharedMemory) {
    if (parent == nullptr || width <= 0 || height <= 0 ||
        !PixelBuffer::sizeAllowed(width, height)) {
        return nullptr;
    }
    auto state = std::make_unique<State>(editor);
    state->display = X11Display::open();
    if (!state->display) return nullptr;
    X11Display& display = *state->display;
    const auto parentWindow = static_cast<Window>(reinterpret_cast<uintptr_t>(parent));
    if (!isWindowOf(display, parentWindow)) return nullptr;
    XSetWindowAttributes attributes{};
    attributes.colormap = display.colormap();
    attributes.border_pixel = 0;
    attributes.background_pixmap = None;
    attributes.event_mask = kEventMask;
    Window window = None;
    const bool made = display.succeeds([&] {
        window =
            XCreateWindow(display.get(), parentWindow, 0, 0, unsigned(width), unsigned(height), 0,
                          display.depth(), InputOutput, display.visual(),
                          CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask, &attributes);
    });
    if (!made || window == None) return nullptr;
    state->window = window;
    state->presenter =
        std::make_unique<X11Presenter>(display, window, width, height, wantSharedMemory);
    if (!state->presenter->ready()) {
        XDestroyWindow(display.get(), window);
        return nullptr;
    }
    state->handCursor = XCreateFontCursor(display.get(), XC_hand2);
    State* events = state.get();
    state->popup = std::make_unique<x11::X11MenuPopup>(
        display, window, [events](XEvent& event) { events->dispatch(event); },
        [events] { events->settle(); });
    state->dnd =
        std::make_unique<x11::X11XdndTarget>(display, window, [events] { return events->frame(); });
    XMapWindow(display.get(), window);
    XSync(display.get(), False);
    return std::unique_ptr<X11Window>(new X11Window(std::move(state)));
}

X11Window::X11Window(std::unique_ptr<State> state) : state_(std::move(state)) {
    state_->self = this;
}

X11Window::~X11Window() {
    State& s = *state_;
    s.dnd.reset();
    s.popup.reset();
    s.presenter.reset();
    Display* d = s.x();
    if (s.handCursor != None) XFreeCursor(d, s.handCursor);
    // The host may have destroyed its window, and ours with it: a failing
    // request is only counted by our error handler.
    if (!s.destroyed) XDestroyWindow(d, s.window);
    XSync(d, False);
}

uintptr_t X11Window::id() const {
    return state_->window;
}

bool X11Window::usesSharedMemory() const {
    return state_->presenter->usesSharedMemory();
}

CFrame* X11Window::State::frame() {
    CFrame* current = editor.getFrame();
    if (current != boundFrame) {
        boundFrame = current;
        if (current) {
            current->setInputSource(self);
            if (!current->getMenuChooser()) current->setMenuChooser(popup.get());
            current->redrawAll();
            exposed = current->getViewSize();
        }
    }
    return current;
}

void X11Window::present(const PixelBuffer& pixels, CRect area) {
    if (!state_->destroyed) state_->presenter->present(pixels, area);
}

bool X11Window::dragFile(const std::string& path) {
    State& s = *state_;
    if (s.destroyed) return false;
    State* events = &s;
    x11::X11XdndSource source(*s.display, s.window,
                              [events](XEvent& event) { events->dispatch(event); });
    const bool dropped = source.drag(path) == x11::DragResult::kDropped;
    // The drag took the release that ended it.
    s.settle();
    return dropped;
}

MenuChooser* X11Window::menuChooser() const {
    return state_->popup.get();
}

void X11Window::setCursor(int32_t id) {
    State& s = *state_;
    if (s.destroyed || (id != 0 && id != 9)) return;
    XDefineCursor(s.x(), s.window, id == 9 ? s.handCursor : None);
    XFlush(s.x());
}

CPoint X11Window::pointer() {
    const State& s = *state_;
    if (!s.inside && !(s.held & kButtonBits)) return {kOutside, kOutside};
    return s.where;
}

int32_t X11Window::buttons() {
    state_->changeUnread = false;
    return state_->destroyed ? 0 : state_->held;
}

uint32_t X11Window::nowMs() {
    return os::clockMs();
}

void X11Window::sleepMs(uint32_t milliseconds) {
    os::sleepMs(milliseconds);
}

// Inside a press loop each reading of the buttons meets up to one press or
// release, however often the loop pumps between two readings (its idle work
// pumps too), so that the loop sees every change of the buttons in turn: a
// double click's second press, a release queued behind its press, two clicks
// that came while the window thread was busy.
void X11Window::pump() {
    State& s = *state_;
    CFrame* frame = s.frame();
    const bool stepwise = s.handlingPress;
    bool buttonChanged = stepwise && s.changeUnread;
    while (!s.destroyed && XPending(s.x()) > 0 && !(stepwise && buttonChanged)) {
        XEvent event{};
        XNextEvent(s.x(), &event);
        buttonChanged = buttonChanged || isButtonChange(event);
        s.dispatch(event);
    }
    s.changeUnread = stepwise && buttonChanged;
    if (!buttonChanged) s.settle();
    s.dnd->checkTimeout();
    s.followTextEdit();
    frame = s.frame();
    if (frame && !s.exposed.isEmpty() && !s.destroyed) {
        s.presenter->present(frame->backBuffer(), s.exposed);
    }
    s.exposed = {};
}

void X11Window::State::dispatch(XEvent& event) {
    if (dnd->handle(event) || event.xany.window != window) return;
    follow(event);
    switch (event.type) {
        case Expose:
            exposed.unite({event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                           event.xexpose.y + event.xexpose.height});
            break;
        case ButtonPress:
            press(event.xbutton);
            break;
        case KeyPress:
        case KeyRelease:
            key(event.xkey, event.type == KeyPress);
            break;
        case EnterNotify:
            inside = true;
            break;
        case LeaveNotify:
            inside = false;
            break;
        case DestroyNotify:
            destroyed = true;
            break;
        case FocusOut:
            focusLost(event.xfocus);
            break;
        default:
            break;
    }
}

// The pointer events keep the pointer's position and what is held; a
// button's own event carries the state from before it.
void X11Window::State::follow(const XEvent& event) {
    switch (event.type) {
        case ButtonPress:
        case ButtonRelease: {
            const XButtonEvent& b = event.xbutton;
            const int32_t bit = x11::buttonBit(b.button);
            where = {b.x, b.y};
            held = x11::buttonsFromState(b.state);
            held = event.type == ButtonPress ? held | bit : held & ~bit;
            break;
        }
        case MotionNotify:
            where = {event.xmotion.x, event.xmotion.y};
            held = x11::buttonsFromState(event.xmotion.state);
            break;
        case EnterNotify:
        case LeaveNotify:
            where = {event.xcrossing.x, event.xcrossing.y};
            held = x11::buttonsFromState(event.xcrossing.state);
            break;
        default:
            break;
    }
}

// The live pointer inside our window and the buttons held; false once the
// window is gone or the pointer is on another screen.
bool X11Window::State::queryPointer(int& px, int& py, unsigned int& mask) {
    Window root = None;
    Window child = None;
    int rootX = 0, rootY = 0;
    return !destroyed && XQueryPointer(x(), window, &root, &child, &rootX, &rootY, &px, &py, &mask);
}

// A release that a pop-up, a drag or another client's grab took never
// reaches our queue. With nothing more queued, buttons the server no longer
// holds are let go; a press the server already counts is left to its event.
void X11Window::State::settle() {
    if (!(held & kButtonBits)) return;
    int x = 0, y = 0;
    unsigned int mask = 0;
    if (!queryPointer(x, y, mask)) {
        held = 0;
    } else if (!(x11::buttonsFromState(mask) & kButtonBits)) {
        held = x11::buttonsFromState(mask);
    }
}

// A press runs the view's handler, whose press loop reads the pointer and
// buttons as the events leave them and pumps again: presses met in there are
// stale, their releases only end what is held.
void X11Window::State::press(const XButtonEvent& event) {
    CFrame* target = frame();
    if (handlingPress || target == nullptr) return;
    const CPoint where{event.x, event.y};
    // A press anywhere but on the field being edited ends its edit.
    if (CTextEdit* field = editingField(); field && !(target->getViewAt(where, true) == field)) {
        field->looseFocus();
    }
    handlingPress = true;
    if (const float distance = x11::wheelDistance(event.button); distance != 0.0f) {
        target->wheel(where, distance);
    } else if (const int32_t bit = x11::buttonBit(event.button); bit != 0) {
        target->mouseDown(where, x11::buttonsFromState(event.state) | bit);
    }
    handlingPress = false;
    changeUnread = false;
}

CTextEdit* X11Window::State::editingField() {
    CFrame* current = boundFrame;
    auto* field = current ? dynamic_cast<CTextEdit*>(current->getFocusView()) : nullptr;
    return field && field->isEditing() ? field : nullptr;
}

// The keyboard is ours only while a text field edits; the window that had it
// before gets it back.
void X11Window::State::followTextEdit() {
    if (destroyed) return;
    const bool editing = editingField() != nullptr;
    if (editing && !haveFocus) {
        int revert = 0;
        XGetInputFocus(x(), &focusBefore, &revert);
        XSetInputFocus(x(), window, RevertToParent, CurrentTime);
        haveFocus = true;
    } else if (!editing && haveFocus) {
        haveFocus = false;
        Window now = None;
        int revert = 0;
        XGetInputFocus(x(), &now, &revert);
        // A foreign window that is gone only costs a counted error.
        if (now == window && focusBefore != None && focusBefore != PointerRoot) {
            XSetInputFocus(x(), focusBefore, RevertToParent, CurrentTime);
        }
    }
}

void X11Window::State::focusLost(const XFocusChangeEvent& event) {
    // Grabs (a pop-up menu) move the focus only for a while; the pointer's
    // own focus leaving (as ours is taken) and a child's are no loss.
    if (!haveFocus || event.mode != NotifyNormal || event.detail == NotifyInferior ||
        event.detail == NotifyPointer) {
        return;
    }
    haveFocus = false;
    if (CTextEdit* field = editingField()) field->looseFocus();
}

void X11Window::State::key(XKeyEvent& event, bool down) {
    CFrame* target = frame();
    if (handlingPress || target == nullptr) return;
    char text[8] = {};
    KeySym symbol = NoSymbol;
    const int length = XLookupString(&event, text, sizeof text, &symbol, nullptr);
    const int32_t character = length == 1 ? static_cast<unsigned char>(text[0]) : 0;
    VstKeyCode code;
    if (!x11::keyFromSymbol(symbol, character, event.state, code)) return;
    down ? target->keyDown(code) : target->keyUp(code);
}

}  // namespace vintrel::gui
