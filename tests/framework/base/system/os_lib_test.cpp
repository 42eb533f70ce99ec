// OsLib_c: settings round trips (also from another process), the user-then-machine order,
// the hex edge cases, failures that must be reported, random ranges and the message boxes.
#include "framework/base/system/os_lib.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os/presenter.h"
#include "platform/os/recording_trace_sink.h"
#include "platform/os/scoped_test_env.h"
#include "platform/os/trace.h"

using vintrel::testing::readFileText;
using vintrel::testing::RecordingTraceSink;
using vintrel::testing::SettingsSandbox;
using vintrel::testing::writeFileText;

namespace {

// The buffer is pre-filled with 'x'. The "<absent:...>" text then shows what a failed read left
// behind, and "<absent:>" means it wrote an empty string.
std::string readString(const char* name, int size = 320) {
    std::vector<char> out(size, 'x');
    if (!OsLib_c::readRegistryString(name, out.data(), size))
        return "<absent:" + std::string(out.data()) + ">";
    return out.data();
}

// On failure the pointer may be null, so the length is used only with real bytes. The buffer
// returned by readRegistryHex is released with free.
std::vector<uint8_t> readHex(const char* name) {
    uint8_t* bytes = nullptr;
    int length = -1;
    EXPECT_TRUE(OsLib_c::readRegistryHex(name, &bytes, &length)) << name;
    std::vector<uint8_t> result(bytes, bytes + (bytes != nullptr ? length : 0));
    std::free(bytes);
    return result;
}

// Runs `write` in a child process and waits for it; true when the child reported success.
template <typename Write>
bool writeInChildProcess(Write write) {
    // The child leaves through _exit, so it skips the exit handlers and the test framework's
    // shutdown it inherited. Only its exit code tells the parent whether the write worked.
    pid_t child = ::fork();
    if (child == 0) ::_exit(write() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(OsLibTest, ValuesWrittenByAnotherProcessReadBack) {
    SettingsSandbox sandbox;
    const uint8_t bytes[] = {0x00, 0x7F, 0xA5};
    ASSERT_TRUE(writeInChildProcess(
        [] { return OsLib_c::writeRegistryString("KQVQuickDir", "/home/me/Samples"); }));
    ASSERT_TRUE(writeInChildProcess([] { return OsLib_c::writeRegistryInt("KQVExEditor", -7); }));
    ASSERT_TRUE(
        writeInChildProcess([&] { return OsLib_c::writeRegistryHex("KQVSysGlo", bytes, 3); }));
    EXPECT_EQ(readString("KQVQuickDir"), "/home/me/Samples");
    int32_t number = 0;
    EXPECT_TRUE(OsLib_c::readRegistryInt("KQVExEditor", &number));
    EXPECT_EQ(number, -7);
    EXPECT_EQ(readHex("KQVSysGlo"), std::vector<uint8_t>(bytes, bytes + 3));
}

TEST(OsLibTest, PrefixedNamesJoinPrefixAndName) {
    SettingsSandbox sandbox;
    OsLib_c::writeRegistryString("KQV", "Data", "joined");
    char out[64];
    EXPECT_TRUE(OsLib_c::readRegistryString("KQV", "Data", out, sizeof out));
    EXPECT_STREQ(out, "joined");
    EXPECT_EQ(readString("KQVData"), "joined");
}

// The machine file is written by hand in the stored text format. Reads look at the user value
// first and fall back to the machine value when the user value is missing or cannot be used.
TEST(OsLibTest, UserValueIsReadBeforeMachineValue) {
    SettingsSandbox sandbox;
    writeFileText(sandbox.machineFile(),
                  "format 1\nkey \"Software\\\\Morvask\"\nstr \"Both\" \"machine\"\n"
                  "str \"MachineOnly\" \"machine\"\nint \"Number\" 11\nstr \"Long\" \"short\"\n");
    const std::string machineText = readFileText(sandbox.machineFile());
    ASSERT_TRUE(OsLib_c::writeRegistryString("Both", "user"));
    ASSERT_TRUE(OsLib_c::writeRegistryString("Long", "a text too long for the buffer"));
    EXPECT_EQ(readString("Both"), "user");
    EXPECT_EQ(readString("MachineOnly"), "machine");
    // The user value has 30 characters and does not fit 8 bytes, so the machine value "short" (5
    // characters plus terminator) is returned.
    EXPECT_EQ(readString("Long", 8), "short");  // the user value does not fit: next layer
    int32_t number = 0;
    EXPECT_TRUE(OsLib_c::readRegistryInt("Number", &number));
    EXPECT_EQ(number, 11);
    // User writes must leave the machine file byte for byte unchanged.
    EXPECT_EQ(readFileText(sandbox.machineFile()), machineText);
}

TEST(OsLibTest, ReadsThatFindNothingLeaveEmptyResults) {
    SettingsSandbox sandbox;
    ASSERT_TRUE(OsLib_c::writeRegistryInt("Number", 5));
    ASSERT_TRUE(OsLib_c::writeRegistryString("Text", "12"));
    EXPECT_EQ(readString("Missing"), "<absent:>");
    EXPECT_EQ(readString("Number"), "<absent:>");   // a number is no text
    EXPECT_EQ(readString("Text", 2), "<absent:>");  // does not fit
    // The sentinels 99, a non-null pointer and length 5 prove that failed reads reset their
    // outputs to 0, null and 0.
    int32_t number = 99;
    EXPECT_FALSE(OsLib_c::readRegistryInt("Text", &number));  // a text is no number
    EXPECT_EQ(number, 0);
    uint8_t* bytes = reinterpret_cast<uint8_t*>(1);
    int length = 5;
    EXPECT_FALSE(OsLib_c::readRegistryHex("Number", &bytes, &length));
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(length, 0);
}

TEST(OsLibTest, BlobIsStoredAsUpperCaseHexText) {
    SettingsSandbox sandbox;
    const uint8_t bytes[] = {0x00, 0x7F, 0xA5};
    ASSERT_TRUE(OsLib_c::writeRegistryHex("Blob", bytes, 3));
    EXPECT_EQ(readString("Blob"), "007FA5");
    EXPECT_NE(readFileText(sandbox.userFile()).find("007FA5"), std::string::npos);
}

// The same hex reader decodes text written as a plain string. The cases show upper-case digits
// only, since lower-case ones count as 0. They also show the last digit of an odd count is
// dropped, and "G1zz" yields 0x01 then 0x00.
TEST(OsLibTest, HexTextDecodesAsTheStoredFormatDefines) {
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"007FA5", {0x00, 0x7F, 0xA5}},
        {"0a", {0x00}},   // lower-case digits count 0
        {"ABC", {0xAB}},  // an odd last character is ignored
        {"", {}},
        {"G1zz", {0x01, 0x00}},
    };
    SettingsSandbox sandbox;
    for (const Case& c : cases) {
        ASSERT_TRUE(OsLib_c::writeRegistryString("Text", c.text));
        EXPECT_EQ(readHex("Text"), c.bytes) << c.text;
    }
}

TEST(OsLibTest, BlobLongerThan8191BytesReadsBackWhole) {
    SettingsSandbox sandbox;
    // i ^ (i >> 8) makes the bytes differ across the blob: i = 256 gives 257, stored as 1. The
    // 50000 bytes become 100000 hex characters.
    std::vector<uint8_t> blob(50000);
    for (size_t i = 0; i < blob.size(); ++i) blob[i] = static_cast<uint8_t>(i ^ (i >> 8));
    ASSERT_TRUE(OsLib_c::writeRegistryHex("Big", blob.data(), static_cast<int>(blob.size())));
    EXPECT_EQ(readHex("Big"), blob);
}

TEST(OsLibTest, WriteThatCannotBeStoredReportsFailure) {
    SettingsSandbox sandbox;
    // A plain file sits where the settings folder must go, so every write below has to report
    // failure. The null-bytes and null-name calls must fail as well.
    writeFileText(sandbox.folder / "config", "a file where the settings folder belongs");
    const uint8_t byte = 1;
    EXPECT_FALSE(OsLib_c::writeRegistryString("A", "text"));
    EXPECT_FALSE(OsLib_c::writeRegistryInt("A", 1));
    EXPECT_FALSE(OsLib_c::writeRegistryHex("A", &byte, 1));
    EXPECT_FALSE(OsLib_c::writeRegistryHex("A", nullptr, 4));
    EXPECT_FALSE(OsLib_c::writeRegistryString(nullptr, "text"));
}

TEST(OsLibTest, RandomValuesStayInTheirRanges) {
    // Every possible draw 0..32767 is checked, and the ends map exactly to 1.0 for the unit range
    // and to -1.0 and 1.0 for the bipolar range.
    for (int draw = 0; draw <= 32767; ++draw) {
        float unit = OsLib_c::unitFromRandom(draw);
        float bipolar = OsLib_c::bipolarFromRandom(draw);
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
        ASSERT_GE(bipolar, -1.0f);
        ASSERT_LE(bipolar, 1.0f);
    }
    EXPECT_EQ(OsLib_c::unitFromRandom(32767), 1.0f);
    EXPECT_EQ(OsLib_c::bipolarFromRandom(0), -1.0f);
    EXPECT_EQ(OsLib_c::bipolarFromRandom(32767), 1.0f);
    for (int i = 0; i < 10000; ++i) {
        int value = OsLib_c::random();
        ASSERT_TRUE(value >= 0 && value <= 32767);
        ASSERT_LE(OsLib_c::randomUnit(), 1.0f);
        ASSERT_GE(OsLib_c::randomBipolar(), -1.0f);
    }
}

// Registers itself as the presenter for its lifetime and records each message as "caption|text".
// askYesNo returns the answer given at construction.
class ScriptedPresenter : public vintrel::os::Presenter_i {
public:
    explicit ScriptedPresenter(bool yes) : yes_(yes) { vintrel::os::setPresenter(this); }
    ~ScriptedPresenter() override { vintrel::os::setPresenter(nullptr); }
    void showError(const std::string& caption, const std::string& text) override {
        shown.push_back(caption + "|" + text);
    }
    bool askYesNo(const std::string& caption, const std::string& text) override {
        shown.push_back(caption + "|" + text);
        return yes_;
    }
    std::string choosePath(const vintrel::os::ChooserRequest&) override { return {}; }
    std::vector<std::string> shown;

private:
    bool yes_;
};

TEST(OsLibTest, AskYesNoIsTrueOnlyForYes) {
    for (bool yes : {true, false}) {
        ScriptedPresenter scripted(yes);
        EXPECT_EQ(OsLib_c::askYesNo("Overwrite existing file ?", "Save Kit"), yes);
        EXPECT_EQ(scripted.shown, std::vector<std::string>{"Overwrite existing file ?|Save Kit"});
    }
}

TEST(OsLibTest, MessagesGoThroughThePresenterCaptionFirst) {
    ScriptedPresenter scripted(false);
    // The '%' text arrives unchanged, so it is not used as a format. Null caption and text arrive
    // as empty strings, giving "|".
    OsLib_c::showError("Load Error", "100% broken %s");
    OsLib_c::showError(nullptr, nullptr);
    EXPECT_EQ(scripted.shown, (std::vector<std::string>{"Load Error|100% broken %s", "|"}));
}

// No presenter is registered here, and with both display variables unset the question gets no as
// its answer.
TEST(OsLibTest, HeadlessQuestionIsAnsweredNo) {
    vintrel::testing::ScopedEnv display("DISPLAY", std::nullopt);
    vintrel::testing::ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    EXPECT_FALSE(OsLib_c::askYesNo("Question", "Proceed?"));
}

TEST(OsLibTest, DebugTraceFormatsWithinItsBuffer) {
    RecordingTraceSink sink;
    debugTrace("Content Scan %s", "Start");
    std::string longText(5000, 'y');
    debugTrace("%s", longText.c_str());
    ASSERT_EQ(sink.lines.size(), 2u);
    EXPECT_EQ(sink.lines[0], "Content Scan Start");
    // The 5000-character text comes out as kDebugTraceSize - 1 characters: it is cut to the trace
    // buffer less its terminating zero.
    EXPECT_EQ(sink.lines[1].size(), static_cast<size_t>(kDebugTraceSize - 1));
}

}  // namespace
