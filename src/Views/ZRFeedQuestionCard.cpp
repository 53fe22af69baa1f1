/*
 * Runs one question from display to answer. Setting a question item gives the question view a new
 * model and decides whether Dismiss is offered. Save checks a required answer and either shows an
 * error or passes the card to the controller; Dismiss empties the answer and makes the same
 * controller call, with its own button as the argument. Messages, whether from the card's check or
 * from outside, go through showError, which also has the row laid out again.
 */
#include "Views/ZRFeedQuestionCard.h"

#include "Extensions/StringZR.h"
#include "Extensions/V302.h"
#include "Models/ZRFeedQuestionItem.h"
#include "Models/ZRQuestionModel.h"
#include "Views/CardActionsController.h"
#include "Views/QuestionErrorView.h"
#include "Views/QuestionViewModel.h"
#include "Views/ZRButton.h"
#include "Views/ZRQuestionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextField.h"

namespace ferrolin {
namespace {

// Serves twice: as the background of Save and as the title colour of Dismiss.
constexpr ui::Color buttonBlue = ui::Color::rgb255(66, 140, 225);
constexpr double sideInset = 30;
// Both buttons have this fixed width. Save spans 30 to 160 and Dismiss, 10 points on, 170 to 300,
// so a card 320 points wide leaves 20 free at the right; wider buttons would soon run off it.
constexpr double buttonWidth = 130;
constexpr double buttonHeight = 40;

ZRButton* cardButton(const QString& title, const ui::Color& titleColor,
                     const ui::Color& background) {
    auto* button = new ZRButton();
    button->setTitle(title.toUpper());
    button->setTitleColor(titleColor);
    button->titleLabel()->setFont(ui::Font::system(15, ui::Font::Weight::Medium));
    button->setBackgroundColor(background);
    button->setCornerRadius(2);
    return button;
}

} // namespace

ZRFeedQuestionCard::ZRFeedQuestionCard(Style style, const QString& reuseIdentifier)
    : FeedCard(style, reuseIdentifier), mainContainer_(new ui::View()),
      questionView_(new ZRQuestionView()), errorView_(new QuestionErrorView()),
      saveButton_(cardButton(V302::save(), ui::Color::whiteColor(), buttonBlue)),
      dismissButton_(cardButton(V302::dismiss(), buttonBlue, ui::Color::white(242.0 / 255))) {
    setupViews();
    setupConstraints();
    addSeparatorBand(mainContainer_);
    saveButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { saveButtonPressed(); });
    dismissButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { dismissButtonPressed(); });
}

void ZRFeedQuestionCard::setupViews() {
    contentView()->addSubview(mainContainer_);
    mainContainer_->addSubview(questionView_);
    mainContainer_->addSubview(errorView_);
    mainContainer_->addSubview(saveButton_);
    mainContainer_->addSubview(dismissButton_);
}

// The container's height follows from the chain 18 + question + error row + 40 + 26: a question of
// 100 and an error row of 20 give 204. Dismiss takes its top, bottom and height from Save, so
// hiding it does not change the height.
void ZRFeedQuestionCard::setupConstraints() {
    ui::View* content = contentView();
    ui::View* container = mainContainer_;
    ui::LayoutConstraint::activate({
        container->topAnchor().constraintEqualTo(content->topAnchor()),
        container->leftAnchor().constraintEqualTo(content->leftAnchor()),
        container->rightAnchor().constraintEqualTo(content->rightAnchor()),
        questionView_->topAnchor().constraintEqualTo(container->topAnchor(), 18),
        questionView_->leftAnchor().constraintEqualTo(container->leftAnchor()),
        questionView_->rightAnchor().constraintEqualTo(container->rightAnchor()),
        errorView_->topAnchor().constraintEqualTo(questionView_->bottomAnchor()),
        errorView_->leftAnchor().constraintEqualTo(container->leftAnchor(), sideInset),
        errorView_->rightAnchor().constraintEqualTo(container->rightAnchor(), -sideInset),
        saveButton_->topAnchor().constraintEqualTo(errorView_->bottomAnchor()),
        saveButton_->leftAnchor().constraintEqualTo(container->leftAnchor(), sideInset),
        saveButton_->widthAnchor().constraintEqualToConstant(buttonWidth),
        saveButton_->heightAnchor().constraintEqualToConstant(buttonHeight),
        saveButton_->bottomAnchor().constraintEqualTo(container->bottomAnchor(), -26),
        dismissButton_->topAnchor().constraintEqualTo(saveButton_->topAnchor()),
        dismissButton_->heightAnchor().constraintEqualTo(saveButton_->heightAnchor()),
        dismissButton_->bottomAnchor().constraintEqualTo(saveButton_->bottomAnchor()),
        dismissButton_->leftAnchor().constraintEqualTo(saveButton_->rightAnchor(), 10),
        dismissButton_->widthAnchor().constraintEqualToConstant(buttonWidth),
    });
}

void ZRFeedQuestionCard::setItem(std::shared_ptr<ZRFeedItem> item) {
    FeedCard::setItem(item);
    if (const auto* question = dynamic_cast<const ZRFeedQuestionItem*>(item.get()))
        configure(*question);
}

void ZRFeedQuestionCard::configure(const ZRFeedQuestionItem& item) {
    // A message shown for the previous item belongs to that item.
    errorView_->hide();
    // The question is the last and only one here, so its return key is Done, never Next.
    questionView_->setModel(
        std::make_shared<QuestionViewModel>(item.question, ui::ReturnKeyType::Done));
    // Set for every question, not just required ones, because a reused card may still have the
    // button hidden from the item before. The item must carry a question: the pointer is used
    // unchecked.
    dismissButton_->setHidden(item.question->required);
}

void ZRFeedQuestionCard::showError(const std::optional<QString>& message) {
    // The error row changes first and the layout update follows, so the row is measured with the
    // message already shown or gone. Without a controller the message still changes but no new row
    // layout is requested.
    if (message)
        errorView_->show(message);
    else
        errorView_->hide();
    if (cardActionsController())
        cardActionsController()->updateRowLayout();
}

void ZRFeedQuestionCard::saveButtonPressed() {
    if (const std::shared_ptr<QuestionViewModel>& model = questionView_->model()) {
        const ZRQuestionModel& question = *model->questionModel();
        // An answer of spaces and line breaks trims to nothing and counts as missing. The trimmed
        // text serves this test alone: " a " passes and stays stored with its spaces. The early
        // return leaves the field active, so typing can go on.
        if (question.required && StringZR::trimWhiteSpaceNewline(question.userResponse).isEmpty()) {
            showError(V302::required());
            return;
        }
    }
    // Cleared before the controller is called, so that a refusal reported during the call stays
    // visible.
    showError(std::nullopt);
    if (cardActionsController())
        cardActionsController()->questionCardSaveTapped(*this, *saveButton_);
    questionView_->textField()->resignFirstResponder();
}

void ZRFeedQuestionCard::dismissButtonPressed() {
    const auto* question = dynamic_cast<const ZRFeedQuestionItem*>(item().get());
    if (!question)
        return;
    showError(std::nullopt);
    // The item is const here but the question it points to is not, so this empties the item's own
    // question. It has to happen before the controller call, which is the same one Save makes and
    // would otherwise find the typed answer.
    question->question->userResponse.clear();
    if (cardActionsController())
        cardActionsController()->questionCardSaveTapped(*this, *dismissButton_);
}

} // namespace ferrolin
