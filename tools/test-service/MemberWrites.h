// What the members have written to the service during one run: edited profiles and their
// pictures, followed and unfollowed channels, new posts, comments (CommentPages), likes and
// bookmarks (ReactionWrites), answered questions (QuestionAnswers) and acknowledged
// notifications (NotificationAcknowledgements). Each write changes the answers of the reads that
// show it, so that within a run the app reads back what it wrote (the edited profile with its new
// picture, the followed channel in the member's channels with its picture, the new post in review
// in the member's posts and figures, a liked story with its count, the bookmarks list, a feed
// without the answered question, the notifications still unread); everything not written is
// answered from the seeded data as before. A read of one story answers with that story.
//
// An answer that a write changes starts as the seeded file that the same read would get, and
// is kept in memory only: every run, and every reset, starts again from the seeded files.
#pragma once

#include "tools/test-service/CommentPages.h"
#include "tools/test-service/NotificationAcknowledgements.h"
#include "tools/test-service/QuestionAnswers.h"
#include "tools/test-service/ReactionWrites.h"
#include "tools/test-service/TestService.h"

#include <QByteArray>
#include <QJsonObject>

#include <map>
#include <optional>
#include <string>

namespace testservice {

class SeededRoutes;

class MemberWrites {
public:
    /// The answer to `request` when it is a write that this class keeps (the write applied)
    /// or a read of what was written; none for every other request, and for a write of
    /// something the seeded data does not hold, so that the seeded routes answer it as before.
    /// Seeded answers are read from `seeded`; new addresses name the service by its
    /// placeholder, filled with `baseUrl` as the answer goes out.
    std::optional<Response> answer(const RecordedRequest& request, const SeededRoutes& seeded,
                                   const std::string& baseUrl);
    /// `body`, the JSON answer to `request` from the seeded data, as written so far: the
    /// stories with the member's likes and bookmarks, without answered questions, without
    /// acknowledged notifications. Any other body comes back as it is.
    std::string readBack(const RecordedRequest& request, const SeededRoutes& seeded,
                         const std::string& body) const;

private:
    // The answer to the read of `path` in `program` as written so far, else as seeded.
    std::optional<QJsonObject> current(const SeededRoutes& seeded, const std::string& path,
                                       const std::string& programItem, const QString& program);
    void keep(const std::string& path, const QString& program, QJsonObject document);

    std::optional<QJsonObject> updateProfile(const SeededRoutes& seeded, const std::string& path,
                                             const QJsonObject& fields);
    std::optional<QJsonObject> follow(const SeededRoutes& seeded, const QString& channelId,
                                      bool following, const QJsonObject& fields);
    void updateFollowedChannels(const SeededRoutes& seeded, const QString& program,
                                const QJsonObject& channel, bool following);
    std::optional<QJsonObject> updateAvatar(const SeededRoutes& seeded,
                                            const RecordedRequest& request);
    std::optional<QJsonObject> submit(const SeededRoutes& seeded, const RecordedRequest& request);
    void countInReview(const SeededRoutes& seeded, const QString& program);

    // Written answers by read path and program ("" for reads of every program).
    std::map<std::pair<std::string, QString>, QJsonObject> written_;
    // The pictures of new posts, by the path they are served from.
    std::map<std::string, QByteArray> pictures_;
    qint64 nextPostId_ = 9001;
    CommentPages comments_;
    ReactionWrites reactions_;
    QuestionAnswers answers_;
    NotificationAcknowledgements acknowledgements_;
    int avatarsUploaded_ = 0;
};

} // namespace testservice
