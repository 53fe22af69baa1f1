/*
 * Provides the user agent text, inline dots and images for attributed strings, a rotating cell
 * colour and small circle images. The user agent joins a replaceable web source with the bundle's
 * info and system data; the overload with parameters works from its arguments alone. State shared
 * between calls is the web source, guarded by a mutex, and the atomic colour position.
 */
#include "Extensions/ZRUtilities.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Screen.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>
#include <QSysInfo>
#include <array>
#include <atomic>

namespace ferrolin {

namespace {

QMutex webUserAgentMutex;
// Holds the one source in a function-local static, built on first use and empty until set. It does
// no locking, so callers must hold webUserAgentMutex for as long as they use the reference.
ZRUtilities::WebUserAgentSource& webUserAgentSource() {
    static ZRUtilities::WebUserAgentSource source;
    return source;
}

// A missing key or a value that is not a string gives nullopt, which lets the caller try its next
// key; an empty string counts as present.
std::optional<QString> infoText(const QVariantMap& info, const char* key) {
    const QVariant value = info.value(QString::fromLatin1(key));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

QString ZRUtilities::userAgentString() {
    std::optional<QString> webUserAgent;
    {
        QMutexLocker locker(&webUserAgentMutex);
        // The source runs with the mutex held, and a QMutex is not recursive, so a source must not
        // call setWebUserAgentSource or the parameterless userAgentString itself.
        if (webUserAgentSource())
            webUserAgent = webUserAgentSource()();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return userAgentString(webUserAgent, foundation::Bundle::main().infoDictionary(),
                           QSysInfo::productType(), QSysInfo::productVersion(),
                           screen ? screen->devicePixelRatio() : 1.0);
}

QString ZRUtilities::userAgentString(const std::optional<QString>& webUserAgent,
                                     const QVariantMap& info, const QString& model,
                                     const QString& systemVersion, double scale) {
    QString application;
    const std::optional<QString> name = infoText(info, "CFBundleExecutable")
                                            ? infoText(info, "CFBundleExecutable")
                                            : infoText(info, "CFBundleIdentifier");
    const std::optional<QString> version = infoText(info, "CFBundleShortVersionString")
                                               ? infoText(info, "CFBundleShortVersionString")
                                               : infoText(info, "CFBundleVersion");
    // Both parts are needed, else application stays empty. Name App, version 1.2, model ios,
    // system 17.0 and scale 2 give "App/1.2 (ios; iOS 17.0; Scale/2.00)".
    if (name && version) {
        application = *name + u'/' + *version + QStringLiteral(" (") + model +
                      QStringLiteral("; iOS ") + systemVersion + QStringLiteral("; Scale/") +
                      QString::asprintf("%0.2f", scale) + u')';
    }
    const QString web = webUserAgent ? *webUserAgent + QStringLiteral(" Safari/604.1") : QString();
    return web + u' ' + application;
}

void ZRUtilities::setWebUserAgentSource(WebUserAgentSource source) {
    QMutexLocker locker(&webUserAgentMutex);
    webUserAgentSource() = std::move(source);
}

QString ZRUtilities::dotText() {
    return QStringLiteral(" \u00B7 ");
}

QRectF ZRUtilities::inlineImageBounds(const QSizeF& size, double ascender, double descender,
                                      double yOffset) {
    // Centres the image between ascender and descender when the descender is given as a negative
    // number: 12, -4 and a height of 10 give (12 - 4 - 10) / 2 = -1. yOffset is halved too, so 2
    // moves the image by 1.
    return QRectF(0, (ascender + descender - size.height() + yOffset) / 2, size.width(),
                  size.height());
}

ui::Color ZRUtilities::backgroundCellColor() {
    static constexpr std::array<ui::Color, 8> colors = {
        ui::Color(0.95, 0.81, 0.31), ui::Color(0.15, 0.55, 0.76), ui::Color(0.82, 0.33, 0.5),
        ui::Color(0.54, 0.82, 0.5),  ui::Color(0.95, 0.29, 0.3),  ui::Color(0.8, 0.8, 0.8),
        ui::Color(0.42, 0.48, 0.53), ui::Color(0.95, 0.61, 0.17),
    };
    // Called from cell configuration on the main thread; atomic so that no caller can race.
    static std::atomic<int> position = -1;
    int current = position.load();
    int next = 0;
    // A failed exchange reloads current, so next is worked out again and each call takes its own
    // step. From -1 the first call gets index 0, and after 7 the remainder wraps to 0. The 8 must
    // match the size of colors.
    do {
        next = (current + 1) % 8;
    } while (!position.compare_exchange_weak(current, next));
    return colors[std::size_t(next)];
}

ui::AttributedString ZRUtilities::dotAttributedString(const ui::Font& font) {
    ui::TextAttributes attributes;
    attributes.font = font;
    return ui::AttributedString(dotText(), attributes);
}

ui::AttributedString ZRUtilities::attributedStringWithImage(const ui::Image& image,
                                                            const QSizeF& size,
                                                            const ui::Font& font, double yOffset) {
    ui::TextAttachment attachment;
    attachment.image = image;
    attachment.bounds = inlineImageBounds(size, font.ascender(), font.descender(), yOffset);
    return ui::AttributedString::withAttachment(attachment);
}

namespace {

ui::Image circle(const QSizeF& size, bool checked) {
    if (size.width() <= 0 || size.height() <= 0)
        return ui::Image();
    return ui::Image::drawn(
        size,
        [&](QPainter& painter) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(ui::Color::white(151 / 255.0).toQColor(), 1));
            // Inset by half of the 1-wide pen so that the whole stroke stays inside the image: a
            // width of 25 puts the path from 0.5 to 24.5.
            painter.drawEllipse(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
            if (!checked)
                return;
            QPen check(ui::Color::rgb255(3, 122, 255).toQColor(), 2);
            painter.setPen(check);
            // These points are fixed and do not follow size: the tick spans 6 to 19.5 across and
            // 7.5 to 16.5 down.
            painter.drawPolyline(QPolygonF({{6, 12.5}, {10, 16.5}, {19.5, 7.5}}));
        },
        ui::Screen::current().scale);
}

} // namespace

ui::Image ZRUtilities::circleImage(const QSizeF& size) {
    return circle(size, false);
}

ui::Image ZRUtilities::circleCheckImage(const QSizeF& size) {
    return circle(size, true);
}

} // namespace ferrolin
