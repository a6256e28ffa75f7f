#include "cp950/Cp950.h"

#include <iconv.h>

#include <cerrno>
#include <optional>
#include <stdexcept>

#include "shared/Utf8.h"

namespace orv {
namespace {

iconv_t openConverter(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as -1 cast to the handle type, not as null.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error(std::string("this system cannot convert ") + from + " to " + to);
    }
    return cd;
}

// The code point of one UTF-8 character, or nothing for a malformed one.
std::optional<char32_t> codePointOf(std::string_view ch) {
    const auto lead = static_cast<unsigned char>(ch.front());
    const int length = utf8::sequenceLength(lead);
    if (static_cast<int>(ch.size()) != length) return std::nullopt;
    if (length == 1) return lead;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t k = 1; k < ch.size(); ++k) {
        const auto next = static_cast<unsigned char>(ch[k]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (next & 0x3F);
    }
    return code;
}

// A character as a message names it: itself in 「」 and its code point, since one that cannot
// be stored may well show as nothing (a tag character, a joiner).
std::string characterName(std::string_view ch) {
    const auto code = codePointOf(ch);
    std::string name = "「";
    name.append(ch).append("」");
    if (code) name.append("(").append(utf8::codePointName(*code)).append(")");
    return name;
}

bool isAscii(std::string_view bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Runs one whole conversion; returns false on a sequence the converter cannot take.
bool convert(void* handle, std::string_view in, std::string& out) {
    auto cd = static_cast<iconv_t>(handle);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Ten bytes holding five Big5 characters get 28 bytes of room and need 15 in UTF-8.
    out.assign(in.size() * 2 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    while (srcLeft > 0) {
        // A positive result counts inexact conversions and is still a success; only -1 stops here.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1)) continue;
        if (errno != E2BIG) return false;
        // Resizing may move the buffer, so the write position is kept as an offset and dst is
        // rebuilt from it.
        const std::size_t used = static_cast<std::size_t>(dst - out.data());
        out.resize(out.size() * 2);
        dst = out.data() + used;
        dstLeft = out.size() - used;
    }
    // A null input makes iconv write out whatever it still holds back.
    if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return false;
    out.resize(static_cast<std::size_t>(dst - out.data()));
    return true;
}

}  // namespace

Cp950Codec::Cp950Codec()
    : toUtf8_(openConverter("UTF-8", "CP950")), fromUtf8_(openConverter("CP950", "UTF-8")) {}

Cp950Codec::~Cp950Codec() {
    iconv_close(static_cast<iconv_t>(toUtf8_));
    iconv_close(static_cast<iconv_t>(fromUtf8_));
}

Outcome<std::string> Cp950Codec::decode(std::string_view bytes) const {
    if (isAscii(bytes)) return std::string(bytes);
    std::string out;
    if (!convert(toUtf8_, bytes, out)) {
        return Outcome<std::string>::failure("內容不是有效的 Big5 (code page 950) 文字");
    }
    return out;
}

Outcome<std::string> Cp950Codec::encode(std::string_view utf8) const {
    if (isAscii(utf8)) return std::string(utf8);
    std::string out;
    std::string back;
    // The converter may drop a character it has no code for (glibc's drops the tag characters
    // U+E0000-U+E007F) and still report success: only bytes that decode to the very text given
    // are taken, so nothing is ever stored other than it was typed.
    if (convert(fromUtf8_, utf8, out) && convert(toUtf8_, out, back) && back == utf8) return out;
    // Name the first character that cannot be held, so the user knows what to change.
    std::string one;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t len =
            static_cast<std::size_t>(utf8::sequenceLength(static_cast<unsigned char>(utf8[at])));
        if (at + len > utf8.size()) len = utf8.size() - at;
        const std::string_view ch = utf8.substr(at, len);
        if (!convert(fromUtf8_, ch, one) || !convert(toUtf8_, one, back) || back != ch) {
            return Outcome<std::string>::failure(characterName(ch) +
                                                 "無法以 Big5 (code page 950) 儲存");
        }
        at += len;
    }
    return Outcome<std::string>::failure("文字無法以 Big5 (code page 950) 儲存");
}

int Cp950Codec::byteWidth(std::string_view oneChar) const {
    if (oneChar.size() == 1 && static_cast<unsigned char>(oneChar[0]) < 0x80) return 1;
    std::string out;
    // An ASCII byte has already returned 1.
    if (!convert(fromUtf8_, oneChar, out)) return 0;
    return static_cast<int>(out.size());
}

}  // namespace orv
