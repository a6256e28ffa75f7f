// A batch's input comes in reads of a block: lines that span two reads arrive whole, and the
// reader tells which lines came with a read, after which the batch looks at its rule files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "cli/LineReader.h"

namespace orv {
namespace {

struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        for (const int fd : fds) {
            if (fd >= 0) close(fd);
        }
    }
    void send(const std::string& text) const {
        EXPECT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void closeWriteEnd() {
        close(fds[1]);
        fds[1] = -1;
    }
};

TEST(LineReader, LinesOverManyReadsArriveWholeAndTheLastNeedsNoLineFeed) {
    // Lines of every length up to 300 bytes, 200 kB in all: many cross a block's end.
    std::vector<std::string> lines;
    std::string text;
    for (std::size_t i = 0; text.size() < 200'000; ++i) {
        lines.push_back(std::string(i % 301, static_cast<char>('a' + i % 26)));
        text += lines.back() + "\n";
    }
    lines.emplace_back("末行");
    text += lines.back();
    Pipe pipe;
    std::thread writer([&] {
        pipe.send(text);
        pipe.closeWriteEnd();
    });
    LineReader reader(pipe.fds[0]);
    std::vector<std::string> got;
    while (const auto line = reader.next()) got.emplace_back(*line);
    writer.join();
    EXPECT_EQ(got, lines);
    EXPECT_EQ(reader.readError(), "");
}

TEST(LineReader, ALineCameWithAReadUnlessAnEarlierReadBroughtItWhole) {
    Pipe pipe;
    LineReader reader(pipe.fds[0]);
    pipe.send("one\ntwo\nthr");
    ASSERT_EQ(reader.next(), "one");
    EXPECT_TRUE(reader.lastCameWithRead());
    EXPECT_TRUE(reader.lineWaiting());
    ASSERT_EQ(reader.next(), "two");
    EXPECT_FALSE(reader.lastCameWithRead()) << "it came with the read of the line before";
    EXPECT_FALSE(reader.lineWaiting()) << "the rest of the third line is still to come";
    pipe.send("ee\n");
    ASSERT_EQ(reader.next(), "three");
    EXPECT_TRUE(reader.lastCameWithRead()) << "its end came with a read of its own";
    pipe.closeWriteEnd();
    EXPECT_EQ(reader.next(), std::nullopt);
}

// A line over the limit is given empty and marked, however many reads it spans, and the lines
// around it come as they are; a line at the limit is a line.
TEST(LineReader, ALineOverTheLimitIsMarkedTooLongAndTheNextLinesCome) {
    constexpr std::size_t limit = 100;
    const std::string atLimit(limit, 'a');
    const std::string overLimit(limit + 1, 'b');
    const std::string overManyReads(3 * 64 * 1024 + 17, 'c');
    Pipe pipe;
    std::thread writer([&] {
        pipe.send("first\n" + atLimit + "\n" + overLimit + "\nsecond\n" + overManyReads +
                  "\nthird\n" + overManyReads);
        pipe.closeWriteEnd();
    });
    LineReader reader(pipe.fds[0], limit);
    std::vector<std::pair<std::string, bool>> got;
    while (const auto line = reader.next()) got.emplace_back(*line, reader.tooLong());
    writer.join();
    const std::vector<std::pair<std::string, bool>> expected = {
        {"first", false}, {atLimit, false}, {"", true}, {"second", false},
        {"", true},       {"third", false}, {"", true}};
    EXPECT_EQ(got, expected);
    EXPECT_EQ(reader.readError(), "");
}

TEST(LineReader, AnInputThatCannotBeReadIsSaid) {
    LineReader reader(-1);
    EXPECT_EQ(reader.next(), std::nullopt);
    EXPECT_NE(reader.readError(), "");
}

}  // namespace
}  // namespace orv
