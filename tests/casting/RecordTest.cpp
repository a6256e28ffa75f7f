// --json-record casts the chart record without the window; it must be the very record the
// window's steps leave, for every source, view, star view and moment.

#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "casting/CastSession.h"
#include "support/TestData.h"

namespace orv {
namespace {

// A request as a batch line could make it: any date of the table, any hour, either sex and
// source, any view (the date source has none), either star view, any flying text, any moment.
CastRequest randomRequest(std::mt19937& random) {
    using namespace std::chrono;
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const sys_days first{year{1901} / 1 / 1}, last{year{2049} / 12 / 31};
    const auto dayIn = [&] {
        return year_month_day{first + days{pick(0, (last - first).count())}};
    };
    CastRequest r;
    const year_month_day birth = dayIn();
    r.year = static_cast<int>(birth.year());
    r.month = static_cast<int>(static_cast<unsigned>(birth.month()));
    r.day = static_cast<int>(static_cast<unsigned>(birth.day()));
    r.hourPeriod = pick(1, 13);
    r.sex = pick(0, 1) == 1 ? Sex::Male : Sex::Female;
    r.name = "王小明";
    r.source = pick(0, 3) == 0 ? 1 : 0;
    r.view = r.source == 1 ? 0 : pick(0, 6);
    r.palace = r.view == 6 ? pick(1, 12) : 0;
    r.flying = pick(0, 1) == 1;
    r.flyText = pick(0, 1) == 1;
    r.flyFrom = pick(0, 2);
    r.flyTo = pick(0, 2);
    const year_month_day at = dayIn();
    r.haveClock = true;
    r.atYear = static_cast<int>(at.year());
    r.atMonth = static_cast<int>(static_cast<unsigned>(at.month()));
    r.atDay = static_cast<int>(static_cast<unsigned>(at.day()));
    r.atHour = pick(0, 23);
    r.atMinute = pick(0, 59);
    return r;
}

TEST(ChartRecord, CastAloneIsTheRecordTheWindowLeaves) {
    const CastSession session{test::dataFolder(), test::codec(), test::shippedNames()};
    std::mt19937 random(20261222);
    for (int i = 0; i < 400; ++i) {
        const CastRequest r = randomRequest(random);
        SCOPED_TRACE(testing::Message()
                     << r.year << "-" << r.month << "-" << r.day << " hour " << r.hourPeriod
                     << " source " << r.source << " view " << r.view << " at " << r.atYear << "-"
                     << r.atMonth << "-" << r.atDay << " " << r.atHour);
        const auto model = runCast(session, r, Clock{});
        const auto record = castRecord(session, r, Clock{});
        ASSERT_TRUE(model.ok() && record.ok());
        ASSERT_EQ(record.value(), model.value().chart());
    }
}

TEST(ChartRecord, UnreadableRuleFilesAreAnError) {
    test::TempFolder folder;
    folder.copyShippedData();
    std::filesystem::remove(folder.path() / kMiaFileName);
    const CastSession session{folder.path(), test::codec(), test::shippedNames()};
    CastRequest wang;
    wang.year = 1975;
    wang.month = 8;
    wang.day = 21;
    wang.hourPeriod = 2;
    const auto record = castRecord(session, wang, Clock{});
    ASSERT_FALSE(record.ok());
    EXPECT_NE(record.error().find(kMiaFileName), std::string::npos) << record.error();
}

}  // namespace
}  // namespace orv
