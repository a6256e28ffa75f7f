#pragma once
// Columns a text takes in a terminal: ideographs and full-width forms take two.

#include <string_view>

namespace orv {

int displayWidth(std::string_view utf8);

}  // namespace orv
