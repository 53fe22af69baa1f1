// One round note-colour swatch. The chosen one shows its mark, a gradient that lightens and
// darkens the swatch's colour (overlay blend), grown from a dot over a quarter of a second,
// and glows in its own colour (a shadow of that colour under it). An unchosen swatch's mark is
// collapsed and hidden.
#pragma once

#include "Views/GradientView.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace ferrolin {

class SubmissionColorSelectorCell : public ui::View {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double viewRadius = 20;
        static constexpr double selectionRadius = 15;
        static constexpr double shadowOffset = 3;
        static constexpr double animDuration = 0.25;
        static constexpr double shadowOpacity = 0.8;
        static constexpr ui::Color gradientStartColor = ui::Color(0, 0, 0, 128 / 255.0);
        static constexpr ui::Color gradientEndColor = ui::Color(1, 1, 1, 136 / 255.0);
        static constexpr double minScale = 0.01;
    };

    explicit SubmissionColorSelectorCell(const QRectF& frame = QRectF());

    /// The swatch's colour, which its glow takes too.
    void setSwatchColor(const ui::Color& color);
    GradientView* selectionView() const { return selectionView_; }
    void showSelection(bool animated);
    void hideSelection(bool animated);
    /// Whether the mark is shown (or growing), not collapsed (or collapsing).
    bool isSelectionShown() const { return shown_; }

    void layoutSubviews() override;

private:
    void setGlow(double opacity);

    QPointer<GradientView> selectionView_;
    bool shown_ = false;
};

} // namespace ferrolin
