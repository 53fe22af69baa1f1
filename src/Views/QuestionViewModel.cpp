/*
 * Works out once, at construction, what a question's field displays. The results are copies, so an
 * answer written to the question later does not change `userResponse()`; a new view model is
 * needed for that.
 */
#include "Views/QuestionViewModel.h"

#include "Models/ZRQuestionModel.h"
#include "Views/QuestionAnswer.h"

namespace ferrolin {

QuestionViewModel::QuestionViewModel(std::shared_ptr<ZRQuestionModel> questionModel,
                                     ui::ReturnKeyType returnKeyType)
    : questionModel_(std::move(questionModel)), returnKeyType_(returnKeyType) {
    // The model is dereferenced at once, so it must not be null.
    const ZRQuestionModel& question = *questionModel_;
    title_ = question.questionText.toUpper();

    ui::TextAttributes placeholderStyle;
    placeholderStyle.foregroundColor = ui::Color::black().withAlpha(0.25);
    // Help text wins; without it a drop-down hints at its first choice, and other questions get no
    // placeholder.
    if (!question.helpText.isEmpty())
        placeholder_ = ui::AttributedString(question.helpText, placeholderStyle);
    else if (question.type == ZRQuestionType::dropdown && !question.choices.isEmpty())
        placeholder_ = ui::AttributedString(question.choices.first(), placeholderStyle);

    hasRightImage_ =
        question.type == ZRQuestionType::dropdown || question.type == ZRQuestionType::date;

    // The raw answer stands unless it is a date that can be read: "1551916800" shows as
    // 2019-03-07, while a date answer that is not a number shows unchanged.
    userResponse_ = question.userResponse;
    if (question.type == ZRQuestionType::date && !question.userResponse.isEmpty()) {
        if (const std::optional<QDate> day = QuestionAnswer::day(question.userResponse))
            userResponse_ = QuestionAnswer::displayText(*day);
    }
}

} // namespace ferrolin
