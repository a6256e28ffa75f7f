#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casting/RequestOptions.h"
#include "cli/CommandLine.h"

namespace orv {
namespace {

// orvane-cast --export hands the desktop program the request it read, not its command line:
// whatever way the birth was entered, the desktop program casts the very same request.
TEST(RequestOptions, TheDesktopProgramReadsTheRequestTheCommandLineGave) {
    const std::vector<std::vector<std::string>> lines = {
        {"--date", "1975-08-21", "--hour", "2", "--sex", "m", "--name", "王小明"},
        {"--lunar-date", "2001-04-10", "--leap", "--hour", "2", "--sex", "女"},
        {"--date", "2000-01-10", "--time", "00:20", "--longitude", "87.6", "--zone",
         "Asia/Shanghai", "--sex", "female", "--verbose"},
        {"--date", "1975-08-21", "--hour", "2", "--sex", "m", "--view", "palace", "--palace", "4",
         "--flying", "--fly-text", "year,decade", "--at", "2024-02-10 23:30"},
        {"--date", "1975-08-21", "--hour", "2", "--sex", "m", "--source", "date", "--data", "/x",
         "--export", "a.png", "--scale", "3"},
    };
    for (const auto& line : lines) {
        const auto command = parseCommandLine(line);
        ASSERT_TRUE(command.ok()) << command.error();
        const CastRequest& given = command.value().request;
        const auto read = parseRequestOptions(requestOptions(given));
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(read.value() == given) << testing::PrintToString(line);
    }
}

}  // namespace
}  // namespace orv
