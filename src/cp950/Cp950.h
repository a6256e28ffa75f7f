#pragma once
// Conversion between the program's UTF-8 texts and code page 950 (Big5), the encoding of every
// data file. The conversion itself is the C library's iconv; a Codec owns its two converters.

#include <string>
#include <string_view>

#include "shared/Outcome.h"

namespace orv {

class Cp950Codec {
  public:
    Cp950Codec();
    ~Cp950Codec();
    Cp950Codec(const Cp950Codec&) = delete;
    Cp950Codec& operator=(const Cp950Codec&) = delete;

    // The text of the bytes; fails when they are not valid code page 950.
    Outcome<std::string> decode(std::string_view bytes) const;

    // The bytes of the text; fails, naming the character, when code page 950 cannot hold it.
    Outcome<std::string> encode(std::string_view utf8) const;

    // How many bytes the character takes in code page 950: 1, 2, or 0 when it cannot be held.
    int byteWidth(std::string_view oneChar) const;

  private:
    void* toUtf8_;
    void* fromUtf8_;
};

}  // namespace orv
