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
    explicit SeparatorLine(const Color& color) : color_(color) { setUserInteractionEnabled(false); }
    void setColor(const Color& color) {
        color_ = color;
        update();
    }

protected:
    void draw(QPainter& painter, const QRectF& rect) override {
        painter.fillRect(QRectF(rect.left(), rect.bottom() - separatorThickness, rect.width(),
                                separatorThickness),
                         color_.toQColor());
    }

private:
    Color color_;
};
} // namespace

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier)
    : View(QRectF(0, 0, 320, defaultHeight)), reuseIdentifier_(reuseIdentifier), style_(style) {
    setBackgroundColor(Color::whiteColor());
    contentView_ = new View();
    contentView_->setTranslatesAutoresizingMaskIntoConstraints(false);
    addSubview(contentView_);
    contentTrailing_ = contentView_->rightAnchor().constraintEqualTo(rightAnchor());
    LayoutConstraint::activate({contentView_->leftAnchor().constraintEqualTo(leftAnchor()),
                                contentView_->topAnchor().constraintEqualTo(topAnchor()),
                                contentView_->bottomAnchor().constraintEqualTo(bottomAnchor()),
                                contentTrailing_});
}

TableViewCell::~TableViewCell() = default;

Label* TableViewCell::textLabel() {
    if (!textLabel_) {
        textLabel_ = new Label();
        contentView_->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

Label* TableViewCell::detailTextLabel() {
    if (!detailTextLabel_ && style_ != Style::Default) {
        detailTextLabel_ = new Label();
        detailTextLabel_->setFont(Font::system(style_ == Style::Subtitle ? 12 : 17));
        detailTextLabel_->setTextColor(Color::white(0.55));
        if (style_ == Style::Value1)
            detailTextLabel_->setTextAlignment(TextAlignment::Right);
        contentView_->addSubview(detailTextLabel_);
        setNeedsLayout();
    }
    return detailTextLabel_;
}

void TableViewCell::setSelected(bool selected, bool) {
    if (selected == selected_)
        return;
    selected_ = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    update();
}

void TableViewCell::setSelectionStyle(SelectionStyle style) {
    selectionStyle_ = style;
    update();
}

void TableViewCell::setAccessoryType(AccessoryType type) {
    if (type == accessoryType_)
        return;
    accessoryType_ = type;
    contentTrailing_->setConstant(-accessoryWidth());
    setNeedsLayout();
    update();
}

void TableViewCell::setSeparatorInset(const EdgeInsets& inset) {
    separatorInset_ = inset;
    updateSeparatorInset();
}

void TableViewCell::updateSeparatorInset() {
    if (!separator_)
        return;
    separatorLeft_->setConstant(separatorInset_.left);
    separatorRight_->setConstant(-separatorInset_.right);
}

void TableViewCell::showSeparator(const std::optional<Color>& color) {
    if (!color) {
        if (separator_)
            separator_->setHidden(true);
        return;
    }
    if (!separator_) {
        separator_ = new SeparatorLine(*color);
        addSubview(separator_);
        separatorLeft_ = separator_->leftAnchor().constraintEqualTo(leftAnchor());
        separatorRight_ = separator_->rightAnchor().constraintEqualTo(rightAnchor());
        updateSeparatorInset();
        LayoutConstraint::activate({separatorLeft_, separatorRight_,
                                    separator_->bottomAnchor().constraintEqualTo(bottomAnchor()),
                                    separator_->heightAnchor().constraintEqualToConstant(1)});
    }
    static_cast<SeparatorLine*>(separator_)->setColor(*color);
    separator_->setHidden(false);
}

double TableViewCell::accessoryWidth() const {
    return accessoryType_ == AccessoryType::None ? 0 : accessoryArea;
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
    if (textLabel_)
        height += textLabel_->sizeThatFits(QSizeF(textWidth, 0)).height();
    if (detailTextLabel_ && style_ == Style::Subtitle)
        height += detailTextLabel_->sizeThatFits(QSizeF(textWidth, 0)).height();
    return QSizeF(size.width(), std::max(defaultHeight, height + 2 * verticalMargin));
}

void TableViewCell::layoutSubviews() {
    View::layoutSubviews();
    // The separator lies above the content view and whatever else the cell holds.
    if (separator_ && subviews().back() != separator_)
        bringSubviewToFront(separator_);
    // The content view's own frame may not be solved yet when a new cell is first laid out,
    // and its constraints tie it to the cell's bounds less the accessory: lay the labels out
    // in that area, so that they never depend on the order of the layout pass.
    const QRectF content(0, 0, std::max(0.0, size().width() - accessoryWidth()), size().height());
    const QRectF area = content.adjusted(cellSideMargin, 0, -cellSideMargin, 0);
    if (style_ == Style::Subtitle && textLabel_ && detailTextLabel_) {
        const double title = textLabel_->sizeThatFits(QSizeF(area.width(), 0)).height();
        const double detail = detailTextLabel_->sizeThatFits(QSizeF(area.width(), 0)).height();
        const double top = area.top() + (area.height() - title - detail) / 2;
        textLabel_->setFrame(QRectF(area.left(), top, area.width(), title));
        detailTextLabel_->setFrame(QRectF(area.left(), top + title, area.width(), detail));
        return;
    }
    if (textLabel_)
        textLabel_->setFrame(area);
    if (detailTextLabel_)
        detailTextLabel_->setFrame(area);
}

void TableViewCell::draw(QPainter& painter, const QRectF& rect) {
    if ((selected_ || highlighted_) && selectionStyle_ != SelectionStyle::None)
        painter.fillRect(rect, selectedBackground.toQColor());
    if (accessoryType_ == AccessoryType::None)
        return;
    // The accessory: a chevron or a check mark centred in its area at the trailing edge.
    const QPointF centre(rect.right() - accessoryArea / 2, rect.center().y());
    QPainterPath path;
    if (accessoryType_ == AccessoryType::DisclosureIndicator) {
        path.moveTo(centre + QPointF(-3, -6));
        path.lineTo(centre + QPointF(3, 0));
        path.lineTo(centre + QPointF(-3, 6));
    } else {
        path.moveTo(centre + QPointF(-6, 0));
        path.lineTo(centre + QPointF(-2, 5));
        path.lineTo(centre + QPointF(6, -6));
    }
    const Color colour =
        accessoryType_ == AccessoryType::Checkmark ? tintColor() : Color::white(0.7);
    painter.setPen(QPen(colour.toQColor(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

} // namespace ui
