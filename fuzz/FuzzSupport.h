#pragma once
// What the fuzz targets share: one code-page converter per process, a check that stops the run
// with a message when an invariant breaks, and the input cut into pieces. No target catches an
// exception: a parser or a cast that throws on some input has a fault, and the throw ends the run
// with its stack (the tables throw std::out_of_range on an index outside them).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "cp950/Cp950.h"

namespace orv::fuzz {

inline const Cp950Codec& codec() {
    static const Cp950Codec converter;
    return converter;
}

// A broken invariant is a finding: libFuzzer keeps the input that led here.
inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The pieces between NUL bytes; no input gives no pieces, a trailing NUL an empty last piece.
inline std::vector<std::string> splitAtNul(std::string_view bytes) {
    std::vector<std::string> pieces;
    if (bytes.empty()) return pieces;
    for (;;) {
        const std::size_t nul = bytes.find('\0');
        pieces.emplace_back(bytes.substr(0, nul));
        if (nul == std::string_view::npos) break;
        bytes.remove_prefix(nul + 1);
    }
    return pieces;
}

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
inline bool isUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + static_cast<std::size_t>(length) > text.size()) return false;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace orv::fuzz
