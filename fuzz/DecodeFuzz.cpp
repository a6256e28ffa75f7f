// Code page 950 to UTF-8 from any bytes: a text that decodes is UTF-8, plain ASCII stays as it
// is, and the decoded text encodes again to bytes that decode to the same text.

#include "FuzzSupport.h"
#include "shared/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const auto text = fuzz::codec().decode(bytes);
    bool ascii = true;
    for (const char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) fuzz::require(text.ok() && text.value() == bytes, "ASCII decodes as itself");
    if (!text.ok()) return 0;
    fuzz::require(fuzz::isUtf8(text.value()), "decoded text is UTF-8");

    const auto encoded = fuzz::codec().encode(text.value());
    fuzz::require(encoded.ok(), "decoded text encodes again");
    const auto again = fuzz::codec().decode(encoded.value());
    fuzz::require(again.ok() && again.value() == text.value(),
                  "decoded text encodes to bytes that decode to the same text");
    std::size_t width = 0;
    for (const std::string_view ch : utf8::chars(text.value())) {
        const int w = fuzz::codec().byteWidth(ch);
        fuzz::require(w == 1 || w == 2, "every decoded character takes one or two bytes");
        width += static_cast<std::size_t>(w);
    }
    fuzz::require(width == encoded.value().size(), "the characters' widths add up to the bytes");
    return 0;
}
