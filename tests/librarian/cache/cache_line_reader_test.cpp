// Tests of the cache line reader: the lines a parser is handed are those of
// the file, split at its line ends, whatever the size of the blocks the file
// is read in: in files smaller than the largest block, of its size and
// larger, with a line or a CR LF pair across a block's edge.
#include "librarian/cache/cache_line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/files/file_fixture.h"

namespace {

using namespace Tool::Search;
using Lines = std::vector<std::string>;

constexpr size_t kLargestBlock = 64 * 1024;

// The lines of `text` as the reader's contract states them, worked out at
// once over the whole text: split at LF, a CR before it dropped, a last line
// without its end kept.
Lines linesOf(const std::string& text) {
    Lines lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const bool ended = end != std::string::npos;
        if (!ended) end = text.size();
        std::string line = text.substr(start, end - start);
        if (ended && !line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// Numbered lines of `width` characters (their ends included) up to `bytes`
// bytes, the last cut where the file ends.
std::string numberedLines(size_t bytes, size_t width, const std::string& end) {
    std::string text;
    for (int n = 0; text.size() < bytes; ++n) {
        std::string line = "line " + std::to_string(n) + " ";
        line.resize(width - end.size(), 'x');
        text += line + end;
    }
    text.resize(bytes);
    return text;
}

struct BlockCase {
    const char* name;
    std::string text;
};

class CacheLineReaderTest : public FileFixture, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(CacheLineReaderTest, HandsOverTheFilesLinesWhereverItsBlocksEnd) {
    const std::string path = makeFile("Cache.kqcf", GetParam().text);
    Lines read;
    CacheLineCounts counts;
    ASSERT_TRUE(readCacheLines(
        path.c_str(),
        [&](const TextString& line) {
            read.push_back(line.c_str());
            return true;
        },
        counts));
    const Lines expected = linesOf(GetParam().text);
    EXPECT_EQ(read, expected);
    EXPECT_EQ(counts.accepted, expected.size());
    EXPECT_EQ(counts.skipped, 0u);
    EXPECT_FALSE(counts.cut);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CacheLineReaderTest,
    ::testing::Values(
        BlockCase{"EmptyFile", ""}, BlockCase{"OneShortLine", "a|b|c\r\n"},
        BlockCase{"SmallFileWithoutLastEnd", numberedLines(300, 40, "\r\n")},
        BlockCase{"LastLineEndsWhereTheFileEnds", numberedLines(1024, 256, "\n")},
        BlockCase{"CrLfAcrossTheLargestBlocksEdge",
                  numberedLines(kLargestBlock - 1, kLargestBlock - 1, "") + "\r\n" + "last\r\n"},
        BlockCase{"OneLargestBlockExactly", numberedLines(kLargestBlock, 64, "\r\n")},
        BlockCase{"LineAcrossTheLargestBlocksEdge",
                  numberedLines(kLargestBlock + 1000, 1000, "\r\n")},
        BlockCase{"SeveralLargestBlocks", numberedLines(3 * kLargestBlock + 17, 333, "\n")}),
    [](const auto& info) { return std::string(info.param.name); });

struct CapCase {
    const char* name;
    std::string text;
    bool cut;
};

// kMaxCacheItems lines of "x", the first `first` characters long.
std::string linesUpToTheCap(size_t first) {
    std::string text = std::string(first, 'x') + "\n";
    for (uint32_t n = 1; n < kMaxCacheItems; ++n) text += "x\n";
    return text;
}

class CacheLineCapTest : public FileFixture, public ::testing::WithParamInterface<CapCase> {};

TEST_P(CacheLineCapTest, CountsTheFileCutOnlyWhenLinesAreLeftPastTheCap) {
    const std::string path = makeFile("Cache.kqcf", GetParam().text);
    CacheLineCounts counts;
    ASSERT_TRUE(readCacheLines(
        path.c_str(), [](const TextString&) { return true; }, counts));
    EXPECT_EQ(counts.accepted, kMaxCacheItems);
    EXPECT_EQ(counts.cut, GetParam().cut);
}

// The capped lines end inside a block, or, after a first line that long, at
// the edge of the file's 31st block.
constexpr size_t kFirstLineEndingAtABlockEdge = 31 * kLargestBlock - 2 * (kMaxCacheItems - 1) - 1;

INSTANTIATE_TEST_SUITE_P(
    Cap, CacheLineCapTest,
    ::testing::Values(CapCase{"NothingPastTheCap", linesUpToTheCap(1), false},
                      CapCase{"ALinePastTheCapInTheSameBlock", linesUpToTheCap(1) + "y\n", true},
                      CapCase{"ALinePastTheCapInTheNextBlock",
                              linesUpToTheCap(kFirstLineEndingAtABlockEdge) + "y\n", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
