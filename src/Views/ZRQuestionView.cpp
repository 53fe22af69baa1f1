/*
 * Shows one question and writes the member's answer into its question model as it is given.
 * `setModel` hands the model to `configure`, which fills the field and picks its input; from then
 * on the question's type steers each handler. Typed text arrives through the field's editing
 * event, a day through `dateChanged`, and a choice through the picker sheet, whose
 * `ChoiceReceiver` calls `choiceMade`. The delegate is told when a text or date question is
 * finished and before a picker sheet is presented.
 */
#include "Views/ZRQuestionView.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/DatePickerZR.h"
#include "Extensions/V330.h"
#include "Extensions/V331.h"
#include "Models/ZRQuestionModel.h"
#include "Views/QuestionAnswer.h"
#include "Views/QuestionViewModel.h"
#include "Views/ZRPickerControllerViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QPointer>

namespace ferrolin {
namespace {

constexpr double questionSideInset = 30;
constexpr double spacing = 5;
// Also the side of the square dropdown icon. With three gaps of 5, the view is 55 points higher
// than its title.
constexpr double fieldHeight = 40;

/// The bar above the date picker, as high as a keyboard's accessory bar.
class QuestionAccessoryBar : public ui::View {
public:
    QSizeF intrinsicContentSize() const override { return QSizeF(noIntrinsicMetric, 44); }
};

} // namespace

/// Hands the picker sheet's choice to the view while the view exists (the sheet holds it).
class ZRQuestionView::ChoiceReceiver : public ZRPickerProtocol {
public:
    explicit ChoiceReceiver(ZRQuestionView* view) : view_(view) {}
    void pickerDidSelect(const QString& choice) override {
        if (view_)
            view_->choiceMade(choice);
    }

private:
    // Turns null when the view is destroyed, so a choice made in a sheet that outlives its
    // question goes nowhere.
    QPointer<ZRQuestionView> view_;
};

ZRQuestionView::ZRQuestionView() : titleLabel_(new ui::Label()), textField_(new ui::TextField()) {
    setBackgroundColor(ui::Color::whiteColor());
    titleLabel_->setTextAlignment(ui::TextAlignment::Left);
    titleLabel_->setFont(ui::Font::system(12, ui::Font::Weight::Medium));
    titleLabel_->setTextColor(ui::Color::black().withAlpha(0.7));
    titleLabel_->setNumberOfLines(0);
    textField_->setCornerRadius(2);
    textField_->setBorderWidth(1);
    textField_->setBorderColor(ui::Color::black().withAlpha(27.0 / 255));
    textField_->setTextColor(ui::Color::black().withAlpha(0.7));
    textField_->setFont(ui::Font::system(14));
    addSubview(titleLabel_);
    addSubview(textField_);

    // The constraints form an unbroken chain from top to bottom, so the title's height decides the
    // height of the whole view. Leaving out one vertical link would leave that height
    // undetermined.
    ui::LayoutConstraint::activate({
        titleLabel_->topAnchor().constraintEqualTo(topAnchor(), spacing),
        titleLabel_->leftAnchor().constraintEqualTo(leftAnchor(), questionSideInset),
        titleLabel_->rightAnchor().constraintEqualTo(rightAnchor(), -questionSideInset),
        textField_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor(), spacing),
        textField_->leftAnchor().constraintEqualTo(leftAnchor(), questionSideInset),
        textField_->rightAnchor().constraintEqualTo(rightAnchor(), -questionSideInset),
        textField_->heightAnchor().constraintEqualToConstant(fieldHeight),
        textField_->bottomAnchor().constraintEqualTo(bottomAnchor(), -spacing),
    });

    // Only free text can be typed (or pasted); dates and choices come from their pickers.
    textField_->shouldChangeCharacters = [this](int, int, const QString&) {
        // Without a model there is no question to answer, so changes are refused then too.
        return model_ && model_->questionModel()->type == ZRQuestionType::text;
    };
    textField_->shouldReturn = [this] { return textFieldShouldReturn(); };
    // A choice is made in the picker sheet that a tap opens: the field itself never edits, so
    // no keyboard comes up under the sheet.
    textField_->shouldBeginEditing = [this] {
        return !model_ || model_->questionModel()->type != ZRQuestionType::dropdown;
    };
    // The tap is what opens the sheet of a dropdown question, since the field refuses to begin
    // editing for that type.
    textField_->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(
        [this](ui::GestureRecognizer&) { textfieldTapped(); }));
    // Each edit is copied to the model at once, so a typed answer is stored without the member
    // having to press return.
    textField_->addAction(ui::ControlEvent::EditingChanged, [this] {
        if (model_)
            model_->questionModel()->userResponse = textField_->text();
    });
}

ZRQuestionView::~ZRQuestionView() {
    // Either pointer may be null, because its view was never made or has already been destroyed;
    // deleting null does nothing.
    delete datePicker_.data();
    delete nextInputAccessoryView_.data();
}

ui::DatePicker* ZRQuestionView::datePicker() {
    if (!datePicker_) {
        datePicker_ = new ui::DatePicker();
        datePicker_->setHidden(true);
        // The picker reports a day without a time. Noon lies well inside that day, away from the
        // midnight at either end, and `dateChanged` keeps only the date part of its normalized
        // result.
        datePicker_->onValueChanged = [this](const QDate& date) {
            dateChanged(QDateTime(date, QTime(12, 0)));
        };
    }
    return datePicker_;
}

ui::View* ZRQuestionView::nextInputAccessoryView() {
    // Made once and then reused, so the two buttons get their actions a single time however often
    // `configure` asks for the bar.
    if (!nextInputAccessoryView_) {
        auto* bar = new QuestionAccessoryBar();
        bar->setHidden(true);
        bar->setBackgroundColor(ui::Color::white(0.97));
        auto* next = new ui::Button();
        next->setTitle(V330::profileEditNextButtonTitle());
        next->setTitleColor(ColorPalette::defaultButtonTitle);
        next->addAction(ui::ControlEvent::TouchUpInside, [this] { nextButtonTapped(); });
        auto* done = new ui::Button();
        done->setTitle(V331::genericButtonDone());
        done->setTitleColor(ColorPalette::defaultButtonTitle);
        done->titleLabel()->setFont(ui::Font::system(16, ui::Font::Weight::Semibold));
        done->addAction(ui::ControlEvent::TouchUpInside, [this] { doneButtonTapped(); });
        bar->addSubview(next);
        bar->addSubview(done);
        ui::LayoutConstraint::activate({
            next->leftAnchor().constraintEqualTo(bar->leftAnchor(), 16),
            next->centerYAnchor().constraintEqualTo(bar->centerYAnchor()),
            done->rightAnchor().constraintEqualTo(bar->rightAnchor(), -16),
            done->centerYAnchor().constraintEqualTo(bar->centerYAnchor()),
        });
        nextInputAccessoryView_ = bar;
    }
    return nextInputAccessoryView_;
}

void ZRQuestionView::nextButtonTapped() {
    // On to the following question; the day is recorded only by the picker or by Done.
    textFieldShouldReturn();
}

void ZRQuestionView::doneButtonTapped() {
    // Done stores the day the picker shows even if the member never turned it, when no change
    // would have been reported. Unlike Next, it does not tell the delegate, so the member stays at
    // this question.
    if (datePicker_)
        dateChanged(QDateTime(datePicker_->date(), QTime(12, 0)));
    textField_->resignFirstResponder();
}

void ZRQuestionView::setModel(std::shared_ptr<QuestionViewModel> model) {
    // With no model the old texts stay on screen, but the handlers check `model_` and no longer
    // record anything.
    model_ = std::move(model);
    if (model_)
        configure(*model_);
}

void ZRQuestionView::configure(const QuestionViewModel& model) {
    titleLabel_->setText(model.title());
    textField_->setReturnKeyType(model.returnKeyType());
    textField_->setAttributedPlaceholder(
        model.textFieldPlaceHolderText().value_or(ui::AttributedString()));
    if (model.hasTextFieldRightImage()) {
        auto* icon = new ui::ImageView(ui::Image::named(u"dropdown_icon"_qs));
        icon->setContentMode(ui::ContentMode::Center);
        icon->setFrame(QRectF(0, 0, fieldHeight, fieldHeight));
        textField_->setRightView(icon);
    } else {
        textField_->setRightView(nullptr);
    }
    // The field takes its text from the view model, while the date picker below is set from the
    // stored answer. The two forms of a day differ: `dateChanged` writes them with `dateResponse`
    // and `displayText`.
    textField_->setText(model.userResponse().value_or(QString()));
    if (model.questionModel()->type == ZRQuestionType::date) {
        // The picker is moved only when the stored answer can be read as a day.
        if (const std::optional<QDate> day =
                QuestionAnswer::day(model.questionModel()->userResponse))
            datePicker()->setDate(*day);
        textField_->setInputView(datePicker());
        textField_->setInputAccessoryView(nextInputAccessoryView());
    } else {
        // Needed when the view goes from a date question to another type: without it the field
        // would still bring up the date picker and its bar in place of the keyboard.
        textField_->setInputView(nullptr);
        textField_->setInputAccessoryView(nullptr);
    }
}

// A dropdown question is passed over, so moving on to one does not open its sheet; that takes a
// tap.
void ZRQuestionView::becomeActive() {
    if (!model_)
        return;
    const ZRQuestionType type = model_->questionModel()->type;
    if (type == ZRQuestionType::text || type == ZRQuestionType::date)
        textField_->becomeFirstResponder();
}

void ZRQuestionView::textfieldTapped() {
    if (!model_)
        return;
    const ZRQuestionModel& question = *model_->questionModel();
    if (question.type != ZRQuestionType::dropdown) {
        textField_->becomeFirstResponder();
        return;
    }
    if (questionDelegate_)
        questionDelegate_->questionViewWillPresentPicker(*this);
    // The receiver holds this view weakly. The sheet can therefore keep its delegate for as long
    // as it lives without keeping the view alive or calling one that is gone.
    auto picker = std::make_shared<ZRPickerControllerViewController>(
        question.choices, std::make_shared<ChoiceReceiver>(this));
    picker->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
    ui::Window* window = containingWindow();
    ui::ViewController* top = window ? window->rootViewController() : nullptr;
    // Follows the chain of presented controllers to its end. If the root presents A and A presents
    // B, the sheet is presented from B and so appears above both.
    while (top && top->presentedViewController())
        top = top->presentedViewController();
    // A view outside a window has no controller to present from; the sheet just made is then
    // dropped unused.
    if (!top)
        return;
    top->present(picker, false);
    // Starts the wheel on the answer given earlier, if it is still among the choices.
    picker->setPreselectedChoice(question.userResponse);
}

void ZRQuestionView::choiceMade(const QString& choice) {
    // The model can be replaced while the sheet is open, so the type is checked again and a choice
    // is dropped if the question no longer takes one.
    if (!model_ || model_->questionModel()->type != ZRQuestionType::dropdown)
        return;
    textField_->setText(choice);
    // Written here directly, because the field never edits for a dropdown question and so typing
    // cannot carry the choice to the model.
    model_->questionModel()->userResponse = choice;
}

// Shared by the return key and the Next button. False means that nothing happened, for want of a
// model or because the question is a dropdown; Next ignores the result.
bool ZRQuestionView::textFieldShouldReturn() {
    if (!model_)
        return false;
    const ZRQuestionType type = model_->questionModel()->type;
    if (type != ZRQuestionType::text && type != ZRQuestionType::date)
        return false;
    // Editing ends before the delegate is called, so the delegate can start the next question with
    // this field already out of focus.
    textField_->resignFirstResponder();
    if (questionDelegate_)
        questionDelegate_->questionViewDidFinishEditing(*this);
    return true;
}

void ZRQuestionView::dateChanged(const QDateTime& pickerDate) {
    if (!model_)
        return;
    // The day the member sees selected, at midnight UTC; the field shows that same day, so
    // the shown day and the stored one always agree.
    if (const std::optional<QDateTime> day = DatePickerZR::normalizedDate(pickerDate)) {
        model_->questionModel()->userResponse = QuestionAnswer::dateResponse(day->date());
        textField_->setText(QuestionAnswer::displayText(day->date()));
    }
}

} // namespace ferrolin
