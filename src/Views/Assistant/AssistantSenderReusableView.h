// The sender's avatar beside the last bubble of an assistant message group: the sender's
// picture, or a plain colour square, or the assistant's own default picture. Each time the
// layout places it, it takes exactly one of those three states from the attributes.
#pragma once

#include "Views/ImageViewLoad.h"
#include "platform/ui/CollectionReusableView.h"

#include <optional>

namespace ui {
class ImageView;
}

namespace ferrolin {

class AssistantSenderReusableView : public ui::CollectionReusableView {
    Q_OBJECT
public:
    AssistantSenderReusableView();

    ui::ImageView* avatarImage() const { return avatarImage_; }
    ui::View* colorView() const { return colorView_; }
    const std::optional<QUrl>& imageUrl() const { return imageUrl_; }

    /// A URL wins over a colour; with neither (or attributes of another class), the default.
    void apply(const ui::CollectionViewLayoutAttributes& attributes) override;
    void layoutSubviews() override;

    void showDefaultAvatar();
    /// The picture at `url`; the default picture when it is no URL or does not load.
    void showAvatar(const QString& url);
    /// The colour of a hex text; black when it holds no hexadecimal digit.
    void showAvatarColor(const QString& color);

private:
    ui::ImageView* avatarImage_;
    ui::View* colorView_;
    std::optional<QUrl> imageUrl_;
    ImageViewLoad load_;
};

} // namespace ferrolin
