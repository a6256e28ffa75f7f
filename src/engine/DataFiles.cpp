#include "engine/DataFiles.h"

#include <algorithm>
#include <optional>

#include "cp950/TextFile.h"

namespace orv {
namespace {

std::vector<FileProblem> inLineOrder(std::vector<FileProblem> problems,
                                     const std::vector<FileProblem>& missing) {
    problems.insert(problems.end(), missing.begin(), missing.end());
    std::stable_sort(problems.begin(), problems.end(),
                     [](const FileProblem& a, const FileProblem& b) { return a.line < b.line; });
    return problems;
}

void sortInto(DataFilesCheck& check, const std::filesystem::path& file,
              const std::vector<FileProblem>& problems) {
    for (const FileProblem& p : problems) {
        auto& list = p.severity == Severity::Error ? check.errors : check.warnings;
        list.push_back({file, p});
    }
}

}  // namespace

std::vector<FileProblem> namesFileProblems(const NamesFile& file) {
    return inLineOrder(file.problems, missingNames(file));
}

std::vector<FileProblem> miaFileProblems(const MiaFile& file) {
    return inLineOrder(file.problems, missingMiaParts(file));
}

std::vector<FileProblem> fourFileProblems(const FourFile& file) {
    return inLineOrder(file.problems, missingFourLines(file));
}

std::optional<FileProblem> firstError(const std::vector<FileProblem>& problems) {
    const auto it = std::find_if(problems.begin(), problems.end(), [](const FileProblem& p) {
        return p.severity == Severity::Error;
    });
    if (it == problems.end()) return std::nullopt;
    return *it;
}

std::string problemText(const std::filesystem::path& file, const FileProblem& problem) {
    std::string text = "檔案 " + file.string();
    if (problem.line > 0) text += " 第 " + std::to_string(problem.line) + " 行";
    return text + "：" + problem.what;
}

DataFilesCheck checkDataFiles(const std::filesystem::path& folder, const Cp950Codec& codec) {
    DataFilesCheck check;
    check.names.HourNames = hourNames();
    // A file that cannot be read is reported as such, not again for everything it lacks.
    const auto bytesOf = [&](const char* name) -> std::optional<std::string> {
        auto bytes = readFileBytes(folder / name);
        if (bytes.ok()) return std::move(bytes).value();
        check.errors.push_back({folder / name, {0, bytes.error(), Severity::Error}});
        return std::nullopt;
    };
    if (const auto bytes = bytesOf(kNamesFileName)) {
        NamesFile names = parseNamesFile(*bytes, codec);
        sortInto(check, folder / kNamesFileName, namesFileProblems(names));
        check.names = std::move(names.names);
    }
    if (const auto bytes = bytesOf(kMiaFileName)) {
        sortInto(check, folder / kMiaFileName, miaFileProblems(parseMia(*bytes, codec)));
    }
    if (const auto bytes = bytesOf(kFourFileName)) {
        sortInto(check, folder / kFourFileName, fourFileProblems(parseFour(*bytes, codec)));
    }
    return check;
}

std::vector<std::string> issueLines(const std::vector<DataFileIssue>& issues, std::size_t most) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < issues.size() && i < most; ++i) lines.push_back(issues[i].text());
    if (issues.size() > most) {
        lines.push_back("……另有 " + std::to_string(issues.size() - most) + " 個問題未列出");
    }
    return lines;
}

}  // namespace orv
