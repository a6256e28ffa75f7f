/*
 * Turns what is wrong with the three data files into one report. For each file in turn,
 * checkDataFiles gets the path from the folders, reads and parses the bytes, and passes the
 * parser's problems, merged with those for missing content, to sortInto, which divides them by
 * severity. A file that cannot be read does not stop the others from being checked. issueLines
 * then makes the collected issues into text.
 */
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

// Takes the first error in the order given, so it is the one on the lowest line only if the list
// is already in line order.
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

DataFilesCheck checkDataFiles(const DataFolders& folders, const Cp950Codec& codec) {
    DataFilesCheck check;
    // Set before any reading, so the hour names are there even when the names file cannot be read.
    check.names.HourNames = hourNames();
    // A file that cannot be read is reported as such, not again for everything it lacks.
    const auto bytesOf = [&](const std::filesystem::path& file) -> std::optional<std::string> {
        auto bytes = readFileBytes(file);
        if (bytes.ok()) return std::move(bytes).value();
        check.errors.push_back({file, {0, bytes.error(), Severity::Error}});
        return std::nullopt;
    };
    const std::filesystem::path namesFile = folders.readable(kNamesFileName);
    if (const auto bytes = bytesOf(namesFile)) {
        NamesFile names = parseNamesFile(*bytes, codec);
        sortInto(check, namesFile, namesFileProblems(names));
        // The move comes last because namesFileProblems still reads the names to find the missing
        // ones.
        check.names = std::move(names.names);
    }
    const std::filesystem::path miaFile = folders.readable(kMiaFileName);
    if (const auto bytes = bytesOf(miaFile)) {
        sortInto(check, miaFile, miaFileProblems(parseMia(*bytes, codec)));
    }
    const std::filesystem::path fourFile = folders.readable(kFourFileName);
    if (const auto bytes = bytesOf(fourFile)) {
        sortInto(check, fourFile, fourFileProblems(parseFour(*bytes, codec)));
    }
    return check;
}

// With 23 issues and a limit of 20 this gives 20 lines and a last one counting 3 more; exactly 20
// issues give no extra line.
std::vector<std::string> issueLines(const std::vector<DataFileIssue>& issues, std::size_t most) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < issues.size() && i < most; ++i) lines.push_back(issues[i].text());
    if (issues.size() > most) {
        lines.push_back("……另有 " + std::to_string(issues.size() - most) + " 個問題未列出");
    }
    return lines;
}

}  // namespace orv
