// Converting back-buffer pixels into the window's visual and sending them.
#include "platform/gui/x11/x11_presenter.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>

namespace vintrel::gui::x11 {

namespace {

// Stores the value 1 in a 32-bit word and reads its first byte in memory; only a little-endian
// host puts the 1 there.
bool hostIsLittleEndian() {
    const uint32_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

}  // namespace

X11Presenter::X11Presenter(X11Display& display, Window window, int width, int height,
                           bool wantSharedMemory)
    : display_(display), window_(window) {
    // With a bad size, no GC and no image are made, so ready() stays false and present() does
    // nothing.
    if (width <= 0 || height <= 0 || !PixelBuffer::sizeAllowed(width, height)) return;
    gc_ = XCreateGC(display_.get(), window_, 0, nullptr);
    // The plain image is made only when shared memory was not wanted, not offered, or failed to
    // set up.
    if (!(wantSharedMemory && display_.offersSharedMemory() && makeSharedImage(width, height))) {
        makePlainImage(width, height);
    }
    // convert() writes one 32-bit word per pixel, so an image with any other pixel size is dropped
    // and the presenter is not ready.
    if (image_ && image_->bits_per_pixel != 32) {
        XDestroyImage(image_);
        image_ = nullptr;
    }
    if (image_) {
        // Set when the image's byte order differs from the host's; for example, an MSBFirst image
        // on a little-endian host makes convert() reverse each pixel word.
        swapBytes_ = (image_->byte_order == LSBFirst) != hostIsLittleEndian();
    }
}

X11Presenter::~X11Presenter() {
    Display* d = display_.get();
    if (shared_) {
        // The server detaches first, and the sync waits for it before the segment is unmapped
        // locally.
        XShmDetach(d, &segment_);
        XSync(d, False);
    }
    if (image_) {
        // Shared pixels live in the segment, not on the heap, so the pointer is cleared before
        // XDestroyImage can free() it.
        if (shared_) image_->data = nullptr;
        XDestroyImage(image_);
    }
    if (shared_) shmdt(segment_.shmaddr);
    if (gc_) XFreeGC(d, gc_);
}

bool X11Presenter::makeSharedImage(int width, int height) {
    Display* d = display_.get();
    XImage* image = XShmCreateImage(d, display_.visual(), unsigned(display_.depth()), ZPixmap,
                                    nullptr, &segment_, unsigned(width), unsigned(height));
    if (!image) return false;
    // bytes_per_line may include row padding, so the segment is sized from it rather than from
    // width times four.
    const size_t bytes = size_t(image->bytes_per_line) * size_t(height);
    segment_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        XDestroyImage(image);
        return false;
    }
    segment_.shmaddr = image->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    // shmat reports failure by returning (void*)-1, not null.
    const bool mapped = segment_.shmaddr != reinterpret_cast<char*>(-1);
    // A server on another machine cannot attach: the request fails and the
    // plain image takes over.
    const bool attached = mapped && display_.succeeds([&] { XShmAttach(d, &segment_); });
    // Marked for removal now, so it goes when both sides have detached.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        if (mapped) shmdt(segment_.shmaddr);
        image->data = nullptr;
        XDestroyImage(image);
        return false;
    }
    std::memset(image->data, 0, bytes);
    image_ = image;
    shared_ = true;
    return true;
}

bool X11Presenter::makePlainImage(int width, int height) {
    XImage* image = XCreateImage(display_.get(), display_.visual(), unsigned(display_.depth()),
                                 ZPixmap, 0, nullptr, unsigned(width), unsigned(height), 32, 0);
    if (!image) return false;
    // XDestroyImage frees the pixels with free().
    image->data = static_cast<char*>(std::calloc(size_t(image->bytes_per_line), size_t(height)));
    if (!image->data) {
        XDestroyImage(image);
        return false;
    }
    image_ = image;
    return true;
}

void X11Presenter::convert(const PixelBuffer& pixels, const CRect& area) {
    const int rs = display_.redShift();
    const int gs = display_.greenShift();
    const int bs = display_.blueShift();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const uint32_t* from = pixels.row(y);
        // Rows are stepped by bytes_per_line because padding can make a row longer than its
        // pixels.
        auto* to = reinterpret_cast<uint32_t*>(image_->data + size_t(y) * image_->bytes_per_line);
        for (int32_t x = area.left; x < area.right; ++x) {
            const uint32_t p = from[x];
            // Takes the 8-bit fields at bits 16, 8 and 0 and moves them to the visual's shifts;
            // for example, with shifts 16, 8 and 0, a pixel of 0xFF102030 becomes 0x00102030 and
            // the top byte is dropped.
            uint32_t v =
                (((p >> 16) & 0xFF) << rs) | (((p >> 8) & 0xFF) << gs) | ((p & 0xFF) << bs);
            if (swapBytes_) v = __builtin_bswap32(v);
            to[x] = v;
        }
    }
}

void X11Presenter::present(const PixelBuffer& pixels, CRect area) {
    if (!image_) return;
    // Clipping to both the buffer and the image keeps convert() and the put request inside both.
    area.bound(pixels.bounds());
    area.bound({0, 0, image_->width, image_->height});
    if (area.isEmpty()) return;
    convert(pixels, area);
    Display* d = display_.get();
    const int x = area.left;
    const int y = area.top;
    const auto w = unsigned(area.width());
    const auto h = unsigned(area.height());
    if (shared_) {
        // No completion event is requested; the XSync below does the waiting instead.
        XShmPutImage(d, window_, gc_, image_, x, y, x, y, w, h, False);
    } else {
        XPutImage(d, window_, gc_, image_, x, y, x, y, w, h);
    }
    // Waits until the server has read the pixels, so the shared image can be overwritten safely on
    // the next call.
    XSync(d, False);
}

}  // namespace vintrel::gui::x11
