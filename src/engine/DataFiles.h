#pragma once
// The three data files a chart reads, "ProperN", "Mia" and "Four", checked the same way by both
// programs at start-up and by every cast: an error means the file cannot give the chart what it
// reads from it (the program refuses it and says where), a warning something left out or missing
// that the chart does without (the program goes on and lists it once).

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cp950/Cp950.h"
#include "engine/DataFolders.h"
#include "engine/Names.h"
#include "engine/RuleFiles.h"

namespace orv {

// Every problem of each file, the parser's and what the file lacks, in line order.
std::vector<FileProblem> namesFileProblems(const NamesFile& file);
std::vector<FileProblem> miaFileProblems(const MiaFile& file);
std::vector<FileProblem> fourFileProblems(const FourFile& file);

// The first error among the problems, if any.
std::optional<FileProblem> firstError(const std::vector<FileProblem>& problems);

// "檔案 <file> 第 <line> 行：<what>", for a person to read; without the line for line 0.
std::string problemText(const std::filesystem::path& file, const FileProblem& problem);

struct DataFileIssue {
    std::filesystem::path file;
    FileProblem problem;
    std::string text() const { return problemText(file, problem); }
};

struct DataFilesCheck {
    Names names;                          // as read, whatever the errors
    std::vector<DataFileIssue> errors;    // a file that cannot be read counts, at line 0
    std::vector<DataFileIssue> warnings;  // ProperN's, then Mia's, then Four's
};

// Reads and checks the names file and both rule files, each from where the data folders give it.
DataFilesCheck checkDataFiles(const DataFolders& folders, const Cp950Codec& codec);

// The issues as lines of text, at most `most` of them and then one line saying how many more.
std::vector<std::string> issueLines(const std::vector<DataFileIssue>& issues,
                                    std::size_t most = 20);

}  // namespace orv
