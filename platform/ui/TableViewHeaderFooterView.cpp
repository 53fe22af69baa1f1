#include "platform/ui/TableViewHeaderFooterView.h"

#include "platform/ui/Label.h"

namespace ui {

namespace {
constexpr double headerFooterSideMargin = 16;
} // namespace

TableViewHeaderFooterView::TableViewHeaderFooterView(const QString& reuseIdentifier)
    : View(QRectF(0, 0, 320, titleHeight)), m_reuseIdentifier(reuseIdentifier) {
    setBackgroundColor(Color::white(0.97));
    m_contentView = new View();
    addSubview(m_contentView);
}

TableViewHeaderFooterView::~TableViewHeaderFooterView() = default;

Label* TableViewHeaderFooterView::textLabel() {
    if (!m_textLabel) {
        m_textLabel = new Label();
        m_textLabel->setFont(Font::system(13));
        m_textLabel->setTextColor(Color::white(0.45));
        m_contentView->addSubview(m_textLabel);
        setNeedsLayout();
    }
    return m_textLabel;
}

void TableViewHeaderFooterView::layoutSubviews() {
    View::layoutSubviews();
    m_contentView->setFrame(bounds());
    if (m_textLabel)
        m_textLabel->setFrame(m_contentView->bounds().adjusted(headerFooterSideMargin, 0,
                                                               -headerFooterSideMargin, 0));
}

} // namespace ui
