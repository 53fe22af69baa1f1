#include "Views/ZRQuestionView.h"

#include "Controllers/ZRPickerControllerViewController.h"
#include "Extensions/DatePickerZR.h"
#include "Models/ZRQuestionModel.h"
#include "Views/QuestionAnswer.h"
#include "Views/QuestionViewModel.h"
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
constexpr double fieldHeight = 40;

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
        return model_ && model_->questionModel()->type == ZRQuestionType::text;
    };
    textField_->shouldReturn = [this] { return textFieldShouldReturn(); };
    // A choice question opens its sheet instead of editing.
    textField_->shouldBeginEditing = [this] {
        if (model_ && model_->questionModel()->type == ZRQuestionType::dropdown) {
            textfieldTapped();
            return false;
        }
        return true;
    };
    textField_->addAction(ui::ControlEvent::EditingChanged, [this] {
        if (model_)
            model_->questionModel()->userResponse = textField_->text();
    });
}

void ZRQuestionView::setModel(std::shared_ptr<QuestionViewModel> model) {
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
    textField_->setText(model.userResponse().value_or(QString()));
}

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
    auto picker = std::make_shared<ZRPickerControllerViewController>(
        question.choices, std::make_shared<ChoiceReceiver>(this));
    picker->setModalPresentationStyle(ui::ModalPresentationStyle::OverFullScreen);
    ui::Window* window = containingWindow();
    ui::ViewController* top = window ? window->rootViewController() : nullptr;
    while (top && top->presentedViewController())
        top = top->presentedViewController();
    if (!top)
        return;
    top->present(picker, false);
    picker->setPreselectedChoice(question.userResponse);
}

void ZRQuestionView::choiceMade(const QString& choice) {
    if (!model_ || model_->questionModel()->type != ZRQuestionType::dropdown)
        return;
    textField_->setText(choice);
    model_->questionModel()->userResponse = choice;
}

bool ZRQuestionView::textFieldShouldReturn() {
    if (!model_)
        return false;
    const ZRQuestionType type = model_->questionModel()->type;
    if (type != ZRQuestionType::text && type != ZRQuestionType::date)
        return false;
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
