// The settings store across processes: round trips through a second process, the user
// layer before the machine layer, damaged files, wrong types, concurrent writers, big blobs.
#include "platform/os/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/os/data_folders.h"
#include "platform/os/process.h"
#include "platform/os/trace.h"
#include "recording_trace_sink.h"
#include "scoped_test_env.h"
#include "support/wait_until.h"

using namespace vintrel::os;
using vintrel::testing::folderNames;
using vintrel::testing::readFileText;
using vintrel::testing::SettingsSandbox;
using vintrel::testing::writeFileText;

using vintrel::testing::RecordingTraceSink;

namespace {

// The machine files below spell this key with a doubled backslash, the escaped form of its single
// one.
constexpr const char* kKey = "Software\\Morvask";
// Accepts text, number and blob alike, so a read returns whatever type is stored.
const SettingTypes kAnyType{true, true, true};

// The helper takes text values as hex of their bytes and prints them that way, so newlines, quotes
// and backslashes reach it intact and compare exactly.
std::string textHex(const std::string& text) {
    return encodeHex(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Runs the helper program whose path VINTREL_SETTINGS_HELPER gives, with the given arguments after
// it.
ProgramResult runHelper(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), VINTREL_SETTINGS_HELPER);
    return runProgram(arguments, 1 << 20);
}

// Asks the helper for one value and returns what it printed; its checks do not stop the caller, so
// a failed run still returns its output for the caller's comparison to reject.
std::string helperRead(const std::string& name) {
    ProgramResult result = runHelper({"read", name});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0);
    return result.output;
}

std::vector<uint8_t> patternBytes(size_t count) {
    std::vector<uint8_t> bytes(count);
    // The i / 251 term shifts the cycle of i * 7 after every 251 bytes: bytes[1] = 7, and
    // bytes[251] = (1757 + 1) mod 256 = 222.
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    return bytes;
}

// One value seen from both sides: as this process stores it, as the helper is told to write it,
// and as the helper prints it back.
struct RoundTrip {
    const char* label;
    SettingValue value;
    std::vector<std::string> helperWrite;  // the same value written by the helper
    std::string helperReads;               // what the helper prints for it
};

std::vector<RoundTrip> roundTrips() {
    const std::string multiLine = "first line\nsecond \"quoted\" \\ line\n";
    // 20000 bytes, past the 8191 named by the last case; the small blob takes the first 3 bytes,
    // whose hex is the first 6 digits.
    const std::vector<uint8_t> blob = patternBytes(20000);
    const std::string blobHex = encodeHex(blob.data(), blob.size());
    return {
        {"text",
         SettingValue::ofText("/home/me/Samples"),
         {"write-text", "V", textHex("/home/me/Samples")},
         "text " + textHex("/home/me/Samples") + "\n"},
        {"multi-line text",
         SettingValue::ofText(multiLine),
         {"write-text", "V", textHex(multiLine)},
         "text " + textHex(multiLine) + "\n"},
        {"int",
         SettingValue::ofInt(-123456789),
         {"write-int", "V", "-123456789"},
         "int -123456789\n"},
        {"small blob",
         SettingValue::ofBlob(blob.data(), 3),
         {"write-blob", "V", blobHex.substr(0, 6)},
         "blob " + blobHex.substr(0, 6) + "\n"},
        {"blob over 8191 bytes",
         SettingValue::ofBlob(blob.data(), blob.size()),
         {"write-blob", "V", blobHex},
         "blob " + blobHex + "\n"},
    };
}

TEST(SettingsStoreTest, EachTypeWrittenHereReadsBackInAnotherProcess) {
    for (const RoundTrip& trip : roundTrips()) {
        // A fresh sandbox for each case, so no case reads another's file.
        SettingsSandbox sandbox;
        ASSERT_TRUE(settingsStoreFromEnvironment().write(kKey, "V", trip.value)) << trip.label;
        EXPECT_EQ(helperRead("V"), trip.helperReads) << trip.label;
    }
}

TEST(SettingsStoreTest, EachTypeWrittenByAnotherProcessReadsBackHere) {
    for (const RoundTrip& trip : roundTrips()) {
        SettingsSandbox sandbox;
        // Here the helper writes first and this process reads, the opposite direction of the test
        // above.
        ProgramResult written = runHelper(trip.helperWrite);
        ASSERT_EQ(written.exitCode, 0) << trip.label;
        auto value = settingsStoreFromEnvironment().read(kKey, "V", kAnyType);
        ASSERT_TRUE(value.has_value()) << trip.label;
        EXPECT_EQ(*value, trip.value) << trip.label;
    }
}

TEST(SettingsStoreTest, UserLayerIsReadBeforeMachineLayer) {
    SettingsSandbox sandbox;
    // The machine file is written by hand in the text form; the store writes only the user layer,
    // so the user's Both hides the machine's, MachineOnly falls through and Neither is absent from
    // both.
    writeFileText(sandbox.machineFile(),
                  "format 1\nkey \"Software\\\\Morvask\"\nstr \"Both\" \"machine\"\n"
                  "str \"MachineOnly\" \"machine\"\n");
    SettingsStore store = settingsStoreFromEnvironment();
    ASSERT_TRUE(store.write(kKey, "Both", SettingValue::ofText("user")));
    EXPECT_EQ(store.read(kKey, "Both", kAnyType)->text, "user");
    EXPECT_EQ(store.read(kKey, "MachineOnly", kAnyType)->text, "machine");
    EXPECT_FALSE(store.read(kKey, "Neither", kAnyType).has_value());
    // The helper reads through both layers too.
    EXPECT_EQ(helperRead("MachineOnly"), "text " + textHex("machine") + "\n");
}

TEST(SettingsStoreTest, WritesCreateTheUserFileAndNeverTouchTheMachineLayer) {
    SettingsSandbox sandbox;
    const std::string machine = "format 1\nkey \"Software\\\\Morvask\"\nint \"A\" 1\n";
    writeFileText(sandbox.machineFile(), machine);
    ASSERT_FALSE(std::filesystem::exists(sandbox.userFile()));
    ASSERT_TRUE(settingsStoreFromEnvironment().write(kKey, "A", SettingValue::ofInt(2)));
    EXPECT_TRUE(std::filesystem::exists(sandbox.userFile()));
    EXPECT_EQ(readFileText(sandbox.machineFile()), machine);
    // The folder the write created allows its owner everything and no one else anything; masking
    // with perms::all leaves out the special bits.
    EXPECT_EQ(std::filesystem::status(sandbox.folder / "config/Morvask").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

TEST(SettingsStoreTest, WrongTypeReadsAsAbsentAndFallsBackToMachineLayer) {
    SettingsSandbox sandbox;
    writeFileText(sandbox.machineFile(), "format 1\nkey \"Software\\\\Morvask\"\nint \"A\" 9\n");
    SettingsStore store = settingsStoreFromEnvironment();
    ASSERT_TRUE(store.write(kKey, "A", SettingValue::ofText("not a number")));
    ASSERT_TRUE(store.write(kKey, "B", SettingValue::ofInt(3)));
    // The user layer holds A as text, so a number-only read passes over it to the machine's 9; B
    // is only a number, so a text-or-blob read finds nothing in either layer.
    EXPECT_EQ(store.read(kKey, "A", {.number = true})->number, 9);
    EXPECT_FALSE(store.read(kKey, "B", {.text = true, .blob = true}).has_value());
}

TEST(SettingsStoreTest, DamagedUserFileIsReportedOnceKeptAsideAndDefaultsApply) {
    SettingsSandbox sandbox;
    RecordingTraceSink sink;
    const std::string junk = "[Software\\Morvask]\r\nKQVExEditor=dword:1\r\n";
    writeFileText(sandbox.userFile(), junk);
    SettingsStore store = settingsStoreFromEnvironment();
    // Read twice, yet the sink must hold a single line: the damage is reported only once.
    EXPECT_FALSE(store.read(kKey, "KQVExEditor", kAnyType).has_value());
    EXPECT_FALSE(store.read(kKey, "KQVExEditor", kAnyType).has_value());
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NE(sink.lines[0].find("damaged"), std::string::npos);

    // The damaged file is moved to a name beginning settings.damaged- beside it, byte for byte
    // unchanged.
    std::vector<std::string> names = folderNames(sandbox.folder / "config/Morvask");
    auto aside = std::find_if(names.begin(), names.end(), [](const std::string& n) {
        return n.rfind("settings.damaged-", 0) == 0;
    });
    ASSERT_NE(aside, names.end());
    EXPECT_EQ(readFileText(sandbox.folder / ("config/Morvask/" + *aside)), junk);

    // With the damaged file gone, a write starts afresh and brings no second report.
    ASSERT_TRUE(store.write(kKey, "KQVExEditor", SettingValue::ofInt(1)));
    EXPECT_EQ(store.read(kKey, "KQVExEditor", kAnyType)->number, 1);
    EXPECT_EQ(sink.lines.size(), 1u);
}

TEST(SettingsStoreTest, UserFileOverTheReadableSizeCountsAsDamaged) {
    SettingsSandbox sandbox;
    RecordingTraceSink sink;
    writeFileText(sandbox.userFile(), "");
    // resize_file sets the size without writing data, so the file is one byte over
    // kMaxSettingsFileSize and its size alone, not its contents, makes it damaged.
    std::filesystem::resize_file(sandbox.userFile(), kMaxSettingsFileSize + 1);  // sparse
    EXPECT_FALSE(settingsStoreFromEnvironment().read(kKey, "A", kAnyType).has_value());
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NE(sink.lines[0].find("damaged"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(sandbox.userFile()));  // kept aside
}

TEST(SettingsStoreTest, DamagedUserFileThatCannotBeLockedIsStillReportedOnce) {
    SettingsSandbox sandbox;
    RecordingTraceSink sink;
    writeFileText(sandbox.userFile(), "garbage");
    // A folder at the lock path makes the lock impossible; the damage is still reported once, but
    // the file is not moved and stays as it was.
    std::filesystem::create_directories(sandbox.userFile() + ".lock");  // no lock to be had
    SettingsStore store = settingsStoreFromEnvironment();
    EXPECT_FALSE(store.read(kKey, "A", kAnyType).has_value());
    EXPECT_FALSE(store.read(kKey, "A", kAnyType).has_value());
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NE(sink.lines[0].find("damaged"), std::string::npos);
    EXPECT_EQ(readFileText(sandbox.userFile()), "garbage");
}

TEST(SettingsStoreTest, DamagedFileMetByAWriteIsKeptAsideAndReplaced) {
    SettingsSandbox sandbox;
    RecordingTraceSink sink;
    // The int line's oops damages the file; the write must report it once and still store B in a
    // fresh file.
    writeFileText(sandbox.userFile(), "format 1\nkey \"k\"\nint \"A\" oops\n");
    ASSERT_TRUE(settingsStoreFromEnvironment().write(kKey, "B", SettingValue::ofInt(5)));
    EXPECT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(settingsStoreFromEnvironment().read(kKey, "B", kAnyType)->number, 5);
    EXPECT_EQ(folderNames(sandbox.folder / "config/Morvask").size(), 3u);  // file, lock, aside
}

TEST(SettingsStoreTest, DamagedMachineFileIsReportedOnceAndLeftInPlace) {
    SettingsSandbox sandbox;
    RecordingTraceSink sink;
    // A damaged machine file is reported once and never moved or rewritten, as writes touch only
    // the user layer.
    writeFileText(sandbox.machineFile(), "garbage");
    SettingsStore store = settingsStoreFromEnvironment();
    EXPECT_FALSE(store.read(kKey, "A", kAnyType).has_value());
    EXPECT_FALSE(store.read(kKey, "A", kAnyType).has_value());
    EXPECT_EQ(sink.lines.size(), 1u);
    EXPECT_EQ(readFileText(sandbox.machineFile()), "garbage");
}

// The lock is not handed over in turn: a writer that lets it go takes it
// again at once for its next value, while the others look every few
// milliseconds, so one writer may wait for all of another's writes. Here
// every writer waits for the lock only against a stall, so no value is
// refused however slowly the machine writes.
TEST(SettingsStoreTest, TwoProcessesWritingAtOnceLoseNoValue) {
    SettingsSandbox sandbox;
    constexpr int kEach = 40;
    // Two minutes, for the helpers and for this store alike, so the wait ends only on a real
    // stall.
    constexpr std::chrono::milliseconds kStallWait{120000};
    std::string helper = VINTREL_SETTINGS_HELPER;
    // Two helpers run side by side while this process writes too.
    std::vector<std::thread> writers;
    for (const char* prefix : {"first", "second"}) {
        // Each thread copies helper and prefix, so neither depends on the loop variable after the
        // thread starts; the check below expects each helper to store prefix0 to prefix39 with
        // their index.
        writers.emplace_back([=] {
            const std::vector<std::string> writeMany = {helper, "write-many", prefix,
                                                        std::to_string(kEach),
                                                        std::to_string(kStallWait.count())};
            EXPECT_EQ(runProgram(writeMany).exitCode, 0);
        });
    }
    // This process writes third0 to third39 alongside, through a store that waits as long as the
    // helpers.
    SettingsStore store(SettingsPaths::fromEnvironment(), kStallWait);
    for (int i = 0; i < kEach; ++i)
        ASSERT_TRUE(store.write(kKey, "third" + std::to_string(i), SettingValue::ofInt(i)));
    for (std::thread& writer : writers) writer.join();
    // All 120 names must be present with their index; a write that read the file before another
    // write landed and then replaced it would lose that other's values.
    for (const char* prefix : {"first", "second", "third"}) {
        for (int i = 0; i < kEach; ++i) {
            auto value = store.read(kKey, prefix + std::to_string(i), kAnyType);
            ASSERT_TRUE(value.has_value()) << prefix << i;
            EXPECT_EQ(value->number, i);
        }
    }
}

TEST(SettingsStoreTest, WriteThatCannotBeStoredReportsFailure) {
    SettingsSandbox sandbox;
    // A plain file at config leaves no way to make the settings folder.
    writeFileText(sandbox.folder / "config", "a file where the folder should be");
    EXPECT_FALSE(settingsStoreFromEnvironment().write(kKey, "A", SettingValue::ofInt(1)));

    SettingsSandbox other;
    // A folder where the settings file goes cannot be replaced by a file.
    std::filesystem::create_directories(other.userFile());  // a folder in the file's place
    EXPECT_FALSE(settingsStoreFromEnvironment().write(kKey, "A", SettingValue::ofInt(1)));
    EXPECT_EQ(folderNames(other.folder / "config/Morvask").size(), 2u);  // no temporary left
}

TEST(SettingsStoreTest, PipeInPlaceOfAFileNeitherBlocksNorIsWritten) {
    SettingsSandbox sandbox;
    RecordingTraceSink sink;
    std::filesystem::create_directories(sandbox.folder / "config/Morvask");
    // Opening a FIFO for reading blocks until a writer appears unless opened without blocking, so
    // reads and writes must refuse these paths without waiting; each path is reported once.
    ASSERT_EQ(::mkfifo(sandbox.userFile().c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(sandbox.machineFile().c_str(), 0600), 0);
    SettingsStore store = settingsStoreFromEnvironment();
    EXPECT_FALSE(store.read(kKey, "A", kAnyType).has_value());
    EXPECT_FALSE(store.write(kKey, "A", SettingValue::ofInt(1)));
    EXPECT_TRUE(std::filesystem::is_fifo(sandbox.userFile()));
    EXPECT_EQ(sink.lines.size(), 2u);  // each path reported once
}

TEST(SettingsStoreTest, WriteThatWouldOutgrowTheReadableFileIsRefused) {
    SettingsSandbox sandbox;
    SettingsStore store = settingsStoreFromEnvironment();
    ASSERT_TRUE(store.write(kKey, "Kept", SettingValue::ofInt(3)));
    // Hex doubles the size, so this blob alone needs kMaxSettingsFileSize + 2 digits, over the
    // limit a read accepts; the refused write must leave Kept as it was.
    const std::vector<uint8_t> huge(kMaxSettingsFileSize / 2 + 1);
    EXPECT_FALSE(store.write(kKey, "Huge", SettingValue::ofBlob(huge.data(), huge.size())));
    auto kept = store.read(kKey, "Kept", kAnyType);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->number, 3);
    EXPECT_FALSE(store.read(kKey, "Huge", kAnyType).has_value());
}

TEST(SettingsStoreTest, ValueOfANewerBuildsTypeSurvivesAWriteHere) {
    SettingsSandbox sandbox;
    RecordingTraceSink sink;
    // flt is a type this build does not read; the file is not counted as damaged, and a write here
    // keeps the line.
    writeFileText(sandbox.userFile(),
                  "format 1\nkey \"Software\\\\Morvask\"\nint \"A\" 4\nflt \"Gain\" 0.5\n");
    SettingsStore store = settingsStoreFromEnvironment();
    EXPECT_EQ(store.read(kKey, "A", kAnyType)->number, 4);
    ASSERT_TRUE(store.write(kKey, "B", SettingValue::ofInt(5)));
    const std::string written = readFileText(sandbox.userFile());
    EXPECT_NE(written.find("flt \"Gain\" 0.5\n"), std::string::npos) << written;
    EXPECT_EQ(store.read(kKey, "A", kAnyType)->number, 4);
    EXPECT_TRUE(sink.lines.empty());  // nothing reported, nothing kept aside
    EXPECT_EQ(folderNames(sandbox.folder / "config/Morvask").size(), 2u);  // file and lock
}

TEST(SettingsStoreTest, SettingsFileThatIsALinkStaysALink) {
    SettingsSandbox sandbox;
    const std::string kept = sandbox.folder / "dotfiles/morvask-settings";
    writeFileText(kept, "format 1\nkey \"Software\\\\Morvask\"\nint \"A\" 1\n");
    std::filesystem::create_directories(sandbox.folder / "config/Morvask");
    // A relative link, as a dotfile manager makes them.
    std::filesystem::create_symlink("../../dotfiles/morvask-settings", sandbox.userFile());
    SettingsStore store = settingsStoreFromEnvironment();
    // The write must replace the file the link leads to and leave the link itself, so the target
    // holds both the old A and the new B.
    ASSERT_TRUE(store.write(kKey, "B", SettingValue::ofInt(2)));
    EXPECT_TRUE(std::filesystem::is_symlink(sandbox.userFile()));
    const std::string written = readFileText(kept);
    EXPECT_NE(written.find("int \"A\" 1\n"), std::string::npos) << written;
    EXPECT_NE(written.find("int \"B\" 2\n"), std::string::npos) << written;
    EXPECT_EQ(store.read(kKey, "B", kAnyType)->number, 2);
}

// The link is followed wherever it leads, but only a regular file there is
// replaced: a pipe or a folder at its end stays as it is, and so does the link.
TEST(SettingsStoreTest, SettingsLinkToNoRegularFileIsRefused) {
    SettingsSandbox sandbox;
    RecordingTraceSink sink;
    const std::string pipe = sandbox.folder / "elsewhere/pipe";
    const std::string folder = sandbox.folder / "elsewhere/folder";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::filesystem::create_directories(sandbox.folder / "config/Morvask");
    SettingsStore store = settingsStoreFromEnvironment();
    // The same store meets a link to a FIFO, then a link to a folder; the old link is removed
    // before each new one.
    for (const std::string& target : {pipe, folder}) {
        std::filesystem::remove(sandbox.userFile());
        std::filesystem::create_symlink(target, sandbox.userFile());
        EXPECT_FALSE(store.write(kKey, "A", SettingValue::ofInt(1))) << target;
        EXPECT_TRUE(std::filesystem::is_symlink(sandbox.userFile())) << target;
    }
    // Neither target may change, and something must have been reported.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_FALSE(sink.lines.empty());
}

TEST(SettingsStoreTest, LockHeldElsewhereFailsTheWriteAfterABoundedWait) {
    EXPECT_EQ(kSettingsLockWait, std::chrono::milliseconds(5000));  // as a Lock_c waits
    SettingsSandbox sandbox;
    RecordingTraceSink sink;
    // This store waits 100 ms instead of kSettingsLockWait, so the refused write returns quickly.
    SettingsStore store(SettingsPaths::fromEnvironment(), std::chrono::milliseconds(100));
    ASSERT_TRUE(store.write(kKey, "A", SettingValue::ofInt(1)));
    // Another process (here another open of the lock file) keeps the lock.
    const int holder = ::open((sandbox.userFile() + ".lock").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    std::atomic<bool> done{false};
    // Starts true so only a write that returns false passes.
    bool stored = true;
    std::thread writer([&] {
        stored = store.write(kKey, "A", SettingValue::ofInt(2));
        done = true;
    });
    // True only if the write returned while the lock was still held, within waitUntil's bound.
    const bool returned = test_support::waitUntil([&] { return done.load(); });
    ::close(holder);  // lets a writer that waits without bound go on
    writer.join();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(stored);
    EXPECT_EQ(store.read(kKey, "A", kAnyType)->number, 1);
    ASSERT_EQ(sink.lines.size(), 1u);
    EXPECT_NE(sink.lines[0].find("lock"), std::string::npos);
}

TEST(SettingsStoreTest, PathsFollowTheEnvironment) {
    vintrel::testing::ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    vintrel::testing::ScopedEnv home("HOME", "/home/someone");
    vintrel::testing::ScopedEnv machine("VINTREL_MACHINE_SETTINGS", std::nullopt);
    SettingsPaths paths = SettingsPaths::fromEnvironment();
    EXPECT_EQ(paths.userFile, "/home/someone/.config/Morvask/settings");
    EXPECT_EQ(paths.machineFile, "/etc/xdg/Morvask/settings");
    vintrel::testing::ScopedEnv relative("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(SettingsPaths::fromEnvironment().userFile, "/home/someone/.config/Morvask/settings");
}

// Run by CTest, a test process keeps to its own folders below the build: the
// machine's installed content and the user's own settings and data stay out
// of reach, and out of the way of what tests write.
TEST(SettingsStoreTest, ATestProcessSeesOnlyFoldersOfItsOwnBelowTheBuild) {
    const char* build = ::getenv("VINTREL_BUILD_DIR");
    if (build == nullptr) GTEST_SKIP() << "not run by CTest";
    // own ends in a slash, so the prefix check rejects a sibling whose name only begins with
    // test-homes.
    const std::string own = std::string(build) + "/test-homes/";
    // rfind from position 0 matches only at the start, making this a starts-with check.
    const auto below = [&](const std::string& path) { return path.rfind(own, 0) == 0; };
    const SettingsPaths settings = SettingsPaths::fromEnvironment();
    EXPECT_TRUE(below(settings.userFile)) << settings.userFile;
    EXPECT_TRUE(below(settings.machineFile)) << settings.machineFile;
    const DataFolders data = DataFolders::fromEnvironment();
    EXPECT_TRUE(below(data.home)) << data.home;
    // Checked first so the loop below cannot pass by checking nothing.
    ASSERT_FALSE(data.shared.empty());
    for (const std::string& shared : data.shared) EXPECT_TRUE(below(shared)) << shared;
}

}  // namespace
