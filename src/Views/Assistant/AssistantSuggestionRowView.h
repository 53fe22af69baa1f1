// A row of the assistant's suggestion buttons that scrolls sideways, however many titles it
// lists. Each button's place follows from its title's measured width, so the row knows its
// length, and where every button stands, before it makes any; it makes only the buttons in
// reach (those within one row's width of what it shows, each way, and the first and last),
// and makes more as it scrolls (by wheel, drag or a focused button brought into sight). The
// keyboard therefore still goes through every button in order: a focused button is scrolled
// into sight, and its neighbours are then in reach. Buttons once made stay.
#pragma once

#include "platform/ui/ScrollView.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

namespace ui {
class Button;
}

namespace ferrolin {

class AssistantSuggestionRowView : public ui::ScrollView {
    Q_OBJECT
public:
    static constexpr double spacing = 8;

    explicit AssistantSuggestionRowView(double cornerRadius);

    /// Places a button for each title, left to right from the content's left edge, and sets
    /// the content's size to the row's; the buttons made before are dropped.
    void setTitles(const std::vector<QString>& titles);
    /// Told the index of the button tapped.
    std::function<void(int)> onTap;

    /// Where each button stands, in the content's coordinates, whether made or not.
    const std::vector<QRectF>& buttonFrames() const { return frames_; }
    /// The button at `index`, or null while it is out of reach and not made yet.
    ui::Button* button(size_t index) const;

    void layoutSubviews() override;

protected:
    void contentOffsetDidChange() override;

private:
    void makeButtonsInReach();
    void makeButton(size_t index);

    double cornerRadius_;
    std::vector<QString> titles_;
    std::vector<QRectF> frames_;
    std::vector<QPointer<ui::Button>> buttons_;
};

} // namespace ferrolin
