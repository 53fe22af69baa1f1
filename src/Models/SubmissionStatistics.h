// The member's submission figures as the service counts them: the member's own rows and the
// program's, each a count with its percent-encoded label. Either list may be absent (a missing
// key or null), which is not the same as an empty list. One row that fails fails the whole
// answer.
#pragma once

#include "platform/coding/Decoder.h"

#include <QString>

#include <optional>
#include <vector>

namespace ferrolin {

struct SubmissionStatistics {
    struct Row {
        qint64 count = 0;
        /// Percent-encoded; never shown as it stands.
        QString description;

        /// The label with its escapes decoded; the empty text when an escape is malformed.
        QString decodedDescription() const;

        static Row decode(const coding::Decoder& decoder);
    };

    std::optional<std::vector<Row>> userRows;
    std::optional<std::vector<Row>> programRows;

    static SubmissionStatistics decode(const coding::Decoder& decoder);
};

} // namespace ferrolin
