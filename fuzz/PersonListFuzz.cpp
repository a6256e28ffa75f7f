// The person window over any "User" file, and the chart of each person it lets one cast: the
// file is loaded as the window loads it, each row clicked, and a row whose date the lists can
// show cast on the main window's model with the shipped data files. The person list reads the
// file from its folder, so each input gets a temporary folder of its own, removed after it (a
// libFuzzer run ends without running exit handlers).

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "cp950/TextFile.h"
#include "engine/Names.h"
#include "engine/RuleFiles.h"
#include "mainwin/MainWindowModel.h"
#include "persons/PersonListModel.h"

namespace {
using namespace orv;
namespace fs = std::filesystem;

constexpr int kRowsClicked = 16;

// A folder that lasts as long as the object.
class TemporaryFolder {
  public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "orvane-fuzz-XXXXXX").string();
        fuzz::require(mkdtemp(pattern.data()) != nullptr, "a temporary folder for User");
        path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

struct Shipped {
    Names names;
    RuleFiles rules;
};

const Shipped& shipped() {
    static const Shipped data = [] {
        const fs::path dir = ORVANE_DATA_DIR;
        const auto properN = readFileBytes(dir / kNamesFileName);
        fuzz::require(properN.ok(), "the shipped ProperN reads");
        const auto rules = readRuleFiles(dir, fuzz::codec());
        fuzz::require(rules.ok(), "the shipped Mia and Four read");
        return Shipped{parseNamesFile(properN.value(), fuzz::codec()).names, rules.value()};
    }();
    return data;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TemporaryFolder folder;
    {
        std::ofstream out(folder.path() / kUserFileName, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        fuzz::require(static_cast<bool>(out.flush()), "User written to the temporary folder");
    }
    PersonListModel list(folder.path(), shipped().names.HourNames);
    fuzz::require(list.load().ok(), "a User file that exists loads");
    const int rows = static_cast<int>(list.rows().size());
    for (int row = 0; row < rows && row < kRowsClicked; ++row) {
        list.setPreviewHour(row % 2 == 0 ? 0 : 23);
        list.clickRow(row);
        const auto person = list.cast();
        if (!person) continue;
        fuzz::require(person->birthDate.ok(), "the person list casts existing dates only");
        const RuleFiles& rules = shipped().rules;
        MainWindowModel model(shipped().names, [&rules]() -> Outcome<RuleFiles> { return rules; });
        const Clock now{2026, 12, 22, 10, 0};
        model.startUp(now, true);
        model.castPerson(*person, now);
        fuzz::require(model.fatalError().empty(), "rule files at hand never fail a cast");
    }
    return 0;
}
