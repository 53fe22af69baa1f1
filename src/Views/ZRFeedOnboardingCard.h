// The card of the onboarding item: under the heading "Almost Done" it asks every question of
// the item in one form, with one save button and one error row above it. The card lays out the
// form and reports the save tap; the card actions check the answers, send them and call back
// with the errors to show.
#pragma once

#include "Views/FeedCard.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace ui {
class ImageView;
class Label;
class StackView;
} // namespace ui

namespace ferrolin {

class QuestionErrorView;
class ZRButton;
class ZRFeedOnboardingItem;
class ZRQuestionView;

class ZRFeedOnboardingCard : public FeedCard {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double sideInset = 30;
        static constexpr double bottomInset = 26;
        static constexpr double questionsSpacing = 20;
        static constexpr double saveButtonHeight = 40;
        static constexpr double topInset = 15;
        static constexpr double titleSpacing = 26;
    };

    ZRFeedOnboardingCard(Style style, const QString& reuseIdentifier);

    /// An onboarding item rebuilds the questions; any other item is stored and changes nothing.
    void setItem(std::shared_ptr<ZRFeedItem> item) override;

    void saveTapped();
    /// Ends editing in every question.
    void resignQuestionFields();
    /// Shows the first entry's "error" text, percent-decoded (an empty text when there is none
    /// or it does not decode).
    void showErrors(const QList<QJsonObject>& errors);
    /// Shows "Required": one row under all the questions, whichever `questionId` is missing.
    void showRequiredError(const QString& questionId);

    /// The question views, in the item's order.
    std::vector<ZRQuestionView*> questionViews() const;
    ui::Label* titleLabel() const { return titleLabel_; }
    ui::Label* subTitleLabel() const { return subTitleLabel_; }
    ui::StackView* questionsContainerView() const { return questionsContainerView_; }
    QuestionErrorView* errorView() const { return errorView_; }
    ZRButton* saveButton() const { return saveButton_; }

private:
    class QuestionDelegate;
    void setupViews();
    void setupConstraints();
    void configure(const ZRFeedOnboardingItem& item);
    void questionViewDidReturn(ZRQuestionView& view);

    std::shared_ptr<QuestionDelegate> questionDelegate_;
    ui::View* topBackgroundView_;
    ui::View* mainContainer_;
    ui::ImageView* flagIconImageView_;
    ui::Label* titleLabel_;
    ui::Label* subTitleLabel_;
    ui::StackView* questionsContainerView_;
    QuestionErrorView* errorView_;
    ZRButton* saveButton_;
};

} // namespace ferrolin
