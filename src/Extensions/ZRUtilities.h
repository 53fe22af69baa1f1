// Shared operations without state of their own: the user agent of the app's web views, pieces
// of attributed text, the marks of the channel picker and the cycle of placeholder background
// colours.
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Image.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace ferrolin {

class ZRUtilities {
public:
    ZRUtilities() = delete;

    /// Gives the web engine's own default user agent, or nothing when there is no web engine.
    using WebUserAgentSource = std::function<std::optional<QString>()>;

    /// The user agent for a new web view: the web engine's default user agent followed by
    /// " Safari/604.1", a space, then "<name>/<version> (<model>; iOS <system>; Scale/<scale>)"
    /// from the main bundle and this device. A missing part leaves its side of the space empty.
    static QString userAgentString();

    /// The same from explicit inputs: `info` is the bundle's Info dictionary (name from
    /// "CFBundleExecutable", else "CFBundleIdentifier"; version from
    /// "CFBundleShortVersionString", else "CFBundleVersion"); `scale` is written with two
    /// decimals and a point.
    static QString userAgentString(const std::optional<QString>& webUserAgent,
                                   const QVariantMap& info, const QString& model,
                                   const QString& systemVersion, double scale);

    /// Installs where userAgentString() takes the web engine's default user agent; the web
    /// views' layer sets it. Without one there is no web part.
    static void setWebUserAgentSource(WebUserAgentSource source);

    /// The text " · " (space, middle dot, space) that separates pieces of a line.
    static QString dotText();

    /// The bounds of an inline image of `size` on a line of a font with `ascender` and
    /// (negative) `descender`: centred between them, moved up by half of `yOffset`.
    static QRectF inlineImageBounds(const QSizeF& size, double ascender, double descender,
                                    double yOffset);

    /// The dot text in `font` (its only attribute).
    static ui::AttributedString dotAttributedString(const ui::Font& font);

    /// One inline image of `size`, centred on a line of `font` (see inlineImageBounds).
    static ui::AttributedString attributedStringWithImage(const ui::Image& image,
                                                          const QSizeF& size, const ui::Font& font,
                                                          double yOffset);

    /// A thin grey circle outline filling `size` points, drawn at the screen's scale on a
    /// transparent canvas: the mark of an unchosen channel. The null image for a size without
    /// area.
    static ui::Image circleImage(const QSizeF& size);
    /// The same circle with a blue check mark, placed for the 25-point size the picker uses.
    static ui::Image circleCheckImage(const QSizeF& size);

    /// The next of eight placeholder colours, in a fixed cycle that starts at the first one
    /// and never resets.
    static ui::Color backgroundCellColor();
};

} // namespace ferrolin
