// What a thread holds that no box may stay open under. A dialog waits for the
// person in front of the screen, for as long as they take; a lock held over
// it would keep the host's other requests (its save of the project among
// them) waiting as long. So the holder registers what it holds for its
// thread, and every box the presenter shows lets go of it for the box's
// length and takes it back after. What the holder guards may have been
// changed meanwhile: a caller that acts on the answer asks
// stateKeptOverLastDialog, and checks what its question was about.
#pragma once

namespace vintrel::os {

class HeldOverDialogs_i {
public:
    virtual ~HeldOverDialogs_i() = default;
    // Lets go of what the calling thread holds, for a dialog's length.
    virtual void letGoForDialog() = 0;
    // Takes it back after the dialog, waiting as long as that takes. False
    // when what it guards was changed while it was let go of.
    virtual bool takeBackAfterDialog() = 0;
};

// Registers `held` for the calling thread for the scope's life. Scopes nest;
// the last registered is let go of first and taken back last.
class HoldOverDialogs {
public:
    explicit HoldOverDialogs(HeldOverDialogs_i& held);
    ~HoldOverDialogs();
    HoldOverDialogs(const HoldOverDialogs&) = delete;
    HoldOverDialogs& operator=(const HoldOverDialogs&) = delete;

private:
    bool registered_;
};

// The presenter's scope around each box: everything the calling thread
// registered is let go of at its start and taken back at its end. A gap
// opened inside another (a box that asks a question of its own) changes
// nothing more.
class DialogGap {
public:
    DialogGap();
    ~DialogGap();
    DialogGap(const DialogGap&) = delete;
    DialogGap& operator=(const DialogGap&) = delete;
};

// False when, at the end of the calling thread's latest box, something it had
// let go of was found changed; true when nothing was (or nothing was held).
bool stateKeptOverLastDialog();

// Watches the calling thread's boxes from its construction on. A piece of
// work that asks several questions on its way (a kit load asking for each
// missing sample) learns whether any of them found what it had let go of
// changed, and so whether it is still working on the state it began with.
class DialogWatch {
public:
    DialogWatch();
    // True once a box of this thread, since construction, ended with
    // something it had let go of changed.
    bool stateReplaced() const;

private:
    unsigned changesAtStart_;
};

}  // namespace vintrel::os
