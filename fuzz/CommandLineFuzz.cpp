// orvane-cast's command line from any bytes, cut into arguments at NUL bytes: it is accepted
// or refused with a message, and an accepted cast request holds what the cast relies on.

#include "RequestChecks.h"
#include "cli/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const auto commandLine = parseCommandLine(fuzz::splitAtNul(fuzz::bytesOf(data, size)));
    if (!commandLine.ok()) {
        fuzz::require(!commandLine.error().empty(), "a refused command line says why");
        return 0;
    }
    // A batch reads its requests from its lines; the command line's own may be incomplete, as
    // may that of --help and --version, which cast nothing.
    const CommandLine& cl = commandLine.value();
    if (!cl.batch && !cl.help && !cl.version) fuzz::requireSound(cl.request);
    return 0;
}
