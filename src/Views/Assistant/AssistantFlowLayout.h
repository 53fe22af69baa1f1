// The layout of the assistant's conversations: one row under the other, full width, 5 points
// apart and 8 points after each section, with the sender's 40-point avatar at the left edge
// beside each row its delegate marks, level with the row's bottom (a row lower than the
// avatar has it reaching above its top).
//
// The delegate is the list's controller, asked on every pass for the rows in view. The avatar
// attributes of a pass are kept per index path and handed out again for that path until a
// batch update deletes it.
#pragma once

#include "Views/Assistant/AssistantFlowLayoutDelegate.h"
#include "platform/ui/CollectionViewFlowLayout.h"

#include <map>
#include <memory>

namespace ferrolin {

class AssistantFlowLayout : public ui::CollectionViewFlowLayout {
public:
    struct Constants {
        static constexpr ui::EdgeInsets sectionInset{0, 0, 8, 0};
        static constexpr double lineSpacing = 5;
        static constexpr double avatarLeading = 16;
        static constexpr double avatarSize = 40;
    };
    /// The decoration kind of the avatar, the name of its view class.
    static inline const QString senderKind = QStringLiteral("AssistantSenderReusableView");

    AssistantFlowLayout();

    /// Held weakly; without one there are no avatars.
    void setDelegate(std::weak_ptr<AssistantFlowLayoutDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    std::vector<Attributes> layoutAttributesForElements(const QRectF& rect) override;
    Attributes layoutAttributesForDecorationView(const QString& kind,
                                                 const ui::IndexPath& indexPath) override;
    std::vector<ui::IndexPath> indexPathsToDeleteForDecorationView(const QString& kind) override;

    const std::map<ui::IndexPath, Attributes>& decorationViewsAttributes() const {
        return decorationViewsAttributes_;
    }

private:
    std::weak_ptr<AssistantFlowLayoutDelegate> delegate_;
    std::map<ui::IndexPath, Attributes> decorationViewsAttributes_;
};

} // namespace ferrolin
