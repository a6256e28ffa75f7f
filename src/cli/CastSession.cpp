/*
 * Plays a request through a fresh model in a fixed order: start-up, cast, star view, flying text,
 * view, palace. Each step acts on the state the earlier ones left, and the finished model is
 * returned.
 */
#include "cli/CastSession.h"

namespace orv {

CastSession::CastSession(const std::filesystem::path& folder, const Cp950Codec& codec, Names n)
    : names(std::make_shared<const Names>(std::move(n))),
      ruleFiles(cachedRuleFilesIn(folder, codec)) {}

Outcome<MainWindowModel> runCast(const CastSession& session, const CastRequest& r,
                                 const Clock& systemNow) {
    const Clock now =
        r.haveClock ? Clock{r.atYear, r.atMonth, r.atDay, r.atHour, r.atMinute} : systemNow;
    MainWindowModel model(session.names, session.ruleFiles);
    // Source 0 casts from a birth date; any other value goes through the date bar.
    const bool personSource = r.source == 0;
    model.startUp(now, personSource);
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
    // The request counts palaces from 1, the model cells from 0: palace 12 clicks cell 11.
    if (r.view == 6) model.clickCell(r.palace - 1);
    // Read once, after the last step; no step above stops early.
    if (!model.fatalError().empty()) return Outcome<MainWindowModel>::failure(model.fatalError());
    return model;
}

}  // namespace orv
