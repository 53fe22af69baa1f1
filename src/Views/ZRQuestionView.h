// One question of the service with the member's answer: a title above a bordered field. The
// question's kind decides how the field is filled: typed text, a day chosen in a date picker,
// or a choice made in a picker sheet. The answer goes straight into the question model, from
// which the card sends it.
#pragma once

#include "Views/ZRPickerProtocol.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/View.h"

#include <QDateTime>
#include <QPointer>
#include <memory>

namespace ui {
class Label;
class TextField;
} // namespace ui

namespace ferrolin {

class QuestionViewModel;
class ZRQuestionView;

class ZRQuestionViewProtocol {
public:
    virtual ~ZRQuestionViewProtocol() = default;
    /// The member pressed return (or Next) in a text or date question.
    virtual void questionViewDidFinishEditing(ZRQuestionView& view) = 0;
    /// A choice question was tapped; its picker sheet is about to show.
    virtual void questionViewWillPresentPicker(ZRQuestionView& view) = 0;
};

class ZRQuestionView : public ui::View {
    Q_OBJECT
public:
    ZRQuestionView();
    ~ZRQuestionView() override;

    const std::shared_ptr<QuestionViewModel>& model() const { return model_; }
    /// Shows `model`; none leaves the view as it is.
    void setModel(std::shared_ptr<QuestionViewModel> model);
    void setQuestionDelegate(std::shared_ptr<ZRQuestionViewProtocol> delegate) {
        questionDelegate_ = std::move(delegate);
    }

    /// For a text or date question, starts editing it.
    void becomeActive();
    /// The date picker's value changed (and Done): records the chosen day.
    void dateChanged(const QDateTime& pickerDate);
    /// The field was tapped: a choice question opens its picker sheet, others start editing.
    void textfieldTapped();

    ui::Label* titleLabel() const { return titleLabel_; }
    ui::TextField* textField() const { return textField_; }
    /// The picker that replaces the keyboard of a date question; made on first use.
    ui::DatePicker* datePicker();
    /// The bar above it: Next (on to the following question) and Done (keep the day shown).
    ui::View* nextInputAccessoryView();
    void nextButtonTapped();
    void doneButtonTapped();

private:
    class ChoiceReceiver;
    void configure(const QuestionViewModel& model);
    bool textFieldShouldReturn();
    void choiceMade(const QString& choice);

    std::shared_ptr<QuestionViewModel> model_;
    std::shared_ptr<ZRQuestionViewProtocol> questionDelegate_;
    ui::Label* titleLabel_;
    ui::TextField* textField_;
    // Shown in the window, not in this view: deleted with this view (or with the window).
    QPointer<ui::DatePicker> datePicker_;
    QPointer<ui::View> nextInputAccessoryView_;
};

} // namespace ferrolin
