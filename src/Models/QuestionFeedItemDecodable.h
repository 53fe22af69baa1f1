// One profile question, as a "question" element or inside an onboarding element.
//
// The id never fails the question: when "id" is not text holding a decimal integer the
// question takes the fixed id -4. Every other member is required except "choices".
#pragma once

#include "Models/FeedItemDecodable.h"
#include "Models/QuestionType.h"
#include "platform/coding/Decoder.h"

#include <QStringList>

#include <optional>

namespace ferrolin {

struct QuestionFeedItemDecodable : FeedItemDecodable {
    qint64 questionId = static_cast<qint64>(ConstantFeedItemId::externalRegQuestion);
    QuestionType type = QuestionType::text;
    QString body;
    std::optional<QStringList> choices;
    bool required = false;
    bool verified = false;
    QString helpText;

    qint64 id() const override { return questionId; }
    QString typeName() const override { return u"QuestionFeedItemDecodable"_qs; }

    static QuestionFeedItemDecodable decode(const coding::Decoder& decoder);
};

} // namespace ferrolin
