// One input field of a sign-in stage: its kind, its name in the submission, its help text and
// the requirements shown beside it.
#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace ferrolin {

class ZRLoginFlowInput {
public:
    explicit ZRLoginFlowInput(const QJsonObject& json);

    QString fieldType;
    QString fieldName;
    /// Percent-decoded; "" when absent or malformed.
    QString helpText;
    /// False only for the text "false"; anything else, the JSON literal false included, is
    /// true.
    bool required = true;
    /// Each percent-decoded ("" for a malformed one); empty when any element is not text.
    QStringList requirements;
};

} // namespace ferrolin
