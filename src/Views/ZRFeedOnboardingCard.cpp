/*
 * Builds the onboarding form and passes events between its questions, its save button and the card
 * actions. Setting an onboarding item replaces the question views, and the new ones share one
 * delegate that leads back to the card. Through it a question's report either moves the focus to
 * the next question or ends editing before a picker appears. A save tap clears the old error and
 * goes to the controller; what is wrong comes back through the two show methods into the same
 * error row.
 */
#include "Views/ZRFeedOnboardingCard.h"

#include "Extensions/ColorPalette.h"
#include "Extensions/StringZR.h"
#include "Extensions/V302.h"
#include "Models/ZRFeedOnboardingItem.h"
#include "Views/CardActionsController.h"
#include "Views/QuestionErrorView.h"
#include "Views/QuestionViewModel.h"
#include "Views/ZRButton.h"
#include "Views/ZRQuestionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StackView.h"
#include "platform/ui/TextField.h"

#include <QPointer>

namespace ferrolin {

/// Hands the question views' reports to the card while it exists.
class ZRFeedOnboardingCard::QuestionDelegate : public ZRQuestionViewProtocol {
public:
    explicit QuestionDelegate(ZRFeedOnboardingCard* card) : card_(card) {}
    void questionViewDidFinishEditing(ZRQuestionView& view) override {
        if (card_)
            card_->questionViewDidReturn(view);
    }
    void questionViewWillPresentPicker(ZRQuestionView&) override {
        // No keyboard stays up under the picker.
        if (card_)
            card_->resignQuestionFields();
    }

private:
    // Becomes null when the card is destroyed, so a report that arrives through a delegate
    // outliving the card is dropped instead of reaching a dead object.
    QPointer<ZRFeedOnboardingCard> card_;
};

namespace {

// Zero lines means as many as the text needs. The two vertical priorities of 1000 hold the label
// at exactly its text's height: hugging keeps it from being stretched, compression resistance
// keeps lines from being cut off.
ui::Label* onboardingLabel(double size, const QString& text) {
    auto* label = new ui::Label();
    label->setFont(ui::Font::system(size));
    label->setTextColor(ui::Color::black());
    label->setNumberOfLines(0);
    label->setText(text);
    label->setContentHuggingPriority(1000, ui::LayoutAxis::Vertical);
    label->setContentCompressionResistancePriority(1000, ui::LayoutAxis::Vertical);
    return label;
}

} // namespace

ZRFeedOnboardingCard::ZRFeedOnboardingCard(Style style, const QString& reuseIdentifier)
    : FeedCard(style, reuseIdentifier), questionDelegate_(std::make_shared<QuestionDelegate>(this)),
      topBackgroundView_(new ui::View()), mainContainer_(new ui::View()),
      flagIconImageView_(new ui::ImageView(ui::Image::named(u"user-verification-icon"_qs))),
      titleLabel_(onboardingLabel(22, V302::almostDone())),
      subTitleLabel_(onboardingLabel(14, V302::accountValidate())),
      questionsContainerView_(new ui::StackView()), errorView_(new QuestionErrorView()),
      saveButton_(new ZRButton()) {
    topBackgroundView_->setBackgroundColor(ui::Color::whiteColor());
    mainContainer_->setBackgroundColor(ui::Color::whiteColor());
    flagIconImageView_->setContentHuggingPriority(1000, ui::LayoutAxis::Horizontal);
    flagIconImageView_->setContentHuggingPriority(1000, ui::LayoutAxis::Vertical);
    flagIconImageView_->setContentCompressionResistancePriority(1000, ui::LayoutAxis::Vertical);
    questionsContainerView_->setAxis(ui::LayoutAxis::Vertical);
    questionsContainerView_->setDistribution(ui::StackView::Distribution::Fill);
    questionsContainerView_->setAlignment(ui::StackView::Alignment::Fill);
    saveButton_->setTitle(V302::save().toUpper());
    saveButton_->setTitleColor(ui::Color::whiteColor());
    saveButton_->setTitleColor(ui::Color::white(2.0 / 3), ui::ControlState::Highlighted);
    saveButton_->setBackgroundImage(ui::Image::filled(ColorPalette::systemButtonBlue));
    saveButton_->titleLabel()->setFont(ui::Font::system(15, ui::Font::Weight::Medium));
    saveButton_->loader()->setStyle(ui::ActivityIndicatorView::Style::White);
    // The blue is a background image, which would fill the square corners; clipping makes the
    // corner radius apply to it as well.
    saveButton_->setClipsToBounds(true);
    saveButton_->setCornerRadius(2);
    setupViews();
    setupConstraints();
    addSeparatorBand(mainContainer_);
    saveButton_->addAction(ui::ControlEvent::TouchUpInside, [this] { saveTapped(); });
}

// The order of adding is the stacking order: the white background goes in first and so lies
// beneath the container. Both must be in the view tree before setupConstraints relates their
// anchors.
void ZRFeedOnboardingCard::setupViews() {
    contentView()->addSubview(topBackgroundView_);
    contentView()->addSubview(mainContainer_);
    for (ui::View* view :
         std::initializer_list<ui::View*>{flagIconImageView_, titleLabel_, subTitleLabel_,
                                          questionsContainerView_, errorView_, saveButton_})
        mainContainer_->addSubview(view);
}

// The container gets its height from an unbroken chain: icon and heading, questions, error row,
// button, bottom inset. A new row has to be linked into that chain. The title starts 4 points
// above the icon, at 15 - 4 = 11. The stack has two minimum tops because either the subtitle or
// the icon may reach lower: with the subtitle ending at 70 and the icon at 55, the limits are 90
// and 75, so the questions start no higher than 90.
void ZRFeedOnboardingCard::setupConstraints() {
    ui::View* content = contentView();
    ui::View* container = mainContainer_;
    const double side = Constants::sideInset;
    // The white behind the card reaches a screen's height up from its bottom, so that pulling
    // the feed down shows white above the first card.
    ui::LayoutConstraint::activate({
        topBackgroundView_->leftAnchor().constraintEqualTo(content->leftAnchor()),
        topBackgroundView_->rightAnchor().constraintEqualTo(content->rightAnchor()),
        topBackgroundView_->heightAnchor().constraintEqualToConstant(
            ui::Screen::current().size.height()),
        topBackgroundView_->bottomAnchor().constraintEqualTo(content->bottomAnchor()),
        container->topAnchor().constraintEqualTo(content->topAnchor()),
        container->leftAnchor().constraintEqualTo(content->leftAnchor()),
        container->rightAnchor().constraintEqualTo(content->rightAnchor()),
        flagIconImageView_->topAnchor().constraintEqualTo(container->topAnchor(),
                                                          Constants::topInset),
        flagIconImageView_->leftAnchor().constraintEqualTo(container->leftAnchor(), side),
        titleLabel_->topAnchor().constraintEqualTo(flagIconImageView_->topAnchor(), -4),
        titleLabel_->leftAnchor().constraintEqualTo(flagIconImageView_->rightAnchor(),
                                                    Constants::titleSpacing),
        titleLabel_->rightAnchor().constraintEqualTo(container->rightAnchor(), -side),
        subTitleLabel_->topAnchor().constraintEqualTo(titleLabel_->bottomAnchor()),
        subTitleLabel_->leftAnchor().constraintEqualTo(titleLabel_->leftAnchor()),
        subTitleLabel_->rightAnchor().constraintEqualTo(titleLabel_->rightAnchor()),
        questionsContainerView_->leftAnchor().constraintEqualTo(container->leftAnchor()),
        questionsContainerView_->rightAnchor().constraintEqualTo(container->rightAnchor()),
        questionsContainerView_->topAnchor().constraintGreaterThanOrEqualTo(
            subTitleLabel_->bottomAnchor(), Constants::questionsSpacing),
        questionsContainerView_->topAnchor().constraintGreaterThanOrEqualTo(
            flagIconImageView_->bottomAnchor(), Constants::questionsSpacing),
        // An item without questions leaves the stack empty, not of a negative height.
        questionsContainerView_->heightAnchor().constraintGreaterThanOrEqualToConstant(0),
        errorView_->topAnchor().constraintEqualTo(questionsContainerView_->bottomAnchor()),
        errorView_->leftAnchor().constraintEqualTo(container->leftAnchor(), side),
        errorView_->rightAnchor().constraintEqualTo(container->rightAnchor(), -side),
        saveButton_->topAnchor().constraintEqualTo(errorView_->bottomAnchor()),
        saveButton_->heightAnchor().constraintEqualToConstant(Constants::saveButtonHeight),
        saveButton_->leftAnchor().constraintEqualTo(container->leftAnchor(), side),
        saveButton_->rightAnchor().constraintEqualTo(container->rightAnchor(), -side),
        saveButton_->bottomAnchor().constraintEqualTo(container->bottomAnchor(),
                                                      -Constants::bottomInset),
    });
}

// A null item fails the cast just as another kind of item does, so the questions and any message
// already on show stay.
void ZRFeedOnboardingCard::setItem(std::shared_ptr<ZRFeedItem> item) {
    FeedCard::setItem(item);
    if (const auto* onboarding = dynamic_cast<const ZRFeedOnboardingItem*>(item.get()))
        configure(*onboarding);
}

void ZRFeedOnboardingCard::configure(const ZRFeedOnboardingItem& item) {
    // A message shown for the previous item belongs to that item.
    errorView_->hide();
    // The loop runs over a copy because each removal changes the stack's own list. Leaving the
    // arrangement and leaving the superview are separate steps, and deleteLater puts off the
    // deletion until control is back in the event loop, so a handler of an old view that is still
    // running can finish.
    for (ui::View* view : std::vector<ui::View*>(questionsContainerView_->arrangedSubviews())) {
        questionsContainerView_->removeArrangedSubview(view);
        view->removeFromSuperview();
        view->deleteLater();
    }
    const size_t count = item.questions.size();
    for (size_t index = 0; index < count; ++index) {
        auto* view = new ZRQuestionView();
        questionsContainerView_->addArrangedSubview(view);
        // With three questions the first two get Next and the third Done; a single question gets
        // Done. This matches questionViewDidReturn, which moves on from every question but the
        // last.
        const ui::ReturnKeyType returnKey =
            index + 1 == count ? ui::ReturnKeyType::Done : ui::ReturnKeyType::Next;
        view->setModel(std::make_shared<QuestionViewModel>(item.questions[index], returnKey));
        // Set after the model, so nothing the new view might report while taking its model reaches
        // the card.
        view->setQuestionDelegate(questionDelegate_);
    }
}

// Read from the stack on each call, so there is no second list to keep in step with configure. The
// pointers are good until the next onboarding item, which discards these views.
std::vector<ZRQuestionView*> ZRFeedOnboardingCard::questionViews() const {
    std::vector<ZRQuestionView*> views;
    for (ui::View* view : questionsContainerView_->arrangedSubviews())
        if (auto* question = qobject_cast<ZRQuestionView*>(view))
            views.push_back(question);
    return views;
}

void ZRFeedOnboardingCard::saveTapped() {
    // Hidden before the controller is called: a controller that finds an error at once shows it
    // during that call, and hiding afterwards would wipe it out. Without a controller the tap
    // still clears the message and ends editing.
    errorView_->hide();
    if (cardActionsController())
        cardActionsController()->onboardingCardSaveTapped(*this, *saveButton_);
    resignQuestionFields();
}

void ZRFeedOnboardingCard::resignQuestionFields() {
    for (ZRQuestionView* view : questionViews())
        if (view->textField()->isFirstResponder())
            view->textField()->resignFirstResponder();
}

void ZRFeedOnboardingCard::showErrors(const QList<QJsonObject>& errors) {
    std::optional<QString> message;
    if (!errors.isEmpty()) {
        // Entries after the first are ignored: a list of {"error": "Name%20missing"} and {"error":
        // "Too short"} shows "Name missing". A missing key gives an undefined value, which is not
        // a string, so it leaves the message unset just as a number or an empty list does.
        const QJsonValue error = errors.first().value(u"error"_qs);
        if (error.isString())
            message = StringZR::removingPercentEncoding(error.toString());
    }
    errorView_->show(message);
}

void ZRFeedOnboardingCard::showRequiredError(const QString&) {
    errorView_->show(V302::required());
}

// Of three questions, a report from the first activates the second, and one from the third
// activates nothing. A view no longer in the stack is not found and is ignored; that test has to
// come first, since stepping past the end iterator is undefined.
void ZRFeedOnboardingCard::questionViewDidReturn(ZRQuestionView& view) {
    const std::vector<ZRQuestionView*> views = questionViews();
    const auto caller = std::find(views.begin(), views.end(), &view);
    if (caller != views.end() && caller + 1 != views.end())
        (*(caller + 1))->becomeActive();
}

} // namespace ferrolin
