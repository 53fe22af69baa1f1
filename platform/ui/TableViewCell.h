// A row of a table view. Content goes into `contentView`, which fills the cell (less the
// accessory) through constraints, so that constraints from the content to `contentView`'s
// edges decide the height of a self-sizing row. The built-in style shows `textLabel` (and
// `detailTextLabel` in the subtitle and value styles), made on first use.
//
// A cell is made once and reused: when it scrolls away the table keeps it, and before it
// shows another row `prepareForReuse` runs (overrides call the base first). The base clears
// the selected and highlighted states.
//
// The table draws a hairline separator along the bottom of the row (above the content),
// `separatorInset` from the cell's left and right edges, unless its separator style is none.
#pragma once

#include "platform/ui/View.h"

#include <optional>

namespace ui {

class Label;
class LayoutConstraint;
class TapGestureRecognizer;

class TableViewCell : public View {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Default };
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };
    /// The height of a row that gives no other.
    static constexpr double defaultHeight = 44;
    /// The light grey of the separator lines between rows.
    static constexpr Color defaultSeparatorColor = Color::rgb255(200, 199, 204);

    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {});
    ~TableViewCell() override;

    QString reuseIdentifier() const { return reuseIdentifier_; }
    Style style() const { return style_; }
    View* contentView() const { return contentView_; }
    Label* textLabel();
    Label* detailTextLabel();

    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    SelectionStyle selectionStyle() const { return selectionStyle_; }
    void setSelectionStyle(SelectionStyle style);
    AccessoryType accessoryType() const { return accessoryType_; }
    void setAccessoryType(AccessoryType type);
    /// How far the separator line under the row stays from the cell's edges (only the left
    /// and right values count); 15 points on the left by default.
    EdgeInsets separatorInset() const { return separatorInset_; }
    void setSeparatorInset(const EdgeInsets& inset);

    /// The tap that choosing the row by the keys performs (Return or Space on it) where a tap
    /// over most of the row reaches none: a card that only its play symbol starts names that
    /// symbol's. None by default.
    virtual TapGestureRecognizer* choosingTap() const { return nullptr; }
    /// Called before the table hands the cell out for another row.
    virtual void prepareForReuse();
    /// The height the cell needs at `width`: from the constraints inside it when they give
    /// one, else from `sizeThatFits`.
    double fittingHeight(double width);

    QSizeF sizeThatFits(const QSizeF& size) const override;
    void layoutSubviews() override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;

private:
    friend class TableView;
    void setReuseIdentifier(const QString& identifier) { reuseIdentifier_ = identifier; }
    /// Shows the separator line in `color` along the bottom edge, or none.
    void showSeparator(const std::optional<Color>& color);
    void updateContentConstraints();
    void updateSeparatorInset();
    double accessoryWidth() const;

    QString reuseIdentifier_;
    Style style_;
    View* contentView_ = nullptr;
    Label* textLabel_ = nullptr;
    Label* detailTextLabel_ = nullptr;
    std::shared_ptr<LayoutConstraint> contentTrailing_;
    bool selected_ = false;
    bool highlighted_ = false;
    SelectionStyle selectionStyle_ = SelectionStyle::Default;
    AccessoryType accessoryType_ = AccessoryType::None;
    EdgeInsets separatorInset_{0, 15, 0, 0};
    View* separator_ = nullptr;
    std::shared_ptr<LayoutConstraint> separatorLeft_;
    std::shared_ptr<LayoutConstraint> separatorRight_;
};

} // namespace ui
