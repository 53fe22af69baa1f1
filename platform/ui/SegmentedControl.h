// A row of segments, each a title, of which at most one is selected.
//
// A tap on a segment other than the selected one selects it and sends ValueChanged; setting
// `selectedSegmentIndex` in code sends nothing. Segments share the width equally.
//
// Appearance: by default an outline in the tint colour with the selected segment filled in
// it. Once a background image is set the control draws images instead: the background image
// of each segment's state (the normal one where a state has none) and divider images between
// segments, chosen by the states on either side. Title attributes are per state; a state's
// attributes are laid over the normal ones.
#pragma once

#include "platform/ui/Control.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextAttributes.h"

#include <QStringList>
#include <map>

namespace ui {

class SegmentedControl : public Control {
    Q_OBJECT
public:
    /// The selected index when no segment is selected.
    static constexpr int noSegment = -1;
    /// The height the control asks for.
    static constexpr double height = 28;

    explicit SegmentedControl(const QStringList& items = {});

    int numberOfSegments() const { return int(titles_.size()); }
    /// Inserts a segment at `index` (clamped to 0..count); the selection stays on its segment.
    void insertSegment(const QString& title, int index, bool animated = false);
    void removeSegment(int index, bool animated = false);
    void removeAllSegments();
    QString titleForSegment(int index) const;
    void setTitle(const QString& title, int index);

    int selectedSegmentIndex() const { return selectedIndex_; }
    /// Selects `index` (out of range: no segment) without sending ValueChanged.
    void setSelectedSegmentIndex(int index);

    void setTitleTextAttributes(const TextAttributes& attributes,
                                ControlState state = ControlState::Normal);
    /// The attributes titles of `state` are drawn with (the state's over the normal ones).
    TextAttributes titleTextAttributes(ControlState state) const;
    void setBackgroundImage(const Image& image, ControlState state = ControlState::Normal);
    Image backgroundImage(ControlState state) const;
    /// The divider between a segment in `left` state and one in `right` state.
    void setDividerImage(const Image& image, ControlState left, ControlState right);
    Image dividerImage(ControlState left, ControlState right) const;

    /// The segment under `point` (this control's coordinates), or noSegment.
    int segmentAt(const QPointF& point) const;
    /// Where segment `index` is drawn, in this control's coordinates.
    QRectF segmentRect(int index) const;

    QSizeF intrinsicContentSize() const override;
    QSizeF sizeThatFits(const QSizeF&) const override { return intrinsicContentSize(); }
    void touchesEnded(const Touch& touch) override;
    void performPrimaryAction() override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    bool drawsImages() const { return !backgroundImages_.empty(); }
    double dividerWidth() const;
    Font titleFont(ControlState state) const;
    void segmentsChanged();

    QStringList titles_;
    int selectedIndex_ = noSegment;
    std::map<ControlState, TextAttributes> titleAttributes_;
    std::map<ControlState, Image> backgroundImages_;
    std::map<std::pair<ControlState, ControlState>, Image> dividerImages_;
};

} // namespace ui
