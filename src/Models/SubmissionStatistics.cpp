/*
 * Reads the two lists of counted rows from a decoder, row by row, and leaves each label encoded
 * until decodedDescription is called.
 */
#include "Models/SubmissionStatistics.h"

#include "Extensions/StringZR.h"

namespace ferrolin {

QString SubmissionStatistics::Row::decodedDescription() const {
    return StringZR::removingPercentEncoding(description).value_or(QString());
}

SubmissionStatistics::Row SubmissionStatistics::Row::decode(const coding::Decoder& decoder) {
    Row row;
    // Both keys are required, so a row without "count" fails instead of keeping the 0 it starts
    // with.
    row.count = decoder.decode<qint64>(u"count"_qs);
    row.description = decoder.decode<QString>(u"description"_qs);
    return row;
}

SubmissionStatistics SubmissionStatistics::decode(const coding::Decoder& decoder) {
    SubmissionStatistics statistics;
    statistics.userRows = decoder.decodeIfPresent<std::vector<Row>>(u"user"_qs);
    statistics.programRows = decoder.decodeIfPresent<std::vector<Row>>(u"program"_qs);
    return statistics;
}

} // namespace ferrolin
