// The person file "User" from any bytes: parsing never fails, every row has one to six fields,
// and the rows written back read back as the same rows.

#include "FuzzSupport.h"
#include "persons/UserFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const UserFile file = parseUser(fuzz::bytesOf(data, size), fuzz::codec());
    for (const PersonRow& row : file.rows) {
        fuzz::require(!row.fields.empty() && row.fields.size() <= kPersonFields,
                      "a person row has one to six fields");
        for (const std::string& field : row.fields) {
            fuzz::require(fuzz::isUtf8(field), "a person field is UTF-8");
        }
        (void)row.field(0);
        (void)row.field(kPersonFields + 1);
    }
    for (const FileProblem& problem : file.problems) {
        fuzz::require(problem.line >= 1, "a problem of the person file names its line");
    }

    const auto written = encodeUser(file.rows, fuzz::codec());
    if (!written.ok()) return 0;
    const UserFile again = parseUser(written.value(), fuzz::codec());
    fuzz::require(again.rows == file.rows, "the person file written back reads as the same rows");
    const auto rewritten = encodeUser(again.rows, fuzz::codec());
    fuzz::require(rewritten.ok() && rewritten.value() == written.value(),
                  "a person file written twice gives the same bytes");
    return 0;
}
