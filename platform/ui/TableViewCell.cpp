#include "platform/ui/TableViewCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutEngine.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {
// The platform's margins of the built-in labels and the width of an accessory.
constexpr double sideMargin = 16;
constexpr double verticalMargin = 11;
constexpr double accessoryArea = 38;
const Color selectedBackground = Color::white(0.85);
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
    update();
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
    const double textWidth = std::max(0.0, size.width() - accessoryWidth() - 2 * sideMargin);
    double height = 0;
    if (m_textLabel)
        height += m_textLabel->sizeThatFits(QSizeF(textWidth, 0)).height();
    if (m_detailTextLabel && m_style == Style::Subtitle)
        height += m_detailTextLabel->sizeThatFits(QSizeF(textWidth, 0)).height();
    return QSizeF(size.width(), std::max(defaultHeight, height + 2 * verticalMargin));
}

void TableViewCell::layoutSubviews() {
    View::layoutSubviews();
    const QRectF area = m_contentView->bounds().adjusted(sideMargin, 0, -sideMargin, 0);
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
