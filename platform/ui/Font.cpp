#include "platform/ui/Font.h"

#include "platform/ui/EmojiText.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

namespace ui {

namespace {

const QString& systemFamily() {
    static const QString family = [] {
        const QStringList installed = QFontDatabase::families();
        for (const char* candidate : {"Inter", "DejaVu Sans", "Liberation Sans"})
            if (installed.contains(QLatin1String(candidate)))
                return QString::fromLatin1(candidate);
        return QGuiApplication::font().family();
    }();
    return family;
}

// Faces the screens name that no Debian package ships, and the installed face that takes
// each one's place.
QString substituteFamily(const QString& family) {
    if (QFontDatabase::families().contains(family))
        return family;
    static const std::map<QString, QString> substitutes = {
        {QStringLiteral("Iowan Old Style"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("Georgia"), QStringLiteral("DejaVu Serif")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Helvetica Neue"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Courier"), QStringLiteral("Liberation Mono")},
    };
    const auto found = substitutes.find(family);
    if (found != substitutes.end() && QFontDatabase::families().contains(found->second))
        return found->second;
    return systemFamily();
}

// Emoji are drawn in colour, as members expect them: the colour emoji face comes right after
// the font's own family, so that it draws them before any other face of the system's fallback.
// A family that has black-and-white glyphs for some of them (DejaVu has ☕ and 😀) still draws
// those itself: the text views mark emoji with the colour face (EmojiText.h).
QFont withColourEmoji(QFont font) {
    const QString& emojiFamily = colourEmojiFamily();
    QStringList families = font.families();
    if (families.isEmpty())
        families.append(font.family());
    if (!emojiFamily.isEmpty() && !families.contains(emojiFamily)) {
        families.append(emojiFamily);
        font.setFamilies(families);
    }
    return font;
}

double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

Font::Font() : Font(system(17)) {}

Font::Font(QFont font, double size, Weight weight)
    : font_(withColourEmoji(std::move(font))), size_(size), weight_(weight) {}

QFont::Weight Font::qtWeight(Weight weight) {
    switch (weight) {
    case Weight::Light:
        return QFont::Light;
    case Weight::Regular:
        return QFont::Normal;
    case Weight::Medium:
        return QFont::Medium;
    case Weight::Semibold:
        return QFont::DemiBold;
    case Weight::Bold:
        return QFont::Bold;
    }
    return QFont::Normal;
}

void Font::applySize(QFont& font, double size) {
    // One point is one device-independent pixel; QFont's points follow the screen's dpi.
    font.setPointSizeF(std::max(1.0, size) * 72.0 / logicalDpi());
}

Font Font::system(double size, Weight weight) {
    QFont font(systemFamily());
    font.setWeight(qtWeight(weight));
    applySize(font, size);
    return Font(font, size, weight);
}

Font Font::named(const QString& family, double size) {
    QFont font(substituteFamily(family));
    applySize(font, size);
    return Font(font, size, Weight::Regular);
}

Font Font::withSize(double size) const {
    QFont font = font_;
    applySize(font, size);
    return Font(font, size, weight_);
}

Font Font::bold() const {
    QFont font = font_;
    font.setWeight(QFont::Bold);
    return Font(font, size_, Weight::Bold);
}

Font Font::italic() const {
    QFont font = font_;
    font.setItalic(true);
    return Font(font, size_, weight_);
}

Font Font::condensed() const {
    QFont font = font_;
    if (font.family() == systemFamily() &&
        QFontDatabase::families().contains(QStringLiteral("DejaVu Sans Condensed")))
        font.setFamily(QStringLiteral("DejaVu Sans Condensed"));
    else
        font.setStretch(QFont::Condensed);
    return Font(font, size_, weight_);
}

double Font::ascender() const {
    return metrics().ascent();
}
double Font::descender() const {
    return -metrics().descent();
}
double Font::lineHeight() const {
    return metrics().height();
}

bool Font::operator==(const Font& other) const {
    return font_ == other.font_ && size_ == other.size_;
}

} // namespace ui
