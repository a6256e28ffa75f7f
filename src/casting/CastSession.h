#pragma once
// Runs, on the main window's model, the steps a person takes in a freshly started program
// whose clock reads the request's moment: cast, star view, flying text, view, palace click.

#include <filesystem>
#include <functional>
#include <memory>

#include "casting/CastRequest.h"
#include "cp950/Cp950.h"
#include "engine/DataFolders.h"
#include "engine/Names.h"
#include "engine/RuleFileCache.h"
#include "mainwin/MainWindowModel.h"
#include "shared/Outcome.h"

namespace orv {

// What every cast of a run shares: the names table, and the rule files of the data folders,
// read again only when one of them changes between two casts.
struct CastSession {
    CastSession(const DataFolders& folders, const Cp950Codec& codec, Names names);
    CastSession(std::shared_ptr<const Names> names, RuleFileSource ruleFiles);

    std::shared_ptr<const Names> names;
    // The cache behind ruleFiles when the session reads data folders, which castRecord() reads
    // without a copy of the files; none for a source of another kind.
    std::shared_ptr<RuleFileCache> cache;
    RuleFileSource ruleFiles;
};

// The model after the last step; fails when a rule file cannot be read.
Outcome<MainWindowModel> runCast(const CastSession& session, const CastRequest& request,
                                 const Clock& systemNow);

// runCast's steps for every line of a batch, on one model started again for each: the texts the
// model paints keep their memory from one chart to the next.
class BatchCaster {
  public:
    explicit BatchCaster(const CastSession& session);

    // The model after the request's steps, valid until the next cast; fails as runCast does.
    Outcome<std::reference_wrapper<const MainWindowModel>> cast(const CastRequest& request,
                                                                const Clock& systemNow);

  private:
    MainWindowModel model_;
};

// The chart record those steps leave, cast without the window: what --json-record prints.
Outcome<ChartRecord> castRecord(const CastSession& session, const CastRequest& request,
                                const Clock& systemNow);

}  // namespace orv
