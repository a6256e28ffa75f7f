// The names file "ProperN" from any bytes: every name the chart asks for can be looked up, and
// each name read is UTF-8 text.

#include "FuzzSupport.h"
#include "engine/Names.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const NamesFile file = parseNamesFile(fuzz::bytesOf(data, size), fuzz::codec());
    for (const FileProblem& problem : file.problems) {
        fuzz::require(problem.line >= 1, "a problem of the names file names its line");
    }
    const Names& names = file.names;
    for (int line = 0; line <= NameGrid::rows + 1; ++line) {
        for (int k = 0; k <= NameGrid::cols + 1; ++k) {
            const std::string& name = names.field(line, k);
            fuzz::require(fuzz::isUtf8(name), "every name is UTF-8");
            if (!NameGrid::contains(line, k)) {
                fuzz::require(name.empty(), "a field outside the table is empty");
            }
        }
    }
    for (int k = -1; k <= 112; ++k) (void)names.star(k);
    for (int s = 0; s <= 12; ++s) {
        (void)names.stem(s);
        (void)names.branch(s);
        (void)names.palace(s);
    }
    return 0;
}
