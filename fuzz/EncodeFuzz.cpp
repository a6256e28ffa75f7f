// UTF-8 to code page 950 from any bytes: whatever encodes decodes back to the same text, and a
// text that does not encode is refused with a message, never cut short.

#include "FuzzSupport.h"
#include "shared/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const std::string_view text = fuzz::bytesOf(data, size);
    const auto encoded = fuzz::codec().encode(text);
    if (!encoded.ok()) {
        fuzz::require(!encoded.error().empty(),
                      "a text that does not encode is refused with a message");
        return 0;
    }
    fuzz::require(fuzz::isUtf8(text), "only UTF-8 text encodes");
    const auto decoded = fuzz::codec().decode(encoded.value());
    fuzz::require(decoded.ok(), "what encodes decodes");
    fuzz::require(decoded.value() == text, "what encodes decodes back to the same text");
    for (const std::string_view ch : utf8::chars(text)) {
        const int w = fuzz::codec().byteWidth(ch);
        fuzz::require(w == 1 || w == 2, "a character of encodable text takes one or two bytes");
    }
    return 0;
}
