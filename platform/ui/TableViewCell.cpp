#include "platform/ui/TableViewCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutEngine.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {
// The platform's margins of the built-in labels and the width of an accessory.
constexpr double cellSideMargin = 16;
constexpr double verticalMargin = 11;
constexpr double accessoryArea = 38;
const Color selectedBackground = Color::white(0.85);
// The separator is a hairline: half a point, one pixel at device scale 2.
constexpr double separatorThickness = 0.5;

// The separator line: a view one point high (views have whole-point frames) that draws a
// hairline along its bottom edge and takes no touches. Constraints hold it to the cell's
// bottom, so that the layout pass places it with the content and needs no second round.
class SeparatorLine : public View {
public:
    explicit SeparatorLine(const Color& color) : m_color(color) {
        setUserInteractionEnabled(false);
    }
    void setColor(const Color& color) {
        m_color = color;
        update();
    }

protected:
    void draw(QPainter& painter, const QRectF& rect) override {
        painter.fillRect(QRectF(rect.left(), rect.bottom() - separatorThickness, rect.width(),
                                separatorThickness),
                         m_color.toQColor());
    }

private:
    Color m_color;
};
} // namespace

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier)
    : View(QRectF(0, 0, 320, defaultHeight)), m_reuseIdentifier(reuseIdentifier), m_style(style) {
    setBackgroundColor(Color::whiteColor());
    m_contentView = new View();
    m_contentView->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(m_contentView);
    m_contentTrailing = m_contentView->rightAnchor().constraintEqualTo(rightAnchor());
    LayoutConstraint::activate({m_contentView->leftAnchor().constraintEqualTo(leftAnchor()),
                                m_contentView->topAnchor().constraintEqualTo(topAnchor()),
                                m_contentView->bottomAnchor().constraintEqualTo(bottomAnchor()),
                                m_contentTrailing});
}

TableViewCell::~TableViewCell() = default;

Label* TableViewCell::textLabel() {
    if (!m_textLabel) {
        m_textLabel = new Label();
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel;
}

Label* TableViewCell::detailTextLabel() {
    if (!m_detailTextLabel && m_style != Style::Default) {
        m_detailTextLabel = new Label();
        m_detailTextLabel->setFont(Font::system(m_style == Style::Subtitle ? 12 : 17));
        m_detailTextLabel->setTextColor(Color::white(0.55));
        if (m_style == Style::Value1)
            m_detailTextLabel->setTextAlignment(TextAlignment::Right);
        m_contentView->addSubview(m_detailTextLabel);
        setNeedsLayout();
    }
    return m_detailTextLabel;
}

void TableViewCell::setSelected(bool selected, bool) {
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle style) {
    m_selectionStyle = style;
    update();
}

void TableViewCell::setAccessoryType(AccessoryType type) {
    if (type == m_accessoryType)
        return;
    m_accessoryType = type;
    m_contentTrailing->setConstant(-accessoryWidth());
    setNeedsLayout();
    update();
}

void TableViewCell::setSeparatorInset(const EdgeInsets& inset) {
    m_separatorInset = inset;
    updateSeparatorInset();
}

void TableViewCell::updateSeparatorInset() {
    if (!m_separator)
        return;
    m_separatorLeft->setConstant(m_separatorInset.left);
    m_separatorRight->setConstant(-m_separatorInset.right);
}

void TableViewCell::showSeparator(const std::optional<Color>& color) {
    if (!color) {
        if (m_separator)
            m_separator->setHidden(true);
        return;
    }
    if (!m_separator) {
        m_separator = new SeparatorLine(*color);
        addSubview(m_separator);
        m_separatorLeft = m_separator->leftAnchor().constraintEqualTo(leftAnchor());
        m_separatorRight = m_separator->rightAnchor().constraintEqualTo(rightAnchor());
        updateSeparatorInset();
        LayoutConstraint::activate({m_separatorLeft, m_separatorRight,
                                    m_separator->bottomAnchor().constraintEqualTo(bottomAnchor()),
                                    m_separator->heightAnchor().constraintEqualToConstant(1)});
    }
    static_cast<SeparatorLine*>(m_separator)->setColor(*color);
    m_separator->setHidden(false);
}

double TableViewCell::accessoryWidth() const {
    return m_accessoryType == AccessoryType::None ? 0 : accessoryArea;
}

void TableViewCell::prepareForReuse() {
    setSelected(false);
    setHighlighted(false);
}

double TableViewCell::fittingHeight(double width) {
    const auto constrained = LayoutEngine::fittingHeight(this, width);
    // The four constraints that hold the content view give zero on their own.
    if (constrained && *constrained > 0)
        return *constrained;
    return sizeThatFits(QSizeF(width, 0)).height();
}

QSizeF TableViewCell::sizeThatFits(const QSizeF& size) const {
    const double textWidth = std::max(0.0, size.width() - accessoryWidth() - 2 * cellSideMargin);
    double height = 0;
    if (m_textLabel)
        height += m_textLabel->sizeThatFits(QSizeF(textWidth, 0)).height();
    if (m_detailTextLabel && m_style == Style::Subtitle)
        height += m_detailTextLabel->sizeThatFits(QSizeF(textWidth, 0)).height();
    return QSizeF(size.width(), std::max(defaultHeight, height + 2 * verticalMargin));
}

void TableViewCell::layoutSubviews() {
    View::layoutSubviews();
    // The separator lies above the content view and whatever else the cell holds.
    if (m_separator && subviews().back() != m_separator)
        bringSubviewToFront(m_separator);
    // The content view's own frame may not be solved yet when a new cell is first laid out,
    // and its constraints tie it to the cell's bounds less the accessory: lay the labels out
    // in that area, so that they never depend on the order of the layout pass.
    const QRectF content(0, 0, std::max(0.0, size().width() - accessoryWidth()), size().height());
    const QRectF area = content.adjusted(cellSideMargin, 0, -cellSideMargin, 0);
    if (m_style == Style::Subtitle && m_textLabel && m_detailTextLabel) {
        const double title = m_textLabel->sizeThatFits(QSizeF(area.width(), 0)).height();
        const double detail = m_detailTextLabel->sizeThatFits(QSizeF(area.width(), 0)).height();
        const double top = area.top() + (area.height() - title - detail) / 2;
        m_textLabel->setFrame(QRectF(area.left(), top, area.width(), title));
        m_detailTextLabel->setFrame(QRectF(area.left(), top + title, area.width(), detail));
        return;
    }
    if (m_textLabel)
        m_textLabel->setFrame(area);
    if (m_detailTextLabel)
        m_detailTextLabel->setFrame(area);
}

void TableViewCell::draw(QPainter& painter, const QRectF& rect) {
    if ((m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None)
        painter.fillRect(rect, selectedBackground.toQColor());
    if (m_accessoryType == AccessoryType::None)
        return;
    // The accessory: a chevron or a check mark centred in its area at the trailing edge.
    const QPointF centre(rect.right() - accessoryArea / 2, rect.center().y());
    QPainterPath path;
    if (m_accessoryType == AccessoryType::DisclosureIndicator) {
        path.moveTo(centre + QPointF(-3, -6));
        path.lineTo(centre + QPointF(3, 0));
        path.lineTo(centre + QPointF(-3, 6));
    } else {
        path.moveTo(centre + QPointF(-6, 0));
        path.lineTo(centre + QPointF(-2, 5));
        path.lineTo(centre + QPointF(6, -6));
    }
    const Color colour =
        m_accessoryType == AccessoryType::Checkmark ? tintColor() : Color::white(0.7);
    painter.setPen(QPen(colour.toQColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace ui
