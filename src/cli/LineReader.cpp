#include "cli/LineReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orv {

std::string_view LineReader::lineEndingAt(std::size_t feed) {
    tooLong_ = dropping_ || feed - start_ > longestLine_;
    dropping_ = false;
    const std::string_view line =
        tooLong_ ? std::string_view() : std::string_view(buffer_.data() + start_, feed - start_);
    start_ = scanned_ = std::min(feed + 1, buffer_.size());
    return line;
}

std::optional<std::string_view> LineReader::next() {
    lastCameWithRead_ = false;
    tooLong_ = false;
    for (;;) {
        const std::size_t feed = buffer_.find('\n', scanned_);
        if (feed != std::string::npos) return lineEndingAt(feed);
        if (buffer_.size() - start_ > longestLine_) {
            // What is held of the line goes: the rest of it is dropped as it comes.
            buffer_.resize(start_);
            dropping_ = true;
        }
        scanned_ = buffer_.size();
        if (ended_ || !readMore()) {
            // A failed read leaves a line cut short: it is not given.
            if ((start_ == buffer_.size() && !dropping_) || !readError_.empty())
                return std::nullopt;
            // The last line, without a line feed after it.
            return lineEndingAt(buffer_.size());
        }
        lastCameWithRead_ = true;
    }
}

bool LineReader::lineWaiting() const {
    return buffer_.find('\n', start_) != std::string::npos ||
           (ended_ && (start_ < buffer_.size() || dropping_));
}

bool LineReader::readMore() {
    // The lines already given make room for the next block.
    buffer_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;
    const std::size_t held = buffer_.size();
    buffer_.resize(held + kBlockSize);
    ssize_t n;
    do {
        n = ::read(fd_, buffer_.data() + held, kBlockSize);
    } while (n < 0 && errno == EINTR);
    buffer_.resize(held + static_cast<std::size_t>(n > 0 ? n : 0));
    if (n < 0) readError_ = std::strerror(errno);
    if (n <= 0) ended_ = true;
    return n > 0;
}

}  // namespace orv
