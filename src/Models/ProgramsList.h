// The answer of a program lookup: the programs found, in the service's order, never empty.
#pragma once

#include "Models/Program.h"
#include "Models/ZRAPIError.h"

#include <QJsonValue>
#include <QList>

#include <optional>

namespace ferrolin {

class ProgramsList {
public:
    /// The programs under "programs" of the body. Throws "Unexpected API Response Type" for a
    /// body that is no object or holds no list of programs, "No programs found" for an empty
    /// list.
    static ProgramsList fromJSON(const std::optional<QJsonValue>& body);

    QList<Program> items;
};

} // namespace ferrolin
