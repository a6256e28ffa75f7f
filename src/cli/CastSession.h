#pragma once
// Runs, on the main window's model, the steps a person takes in a freshly started program
// whose clock reads the request's moment: cast, star view, flying text, view, palace click.

#include <filesystem>

#include "cli/CastRequest.h"
#include "cp950/Cp950.h"
#include "engine/Names.h"
#include "mainwin/MainWindowModel.h"
#include "shared/Outcome.h"

namespace orv {

struct CastSession {
    std::filesystem::path folder;
    const Cp950Codec& codec;
    const Names& names;
};

// The model after the last step; fails when a rule file cannot be read.
Outcome<MainWindowModel> runCast(const CastSession& session, const CastRequest& request,
                                 const Clock& systemNow);

}  // namespace orv
