// What a question view shows of one question: the title in capitals, the field's placeholder,
// its icon and its text, and the return key. The question itself is held by reference, so the
// answer the view writes into it is the one the card later sends.
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <optional>

namespace ferrolin {

class ZRQuestionModel;

class QuestionViewModel {
public:
    QuestionViewModel(std::shared_ptr<ZRQuestionModel> questionModel,
                      ui::ReturnKeyType returnKeyType);

    const std::shared_ptr<ZRQuestionModel>& questionModel() const { return questionModel_; }
    const QString& title() const { return title_; }
    const std::optional<ui::AttributedString>& textFieldPlaceHolderText() const {
        return placeholder_;
    }
    /// Whether the field ends with the drop-down icon (choice and date questions).
    bool hasTextFieldRightImage() const { return hasRightImage_; }
    /// The text the field shows: a stored date answer as its day, other answers as they are.
    const std::optional<QString>& userResponse() const { return userResponse_; }
    ui::ReturnKeyType returnKeyType() const { return returnKeyType_; }

private:
    std::shared_ptr<ZRQuestionModel> questionModel_;
    QString title_;
    std::optional<ui::AttributedString> placeholder_;
    bool hasRightImage_ = false;
    std::optional<QString> userResponse_;
    ui::ReturnKeyType returnKeyType_;
};

} // namespace ferrolin
