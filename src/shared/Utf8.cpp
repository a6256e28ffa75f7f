#include "shared/Utf8.h"

namespace orv::utf8 {

std::vector<std::string_view> chars(std::string_view text) {
    std::vector<std::string_view> out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t len =
            static_cast<std::size_t>(sequenceLength(static_cast<unsigned char>(text[at])));
        if (at + len > text.size()) len = text.size() - at;
        out.push_back(text.substr(at, len));
        at += len;
    }
    return out;
}

std::string_view charAt(std::string_view text, int i) {
    if (i < 1) return {};
    int n = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t len =
            static_cast<std::size_t>(sequenceLength(static_cast<unsigned char>(text[at])));
        if (at + len > text.size()) len = text.size() - at;
        if (++n == i) return text.substr(at, len);
        at += len;
    }
    return {};
}

std::string_view firstChar(std::string_view text) {
    return charAt(text, 1);
}

std::string_view lastChar(std::string_view text) {
    const auto all = chars(text);
    return all.empty() ? std::string_view{} : all.back();
}

int length(std::string_view text) {
    return static_cast<int>(chars(text).size());
}

std::string dropLast(std::string_view text) {
    const auto last = lastChar(text);
    return std::string(text.substr(0, text.size() - last.size()));
}

}  // namespace orv::utf8
