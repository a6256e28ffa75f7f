// The brightness table "Mia" from any bytes: every row kept names a star and levels 0..7, and
// the brightness words are single characters.

#include "FuzzSupport.h"
#include "engine/RuleFiles.h"
#include "shared/Numbering.h"
#include "shared/Utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const MiaFile mia = parseMia(fuzz::bytesOf(data, size), fuzz::codec());
    for (const MiaRow& row : mia.rows) {
        fuzz::require(isStar(row.star), "a brightness row names a star 1..110");
        for (int b = 1; b <= 12; ++b) {
            fuzz::require(row.levels(b) >= 0 && row.levels(b) <= kHighestLevel,
                          "a brightness level is 0..7");
        }
    }
    for (int i = 1; i <= 7; ++i) {
        fuzz::require(fuzz::isUtf8(mia.words(i)), "a brightness word is UTF-8");
        fuzz::require(utf8::length(mia.words(i)) <= 1, "a brightness word is one character");
    }
    for (const FileProblem& problem : mia.problems) {
        fuzz::require(problem.line >= 1, "a problem of the brightness table names its line");
    }
    return 0;
}
