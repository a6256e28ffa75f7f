// The transformation table "Four" from any bytes: ten lines at most, and whatever a line holds,
// each of its four transformations names a star 1..110 or none.

#include "FuzzSupport.h"
#include "engine/RuleFiles.h"
#include "shared/Numbering.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const FourFile four = parseFour(fuzz::bytesOf(data, size), fuzz::codec());
    for (int stem = 1; stem <= 10; ++stem) {
        const std::string& line = four.lines(stem);
        fuzz::require(fuzz::isUtf8(line), "a transformation line is UTF-8");
        for (int t = -1; t <= 6; ++t) {
            const int star = fourStar(line, t);
            fuzz::require(star == 0 || isStar(star), "a transformation names a star or none");
            if (t < 1 || t > 4) fuzz::require(star == 0, "there are four transformations");
        }
    }
    for (const FileProblem& problem : four.problems) {
        fuzz::require(problem.line >= 1, "a problem of the transformation table names its line");
    }
    // The line itself, undecoded, read the same way: the bytes of a broken file.
    for (int t = 1; t <= 4; ++t) {
        const int star = fourStar(fuzz::bytesOf(data, size), t);
        fuzz::require(star == 0 || isStar(star), "a transformation names a star or none");
    }
    return 0;
}
