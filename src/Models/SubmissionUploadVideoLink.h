// The service's answer to a request for a video's upload address: {"url": "https://..."}.
//
// Reading is strict: "url" is required and must be a valid URL; anything else is a reading
// error, which the upload hands on as it is.
#pragma once

#include "platform/coding/Decoder.h"

#include <QUrl>

namespace ferrolin {

struct SubmissionUploadVideoLink {
    QUrl url;

    static SubmissionUploadVideoLink decode(const coding::Decoder& decoder) {
        return SubmissionUploadVideoLink{decoder.decode<QUrl>(u"url"_qs)};
    }
};

} // namespace ferrolin
