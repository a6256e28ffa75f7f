#pragma once
// The lines of a batch's input, read from a file descriptor in large blocks. It tells whether a
// line it gives came, even in part, with a read made for it or wholly from what an earlier read
// left: a batch looks at the rule files again after each read, so a line sent after an edit of
// Mia is cast with the edit. A line longer than its limit is never held whole: its bytes are
// dropped as they come, and it is given empty, marked as too long.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orv {

class LineReader {
  public:
    // A batch line is a JSON object of a few hundred bytes; a mebibyte is far past any line a
    // program means to send.
    static constexpr std::size_t kLongestLine = 1024 * 1024;

    explicit LineReader(int fd, std::size_t longestLine = kLongestLine)
        : fd_(fd), longestLine_(longestLine) {}

    // The next line, without its line feed, valid until the next call; none at the end of the
    // input or after a failed read. A line over the limit is given empty, with tooLong().
    std::optional<std::string_view> next();
    // The line next() gave last was longer than the limit.
    bool tooLong() const { return tooLong_; }
    std::size_t longestLine() const { return longestLine_; }
    // A whole line is already read: next() gives it without waiting for the input.
    bool lineWaiting() const;
    // The line next() gave last came with a read.
    bool lastCameWithRead() const { return lastCameWithRead_; }
    // The reason the input could not be read; empty at the end of the input or before it.
    const std::string& readError() const { return readError_; }

  private:
    // Reads what the input has, up to a block; false at its end or on a failure.
    bool readMore();

    static constexpr std::size_t kBlockSize = 64 * 1024;  // what a pipe holds
    // The line that next() gives, too long or not, ending at the line feed at `feed`.
    std::string_view lineEndingAt(std::size_t feed);

    int fd_;
    std::size_t longestLine_;
    std::string buffer_;
    std::size_t start_ = 0;    // where the lines not yet given begin
    std::size_t scanned_ = 0;  // up to where the buffer is known to hold no line feed
    bool ended_ = false;
    bool dropping_ = false;  // the line begun is over the limit: its bytes are dropped
    bool tooLong_ = false;
    bool lastCameWithRead_ = false;
    std::string readError_;
};

}  // namespace orv
