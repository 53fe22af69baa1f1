// A push button: a title and an image side by side on an optional background image, each
// set per state (normal, highlighted, disabled, selected; a state without its own value
// shows the normal one). Actions are registered for control events (see Control).
//
// The title and image are shown by a Label and an ImageView that the button owns and lays
// out: centred as a group inside `contentEdgeInsets`, image first. In the loading state the
// title and image give way to a spinner and touches are ignored.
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
    Label* titleLabel() const { return m_titleLabel; }
    ImageView* imageView() const { return m_imageView; }

    EdgeInsets contentEdgeInsets() const { return m_contentInsets; }
    void setContentEdgeInsets(const EdgeInsets& insets);
    /// Space between the image and the title.
    double imageTitleSpacing() const { return m_spacing; }
    void setImageTitleSpacing(double spacing);
    /// How far highlighted content dims when there is no highlighted value of its own.
    bool adjustsImageWhenHighlighted() const { return m_adjustsWhenHighlighted; }
    void setAdjustsImageWhenHighlighted(bool adjusts) { m_adjustsWhenHighlighted = adjusts; }

    bool isLoading() const { return m_loading; }
    void setLoading(bool loading);
    ActivityIndicatorView* loadingIndicator();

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

    std::map<ControlState, QString> m_titles;
    std::map<ControlState, AttributedString> m_attributedTitles;
    std::map<ControlState, Color> m_titleColors;
    std::map<ControlState, Image> m_images;
    std::map<ControlState, Image> m_backgroundImages;
    Label* m_titleLabel;
    ImageView* m_imageView;
    ActivityIndicatorView* m_loadingIndicator = nullptr;
    EdgeInsets m_contentInsets;
    double m_spacing = 0;
    bool m_adjustsWhenHighlighted = true;
    bool m_loading = false;
};

} // namespace ui
