// The card of a single question of the service in the feed: the question with its answer
// field, an error row, Save and, for optional questions, Dismiss. The card checks a required
// answer itself and hands the answer (empty for a dismissed question) to the screen's card
// actions, which send it and report a refusal back through `showError`.
#pragma once

#include "Views/FeedCard.h"

#include <optional>

namespace ferrolin {

class QuestionErrorView;
class ZRButton;
class ZRFeedQuestionItem;
class ZRQuestionView;

class ZRFeedQuestionCard : public FeedCard {
    Q_OBJECT
public:
    ZRFeedQuestionCard(Style style, const QString& reuseIdentifier);

    void setItem(std::shared_ptr<ZRFeedItem> item) override;
    /// Shows `message` under the question, or clears it; the row then takes its new height.
    void showError(const std::optional<QString>& message);

    void saveButtonPressed();
    void dismissButtonPressed();

    ZRQuestionView* questionView() const { return questionView_; }
    QuestionErrorView* errorView() const { return errorView_; }
    ZRButton* saveButton() const { return saveButton_; }
    ZRButton* dismissButton() const { return dismissButton_; }

private:
    void setupViews();
    void setupConstraints();
    void configure(const ZRFeedQuestionItem& item);

    ui::View* mainContainer_;
    ZRQuestionView* questionView_;
    QuestionErrorView* errorView_;
    ZRButton* saveButton_;
    ZRButton* dismissButton_;
};

} // namespace ferrolin
