// Tests of the content scan on temporary content roots: the first instance's
// full scan, later instances' cache reads, boxes, traces and cache writes.
#include "librarian/scan/content_scan.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <barrier>
#include <chrono>
#include <mutex>
#include <thread>

#include "librarian/scan/scan_fixture.h"
#include "support/wait_until.h"

namespace {

using namespace librarian_testing;
using test_support::waitUntil;
using Names = std::vector<std::string>;
using namespace std::chrono_literals;

// Trace lines from several threads, kept whole.
class LockedTraceSink : public vintrel::os::TraceSink_i {
public:
    // While set, this sink takes the trace lines in place of the fixture's recorder, until the
    // destructor unsets it. The mutex keeps lines from the two scan threads from interleaving in
    // the vector.
    LockedTraceSink() { vintrel::os::setTraceSink(this); }
    ~LockedTraceSink() override { vintrel::os::setTraceSink(nullptr); }
    void writeLine(std::string_view line) override {
        std::lock_guard<std::mutex> hold(mutex_);
        lines_.emplace_back(line);
    }
    // Counts lines equal to `line` in full, not lines that merely contain it.
    size_t count(const std::string& line) {
        std::lock_guard<std::mutex> hold(mutex_);
        return static_cast<size_t>(std::count(lines_.begin(), lines_.end(), line));
    }

private:
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Returns 0 when stat fails. An unchanged inode shows a cache file was left in place, while a
// rewritten cache comes back with a new inode, as the rewrite tests expect.
ino_t inodeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

class ContentScanTest : public ScanFixture {
protected:
    // A pad, a loop and a kit file, each kind's cache written by a first scan.
    void scanOneOfEach() {
        // The instance that open() returns is dropped at once; the caches stay with the process.
        // Clearing traces and made leaves only what later steps do.
        addFile(padFolder(), "kick.KQ_V_Pad");
        addFile(loopFolder(), "funk.KQ_V_Loop");
        addFile(kitFolder(), "rock.KQ_V_Kit");
        open();
        traces.lines.clear();
        host.made.clear();
    }
    // Each library folder keeps its cache as Cache.kqcf beside its files.
    std::string padCache() const { return padFolder() + "/Cache.kqcf"; }
    std::string loopCache() const { return loopFolder() + "/Cache.kqcf"; }
    std::string kitCache() const { return kitFolder() + "/Cache.kqcf"; }
};

TEST_F(ContentScanTest, FirstInstanceScansInFullAndLaterOnesReadTheCaches) {
    addFile(padFolder(), "kick.KQ_V_Pad");
    // Both instances share the fixture's one process, so the second finds the first's scan done.
    auto first = open();
    auto second = open();
    // The second instance's trace lacks the per-kind scans and "All item read". It reads the
    // caches, then fills the helpers and starts the MIDI scan like the first. The maker ran once
    // and the helpers were filled twice.
    EXPECT_EQ(traces.lines,
              (Names{"Content Scan Start", "Scan pads", "Scan loops", "Scan kits", "All item read",
                     "helpers", "Content Scan Done", "Midi scan start", "Content Scan Start",
                     "helpers", "Content Scan Done", "Midi scan start"}));
    EXPECT_EQ(host.made, (Names{"kick.KQ_V_Pad"}));
    EXPECT_EQ(names(second->pad), (Names{"kick"}));
    EXPECT_EQ(host.searchHelperFills, 2);
    EXPECT_TRUE(presenter.errors.empty());
}

// Whichever instance takes the scan lock first describes the files, and holds
// the lock until the other's wait for it has timed out: the scans certainly
// overlap, and the other then finds the folder scanned.
TEST_F(ContentScanTest, InstancesOpenedAtOnceScanOneAfterTheOther) {
    // Forty pads keep the first scan busy for longer than the other's wait.
    for (int i = 0; i < 40; ++i) addFile(padFolder(), "pad " + std::to_string(i) + ".KQ_V_Pad");
    // A 1 ms wait for the scan lock lets the other instance's take time out quickly.
    process = std::make_unique<ScanProcess>(1ms);
    std::atomic<bool> waited{false}, overlapped{false};
    // Runs before each file is made, in either host. exchange lets only the first call, in
    // whichever thread makes first, wait until the lock has counted a timed-out wait by the other
    // thread.
    host.beforeMake = [&] {
        if (waited.exchange(true)) return;
        const Lock_c& lock = process->contentScanLock;
        overlapped = waitUntil([&] { return lock.timedOutWaits() > 0; });
    };
    // Made after the fixture's recorder, so the two threads' lines land here.
    LockedTraceSink sink;
    ScanHostDouble otherEditor;
    // A second host on the same folders with the same hook, so each thread's makes are counted
    // apart.
    otherEditor.folders = host.folders;
    otherEditor.beforeMake = host.beforeMake;
    std::unique_ptr<ScanInstance> a, b;
    // Both instances exist before either scan starts, and the barrier releases the two threads
    // together.
    std::barrier start(2);
    const auto openWith = [&](ScanHostDouble& editor, std::unique_ptr<ScanInstance>& instance) {
        instance = std::make_unique<ScanInstance>(*process);
        start.arrive_and_wait();
        scanContent(editor, instance->engines(), process->shared());
    };
    std::thread first(openWith, std::ref(host), std::ref(a));
    std::thread second(openWith, std::ref(otherEditor), std::ref(b));
    first.join();
    second.join();
    EXPECT_TRUE(overlapped);
    // Each of the 40 files is made once, split between the two hosts in any way.
    EXPECT_EQ(host.made.size() + otherEditor.made.size(), 40u);
    EXPECT_EQ(sink.count("Scan pads"), 1u);
    // Both instances hold all 40 pads, whichever one scanned.
    EXPECT_EQ(a->pad.items().size(), 40u);
    EXPECT_EQ(b->pad.items().size(), 40u);
}

TEST_F(ContentScanTest, NothingChangedWritesNoCache) {
    scanOneOfEach();
    newProcess();  // the first process's stores rewrite the caches at unload
    // The inodes are read after the old process's unload rewrite, so only writes by the new scan
    // could change them.
    const ino_t pads = inodeOf(padCache()), loops = inodeOf(loopCache()),
                kits = inodeOf(kitCache());
    auto instance = open();
    // No maker call: every file is found among the cached lines.
    EXPECT_TRUE(host.made.empty());
    EXPECT_EQ(inodeOf(padCache()), pads);
    EXPECT_EQ(inodeOf(loopCache()), loops);
    EXPECT_EQ(inodeOf(kitCache()), kits);
    EXPECT_EQ(names(instance->kit), (Names{"rock"}));
}

TEST_F(ContentScanTest, NewPadFileComesAfterTheCachedOnesAndOnlyThePadCacheIsRewritten) {
    scanOneOfEach();
    // "a clap" sorts before "kick", yet it is listed after it: new files go behind the cached
    // ones.
    addFile(padFolder(), "a clap.KQ_V_Pad");
    newProcess();
    // The pad inode is not taken, because the pad cache must change, which the content check below
    // confirms.
    const ino_t loops = inodeOf(loopCache()), kits = inodeOf(kitCache());
    auto instance = open();
    EXPECT_EQ(host.made, (Names{"a clap.KQ_V_Pad"}));
    EXPECT_EQ(names(instance->pad), (Names{"kick", "a clap"}));
    EXPECT_NE(readFile(padCache()).find("a clap"), std::string::npos);
    EXPECT_EQ(inodeOf(loopCache()), loops);
    EXPECT_EQ(inodeOf(kitCache()), kits);
}

TEST_F(ContentScanTest, DeletedFileIsDroppedAndAChangedOneKeepsItsLine) {
    addFile(padFolder(), "snare.KQ_V_Pad");
    scanOneOfEach();
    std::filesystem::remove(padFolder() + "/snare.KQ_V_Pad");
    // kick's content changes, yet no maker runs (made stays empty), so its cached line is kept.
    vintrel::testing::writeFileText(padFolder() + "/kick.KQ_V_Pad", "new content");
    newProcess();
    auto instance = open();
    EXPECT_TRUE(host.made.empty());
    EXPECT_EQ(names(instance->pad), (Names{"kick"}));
    // The deleted snare's line is gone from the rewritten pad cache.
    EXPECT_EQ(readFile(padCache()).find("snare"), std::string::npos);
}

TEST_F(ContentScanTest, WithoutCachesEveryFileIsDescribedAndAnEmptyFolderWritesNothing) {
    // Files are made in caseless order a, b, c, and the lower-case extension still counts.
    for (const char* name : {"c.KQ_V_Kit", "a.KQ_V_Kit", "b.kq_v_kit"}) addFile(kitFolder(), name);
    auto instance = open();
    EXPECT_EQ(host.made, (Names{"a.KQ_V_Kit", "b.kq_v_kit", "c.KQ_V_Kit"}));
    const std::string cache = readFile(kitCache());
    // One line per kit, each ended by a newline.
    EXPECT_EQ(std::count(cache.begin(), cache.end(), '\n'), 3);
    // The empty pad folder is still made, but no cache is written for it or for the empty loop
    // folder.
    EXPECT_TRUE(std::filesystem::is_directory(padFolder()));
    EXPECT_FALSE(present(padCache()));
    EXPECT_FALSE(present(loopCache()));
}

TEST_F(ContentScanTest, KitFolderBlockedByAPlainFileShowsTheKitBoxOnly) {
    addFile(padFolder(), "kick.KQ_V_Pad");
    addFile(loopFolder(), "funk.KQ_V_Loop");
    // A plain file sits where the kit folder should be, so the folder cannot be made.
    makeFile("content/KQ V Kits", "not a folder");
    auto instance = open();
    EXPECT_EQ(presenter.errors,
              (Names{"Error!|Librarian Kits Directory:\n" + kitFolder() +
                     "\ndoes not exist, and I can't create one. Kits saving functionality will be "
                     "disabled!\n"}));
    // The scan state marks only the kit folder unusable; pads and loops are scanned and cached as
    // usual.
    EXPECT_FALSE(process->state.isUsable(host.folders.kits));
    EXPECT_TRUE(process->state.isUsable(host.folders.pads));
    EXPECT_TRUE(process->state.isUsable(host.folders.loops));
    EXPECT_EQ(names(instance->pad), (Names{"kick"}));
    EXPECT_EQ(names(instance->loop), (Names{"funk"}));
    EXPECT_TRUE(present(padCache()));
    EXPECT_TRUE(present(loopCache()));
    open();
    EXPECT_EQ(presenter.errors.size(), 1u);  // once per process
}

TEST_F(ContentScanTest, LaterInstanceOnAnotherContentRootScansItInFull) {
    scanOneOfEach();
    // The host moves to another root, which this process has not scanned yet.
    useRoot("other");
    addFile(padFolder(), "snare.KQ_V_Pad");
    auto instance = open();
    // Only the new root's file is made, and below its kit folder is made though empty.
    EXPECT_EQ(host.made, (Names{"snare.KQ_V_Pad"}));
    EXPECT_EQ(names(instance->pad), (Names{"snare"}));
    EXPECT_TRUE(present(padCache()));
    EXPECT_TRUE(std::filesystem::is_directory(kitFolder()));
}

TEST_F(ContentScanTest, TwoFailingLoopMakersStillRewriteTheLoopCacheAndEmptyTheSlot) {
    scanOneOfEach();
    addFile(loopFolder(), "bad one.KQ_V_Loop");
    addFile(loopFolder(), "bad two.KQ_V_Loop");
    // Makes of these two files fail, and the slot-clear counter starts at 0.
    host.failing = {"bad one.KQ_V_Loop", "bad two.KQ_V_Loop"};
    host.firstLoopSlotClears = 0;
    newProcess();
    const ino_t loops = inodeOf(loopCache());
    auto instance = open();
    EXPECT_EQ(host.made, (Names{"bad one.KQ_V_Loop", "bad two.KQ_V_Loop"}));
    EXPECT_EQ(names(instance->loop), (Names{"funk"}));
    // The loop cache is rewritten though no loop was added, and the failed files' names are left
    // out of it.
    EXPECT_NE(inodeOf(loopCache()), loops);
    EXPECT_EQ(readFile(loopCache()).find("bad"), std::string::npos);
    // Two failures, yet the slot is emptied only once.
    EXPECT_EQ(host.firstLoopSlotClears, 1);
}

TEST_F(ContentScanTest, FailedCacheWriteShowsTheBoxAndKeepsTheOldCache) {
    scanOneOfEach();
    const std::string old = readFile(padCache());
    // 64 new pads make the new pad cache longer than the old one.
    for (int i = 0; i < 64; ++i) addFile(padFolder(), "pad " + std::to_string(i) + ".KQ_V_Pad");
    newProcess();
    {
        // Caps file writes a little above the old cache's size, too small for 64 more lines, until
        // the scope ends. Where no limit can be set, the test stops.
        FileSizeLimit limit(old.size() + 64);
        ASSERT_TRUE(limit.active());
        open();
    }
    EXPECT_EQ(presenter.errors,
              (Names{"Error!|An error occured while trying to save a cache file:\n" + padCache() +
                     "\nCheck file/directory permissions for that file.\n"}));
    EXPECT_EQ(readFile(padCache()), old);
    // The count is the cache, kick and the 64 pads.
    EXPECT_EQ(entryCount(padFolder()), 1 + 1 + 64);  // no temporary file left
}

TEST_F(ContentScanTest, LaterInstanceAfterAFailedWriteReadsTheOldCache) {
    scanOneOfEach();
    addFile(padFolder(), "snare.KQ_V_Pad");
    newProcess();
    {
        // A 1-byte write limit makes the pad cache write fail while snare is new.
        FileSizeLimit limit(1);
        open();
    }
    // The later instance, in the same process, lists only kick: it reads the old cache on disk,
    // not the failed scan's list.
    auto later = open();
    EXPECT_EQ(names(later->pad), (Names{"kick"}));
}

TEST_F(ContentScanTest, SecondProcessReadsTheCachesWrittenAtUnloadCallingNoMaker) {
    scanOneOfEach();
    {
        auto instance = open();
        // The file is put on disk as well, so the next scan does not drop the item as deleted.
        addFile(padFolder(), "saved.KQ_V_Pad");
        LibrarianPadItem_c saved;
        saved.name = "saved";
        saved.path = "saved.KQ_V_Pad";
        // The item is added to the store only; the store writes it into the pad cache at unload.
        instance->pad.addItem(saved, false);
    }
    newProcess();  // the old stores write their caches
    host.made.clear();
    auto instance = open();
    EXPECT_TRUE(host.made.empty());
    // saved comes after kick and no maker ran, so both names came from the cache.
    EXPECT_EQ(names(instance->pad), (Names{"kick", "saved"}));
}

TEST_F(ContentScanTest, WithoutAContentRootNothingIsListedMadeOrWritten) {
    // Empty folders mean no content root at all.
    host.folders = {};
    auto instance = open();
    EXPECT_TRUE(presenter.errors.empty());
    // Nothing is made below the root: no library folder and no cache.
    EXPECT_EQ(entryCount(root()), 1);  // the private tmp folder only
    EXPECT_EQ(traces.lines,
              (Names{"Content Scan Start", "Content scan: no content folder, no library listed",
                     "helpers", "Content Scan Done", "Midi scan start"}));
    // No style list reaches the host either.
    EXPECT_TRUE(host.styleNames.empty());
}

TEST_F(ContentScanTest, ScanCacheThatIsALinkStaysOne) {
    std::filesystem::create_directories(padFolder());
    // An empty target file inside the pad folder; the cache name is made a link to it.
    vintrel::testing::writeFileText(padFolder() + "/shared/pads.kqcf", "");
    std::filesystem::create_symlink(padFolder() + "/shared/pads.kqcf", padCache());
    addFile(padFolder(), "kick.KQ_V_Pad");
    open();
    // The cache was written through the link: the link remains and its target now holds kick.
    EXPECT_TRUE(std::filesystem::is_symlink(padCache()));
    EXPECT_NE(readFile(padFolder() + "/shared/pads.kqcf").find("kick"), std::string::npos);
}

// A library folder from a download or a shared install whose cache is a link
// to a file elsewhere: that file is never written; the scan says the cache
// could not be saved.
TEST_F(ContentScanTest, ScanCacheLinkedOutOfItsLibraryFolderIsNotWrittenThrough) {
    // A file outside the library folder, which the cache link points at.
    makeFile("elsewhere/notes.txt", "mine");
    std::filesystem::create_directories(padFolder());
    std::filesystem::create_symlink(at("elsewhere/notes.txt"), padCache());
    addFile(padFolder(), "kick.KQ_V_Pad");
    open();
    // The target keeps its content and the link stays, and the refused write shows the same box as
    // a failed save.
    EXPECT_EQ(readFile(at("elsewhere/notes.txt")), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(padCache()));
    EXPECT_EQ(presenter.errors,
              (Names{"Error!|An error occured while trying to save a cache file:\n" + padCache() +
                     "\nCheck file/directory permissions for that file.\n"}));
}

}  // namespace
