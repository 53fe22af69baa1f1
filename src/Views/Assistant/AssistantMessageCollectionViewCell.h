// The text bubbles of the assistant's conversations: the assistant's messages and errors, the
// member's own query, the loading dots and a notification's message. They differ only in the
// margins of the text from the cell's edges and in the font, so one class serves all four
// under their four reuse identifiers; the text lies inside the bubble at exactly those
// margins, so the height measured from the class always gives every line room.
#pragma once

#include "Views/Assistant/AssistantCollectionViewCell.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Font.h"

namespace ui {
class Label;
}

namespace ferrolin {

class AssistantMessageCollectionViewCell : public ui::CollectionViewCell,
                                           public AssistantCollectionViewCell {
    Q_OBJECT
public:
    enum class Kind { message, query, loading, singleItemMessage };

    explicit AssistantMessageCollectionViewCell(Kind kind = Kind::message);

    /// The reuse identifier of each kind: "AssistantMessageCollectionViewCell",
    /// "AssistantQueryCollectionViewCell", "AssistantLoadingCollectionViewCell" and
    /// "AssistantSingleItemMessageCollectionViewCell".
    static QString reuseIdentifier(Kind kind);
    static ui::EdgeInsets messageInsets(Kind kind);
    static ui::Font messageFont(Kind kind);
    /// Top inset + the text's height at the width less the side insets + bottom inset, rounded
    /// up to a whole point.
    static double height(Kind kind, const std::optional<QString>& message, double width);

    Kind kind() const { return kind_; }
    ui::Label* messageLabel() const { return messageLabel_; }
    ui::View* containerView() const { return containerView_; }

    void configure(const std::shared_ptr<AssistantCollectionCellViewModel>& viewModel) override;
    void layoutSubviews() override;

private:
    Kind kind_;
    ui::View* containerView_;
    ui::Label* messageLabel_;
};

} // namespace ferrolin
