/*
 * Checks a lookup answer in stages, so a malformed body and a well-formed but empty list end in
 * different errors.
 */
#include "Models/ProgramsList.h"

namespace ferrolin {

ProgramsList ProgramsList::fromJSON(const std::optional<QJsonValue>& body) {
    if (!body || !body->isObject())
        throw ZRAPIError::incorrectResponseError();
    const std::optional<std::vector<Program>> programs = Program::programs(body->toObject());
    if (!programs)
        throw ZRAPIError::incorrectResponseError();
    // Must follow the test above: reading an empty optional is undefined.
    if (programs->empty())
        throw ZRAPIError::noProgramsFoundError();
    ProgramsList list;
    list.items = QList<Program>(programs->begin(), programs->end());
    return list;
}

} // namespace ferrolin
