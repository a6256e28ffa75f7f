// One line of orvane-cast --batch from any bytes: accepted or refused with a message, and an
// accepted cast request holds what the cast relies on.

#include "RequestChecks.h"
#include "cli/BatchLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orv;
    const auto request = parseBatchLine(std::string(fuzz::bytesOf(data, size)));
    if (!request.ok()) {
        fuzz::require(!request.error().empty(), "a refused batch line says why");
        return 0;
    }
    fuzz::requireSound(request.value());
    return 0;
}
