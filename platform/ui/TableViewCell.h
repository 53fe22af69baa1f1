// A row of a table view. Content goes into `contentView`, which fills the cell (less the
// accessory) through constraints, so that constraints from the content to `contentView`'s
// edges decide the height of a self-sizing row. The built-in style shows `textLabel` (and
// `detailTextLabel` in the subtitle and value styles), made on first use.
//
// A cell is made once and reused: when it scrolls away the table keeps it, and before it
// shows another row `prepareForReuse` runs (overrides call the base first). The base clears
// the selected and highlighted states.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class Label;

class TableViewCell : public View {
    Q_OBJECT
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Default };
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };
    /// The height of a row that gives no other.
    static constexpr double defaultHeight = 44;

    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {});
    ~TableViewCell() override;

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    Style style() const { return m_style; }
    View* contentView() const { return m_contentView; }
    Label* textLabel();
    Label* detailTextLabel();

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type);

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
    void setReuseIdentifier(const QString& identifier) { m_reuseIdentifier = identifier; }
    void updateContentConstraints();
    double accessoryWidth() const;

    QString m_reuseIdentifier;
    Style m_style;
    View* m_contentView = nullptr;
    Label* m_textLabel = nullptr;
    Label* m_detailTextLabel = nullptr;
    std::shared_ptr<class LayoutConstraint> m_contentTrailing;
    bool m_selected = false;
    bool m_highlighted = false;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    AccessoryType m_accessoryType = AccessoryType::None;
};

} // namespace ui
