// The typed model of one onboarding question, copied from its payload; the stored record is not
// read.
#pragma once

#include "Models/AnyFeedItemDecodable.h"
#include "Models/FeedItem.h"
#include "Models/QuestionFeedItemDecodable.h"

namespace ferrolin {

class FeedItemObject;

class QuestionFeedItem : public FeedItem {
public:
    explicit QuestionFeedItem(const QuestionFeedItemDecodable& payload);
    /// Throws ModelError when the element's payload is not a question.
    QuestionFeedItem(const FeedItemObject& object, const AnyFeedItemDecodable& item);

    qint64 id() const override { return questionId; }

    qint64 questionId = 0;
    QuestionType type = QuestionType::text;
    QString body;
    std::optional<QStringList> choices;
    bool required = false;
    bool verified = false;
    QString helpText;
};

} // namespace ferrolin
