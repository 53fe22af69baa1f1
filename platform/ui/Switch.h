// An on/off switch: a rounded track with a round thumb that slides to the right when on.
//
// A tap toggles it (the thumb slides) and sends ValueChanged; `setOn` changes the value
// without sending anything, as the platform's switch does. The track is filled with
// `onTintColor` when on and outlined in light grey when off.
#pragma once

#include "platform/ui/Control.h"

#include <optional>

namespace ui {

class Switch : public Control {
    Q_OBJECT
public:
    /// The platform's size of a switch; the frame's size is replaced by it.
    static constexpr double width = 51;
    static constexpr double height = 31;

    explicit Switch(const QRectF& frame = QRectF());

    bool isOn() const { return on_; }
    void setOn(bool on, bool animated = false);
    /// The track's colour when on; the platform's green unless set.
    Color onTintColor() const;
    void setOnTintColor(const std::optional<Color>& color);
    /// The thumb's colour; white unless set.
    Color thumbTintColor() const;
    void setThumbTintColor(const std::optional<Color>& color);
    /// The thumb (its frame shows where the switch stands).
    View* thumbView() const { return thumb_; }

    void setFrame(const QRectF& frame) override;
    QSizeF intrinsicContentSize() const override { return QSizeF(width, height); }
    QSizeF sizeThatFits(const QSizeF&) const override { return QSizeF(width, height); }
    void layoutSubviews() override;
    void touchesEnded(const Touch& touch) override;
    void performPrimaryAction() override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;
    void stateDidChange() override;

private:
    QRectF thumbFrame() const;

    View* thumb_;
    bool on_ = false;
    std::optional<Color> onTintColor_;
    std::optional<Color> thumbTintColor_;
};

} // namespace ui
