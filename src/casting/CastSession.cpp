#include "casting/CastSession.h"

#include "calendar/LunarCalendar.h"
#include "engine/Casting.h"

namespace orv {

CastSession::CastSession(const DataFolders& folders, const Cp950Codec& codec, Names n)
    : names(std::make_shared<const Names>(std::move(n))),
      cache(std::make_shared<RuleFileCache>(folders, codec)),
      ruleFiles([cache = cache] { return cache->current(); }) {}

CastSession::CastSession(std::shared_ptr<const Names> n, RuleFileSource rules)
    : names(std::move(n)), ruleFiles(std::move(rules)) {}

namespace {

Clock clockOf(const CastRequest& r, const Clock& systemNow) {
    return r.haveClock ? Clock{r.atYear, r.atMonth, r.atDay, r.atHour, r.atMinute} : systemNow;
}

// The date record of a Gregorian date and hour period, converted.
void convertInto(ChartRecord& chart, int year, int month, int day, HourPeriod hour) {
    const std::chrono::year_month_day date{std::chrono::year{year} / month / day};
    chart.DateState = dateRecordOf(date, hour, chart.Pillars);
}

}  // namespace

namespace {

// The steps of a cast on a model as a freshly started program has it.
void runSteps(MainWindowModel& model, const CastRequest& r, const Clock& systemNow) {
    const Clock now = clockOf(r, systemNow);
    const bool personSource = r.source == 0;
    model.startUp(now, personSource);
    model.setChartRules(r.rules);
    if (personSource) {
        const std::chrono::year_month_day birth{std::chrono::year{r.year} / r.month / r.day};
        model.castPerson(PersonEntry{r.name, r.sex, birth, HourPeriod::fromNumber(r.hourPeriod)},
                         now);
    } else {
        model.clickSource(1);
        model.confirmSex(r.sex);
        model.setDateBar(r.year, r.month, r.day, r.hourPeriod);
    }
    if (r.flying) model.clickStarView(1);
    if (r.flyText) {
        model.clickFlyingText(true);
        model.clickFromLevel(r.flyFrom);
        model.clickToLevel(r.flyTo);
    }
    if (r.view != 0) model.clickView(r.view);
    if (r.view == 6) model.clickCell(r.palace - 1);
}

}  // namespace

namespace {

// A model on the session's cache when it has one: its casts read the files without a copy.
MainWindowModel modelOf(const CastSession& session) {
    if (session.cache) return MainWindowModel(session.names, session.cache);
    return MainWindowModel(session.names, session.ruleFiles);
}

}  // namespace

Outcome<MainWindowModel> runCast(const CastSession& session, const CastRequest& r,
                                 const Clock& systemNow) {
    MainWindowModel model = modelOf(session);
    runSteps(model, r, systemNow);
    if (!model.fatalError().empty()) return Outcome<MainWindowModel>::failure(model.fatalError());
    return model;
}

BatchCaster::BatchCaster(const CastSession& session) : model_(modelOf(session)) {}

Outcome<std::reference_wrapper<const MainWindowModel>> BatchCaster::cast(const CastRequest& r,
                                                                         const Clock& systemNow) {
    model_.restart();
    runSteps(model_, r, systemNow);
    if (!model_.fatalError().empty()) {
        return Outcome<std::reference_wrapper<const MainWindowModel>>::failure(model_.fatalError());
    }
    return std::cref(model_);
}

namespace {

// What the steps of runCast leave in the chart record, without the window: the views and the
// star views change only the window, and the record ends with the date bar's date converted.
// A person's cast leaves the date bar where the start-up put it, at now; a date's cast leaves
// it on the date cast.
ChartRecord castRecordWith(const RuleFiles& rules, const CastRequest& r, const Clock& systemNow) {
    const HourPeriod hour = HourPeriod::fromNumber(r.hourPeriod);
    ChartRecord chart;
    convertInto(chart, r.year, r.month, r.day, hour);
    chart.BirthInfo.setSex(r.sex);
    chart.rules = r.rules;
    if (r.source == 0) chart.PersonName = r.name;
    castChart(chart, rules);
    if (r.source == 0) {
        const Clock now = clockOf(r, systemNow);
        convertInto(chart, now.year, now.month, now.day, HourPeriod::ofClockHour(now.hour));
    }
    return chart;
}

}  // namespace

Outcome<ChartRecord> castRecord(const CastSession& session, const CastRequest& r,
                                const Clock& systemNow) {
    if (session.cache) {
        const auto files = session.cache->files();
        if (!files.ok()) return Outcome<ChartRecord>::failure(files.error());
        return castRecordWith(files.value().get(), r, systemNow);
    }
    const auto rules = session.ruleFiles();
    if (!rules.ok()) return Outcome<ChartRecord>::failure(rules.error());
    return castRecordWith(rules.value(), r, systemNow);
}

}  // namespace orv
