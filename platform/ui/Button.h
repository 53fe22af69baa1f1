// A push button: a title and an image side by side on an optional background image, each
// set per state (normal, highlighted, disabled, selected; a state without its own value
// shows the normal one). Actions are registered for control events (see Control).
//
// The title and image are shown by a Label and an ImageView that the button owns and lays
// out: centred as a group inside `contentEdgeInsets`, image first unless it is set to follow
// the title. Its intrinsic size is that
// of its content and insets, or of its background image where that is larger. In the loading
// state the title and image give way to a spinner and touches are ignored.
#pragma once

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <map>
#include <optional>

namespace ui {

class Button : public Control {
    Q_OBJECT
public:
    explicit Button(const QRectF& frame = QRectF());

    void setTitle(const QString& title, ControlState state = ControlState::Normal);
    QString title(ControlState state = ControlState::Normal) const;
    void setAttributedTitle(const std::optional<AttributedString>& title,
                            ControlState state = ControlState::Normal);
    void setTitleColor(const Color& color, ControlState state = ControlState::Normal);
    Color titleColor(ControlState state = ControlState::Normal) const;
    void setImage(const Image& image, ControlState state = ControlState::Normal);
    Image image(ControlState state = ControlState::Normal) const;
    void setBackgroundImage(const Image& image, ControlState state = ControlState::Normal);
    Image backgroundImage(ControlState state = ControlState::Normal) const;

    /// The title shown now.
    QString currentTitle() const;
    Label* titleLabel() const { return titleLabel_; }
    ImageView* imageView() const { return imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    /// Space between the image and the title.
    double imageTitleSpacing() const { return spacing_; }
    void setImageTitleSpacing(double spacing);
    /// Whether the image stands after the title (to its right) instead of before it.
    bool imageAfterTitle() const { return imageAfterTitle_; }
    void setImageAfterTitle(bool after);
    /// How far highlighted content dims when there is no highlighted value of its own.
    bool adjustsImageWhenHighlighted() const { return adjustsWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { adjustsWhenHighlighted_ = adjusts; }

    bool isLoading() const { return loading_; }
    void setLoading(bool loading);
    ActivityIndicatorView* loadingIndicator();

    /// The whole button when it draws a background; otherwise its image and title, so that the
    /// ring does not cross what stands beside them in the button's frame.
    QRectF focusArea() const override;
    QSizeF intrinsicContentSize() const override;
    QSizeF sizeThatFits(const QSizeF& size) const override;
    double firstBaselineOffset() const override;
    void layoutSubviews() override;

protected:
    void stateDidChange() override;
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    template <typename T>
    static std::optional<T> lookup(const std::map<ControlState, T>& values, ControlState state);
    void refresh();
    QSizeF contentSize() const;

    std::map<ControlState, QString> titles_;
    std::map<ControlState, AttributedString> attributedTitles_;
    std::map<ControlState, Color> titleColors_;
    std::map<ControlState, Image> images_;
    std::map<ControlState, Image> backgroundImages_;
    Label* titleLabel_;
    ImageView* imageView_;
    ActivityIndicatorView* loadingIndicator_ = nullptr;
    EdgeInsets contentInsets_;
    double spacing_ = 0;
    bool imageAfterTitle_ = false;
    bool adjustsWhenHighlighted_ = true;
    bool loading_ = false;
};

} // namespace ui
