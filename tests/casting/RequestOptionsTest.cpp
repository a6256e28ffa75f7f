/*
 * Writes cast requests out with requestOptions, reads the list back with parseRequestOptions and
 * expects an equal request. A second table holds lists the parser must refuse, each with a piece
 * of the error it must give. Both loops stop at the first wrong outcome, because the next line
 * reads the value or the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "casting/RequestOptions.h"

namespace orv {
namespace {

CastRequest wang() {
    CastRequest r;
    r.year = 1975;
    r.month = 8;
    r.day = 21;
    r.hourPeriod = 2;
    r.sex = Sex::Male;
    r.name = "王小明";
    return r;
}

// Every input the desktop program is handed comes back as it was written, a name that reads
// like an option or holds spaces included.
TEST(RequestOptions, EveryRequestComesBackAsItWasWritten) {
    // Entry 0 stays the plain request; each later entry changes only the fields it is about, so
    // the options printed on a failure point to them.
    std::vector<CastRequest> requests(8, wang());
    requests[1].sex = Sex::Female;
    requests[1].name = "--json -style";
    requests[2].name = "";
    requests[2].year = 1901;
    requests[2].month = 1;
    requests[2].day = 1;
    requests[2].hourPeriod = 13;
    // The palace is set along with view 6, since the palace view without one is refused in the
    // table below.
    requests[3].view = 6;
    requests[3].palace = 12;
    requests[4].source = 1;
    requests[5].view = 5;
    requests[5].flying = true;
    requests[6].flyText = true;
    requests[6].flyFrom = 2;
    requests[6].flyTo = 0;
    requests[7].haveClock = true;
    requests[7].atYear = 2049;
    requests[7].atMonth = 12;
    requests[7].atDay = 31;
    requests[7].atHour = 0;
    requests[7].atMinute = 5;
    for (const CastRequest& request : requests) {
        const std::vector<std::string> options = requestOptions(request);
        const auto read = parseRequestOptions(options);
        ASSERT_TRUE(read.ok()) << read.error();
        EXPECT_TRUE(read.value() == request) << testing::PrintToString(options);
    }
}

TEST(RequestOptions, AnythingButARequestIsRefusedNamingTheOption) {
    const struct {
        std::vector<std::string> options;
        std::string named;
    } cases[] = {
        {{"--date", "1975-08-21", "--hour", "2", "--sex", "male", "--batch"},
         "unknown option '--batch'"},
        {{"--date", "1975-08-21", "--hour", "2", "--sex", "male", "--lunar-date", "1975-07-15"},
         "unknown option '--lunar-date'"},
        {{"--date", "1975-08-21", "--hour", "2", "--sex"}, "--sex needs a value"},
        {{"--date", "1975-08-21", "--hour", "2"}, "--sex are required"},
        {{"--date", "1975-08-21", "--hour", "14", "--sex", "male"}, "--hour"},
        {{"--date", "1975-08-21", "--hour", "2", "--sex", "male", "--view", "palace"},
         "--view palace needs --palace"},
        {{"1975-08-21"}, "unknown option '1975-08-21'"},
    };
    for (const auto& c : cases) {
        const auto read = parseRequestOptions(c.options);
        ASSERT_FALSE(read.ok()) << testing::PrintToString(c.options);
        // Looks for a part of the message, so the wording around it may change: for hour 14, one
        // past the 13 read back above, naming "--hour" is enough.
        EXPECT_NE(read.error().find(c.named), std::string::npos) << read.error();
    }
}

}  // namespace
}  // namespace orv
