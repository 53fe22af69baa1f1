#include "ContactSheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace screens {

namespace {
constexpr int gap = 40;
constexpr int captionHeight = 64;
constexpr int captionPixelSize = 26;
} // namespace

QImage contactSheet(const std::vector<RenderedScreen>& screens, int columns) {
    if (screens.empty() || columns < 1)
        return {};
    // Every cell takes the size of the largest screen (all are phone-sized in practice).
    QSize cell;
    for (const RenderedScreen& screen : screens)
        cell = cell.expandedTo(screen.image.size());
    const int count = int(screens.size());
    columns = std::min(columns, count);
    const int rows = (count + columns - 1) / columns;
    const QSize size(gap + columns * (cell.width() + gap),
                     gap + rows * (cell.height() + captionHeight + gap));
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(QColor(96, 96, 96)); // a mid grey, so that white and black screens both stand out
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(captionPixelSize);
    painter.setFont(font);
    painter.setPen(Qt::white);
    for (int index = 0; index < count; ++index) {
        const RenderedScreen& screen = screens[size_t(index)];
        const QPoint origin(gap + (index % columns) * (cell.width() + gap),
                            gap + (index / columns) * (cell.height() + captionHeight + gap));
        QImage image = screen.image;
        image.setDevicePixelRatio(1); // placed pixel for pixel
        painter.drawImage(origin, image);
        const QRect caption(origin.x(), origin.y() + cell.height(), cell.width(), captionHeight);
        painter.drawText(caption, Qt::AlignCenter | Qt::TextWordWrap, screen.name);
    }
    return sheet;
}

} // namespace screens
