// A typeface at a size in points, as the screens ask for it.
//
// The system font is Inter (fonts-inter), which has every weight the screens use; DejaVu
// Sans stands in where Inter is missing. Named faces that are not installed map to an
// installed face of the same kind (a serif for a serif), else to the system font. Every face
// names the colour emoji face next, ahead of the system's fallback faces.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

namespace ui {

class Font {
public:
    enum class Weight { Light, Regular, Medium, Semibold, Bold };

    /// The system font at Regular weight, 17 points (the platform's default label font).
    Font();

    static Font system(double size, Weight weight = Weight::Regular);
    static Font boldSystem(double size) { return system(size, Weight::Bold); }
    /// A face by family name; families that are not installed are substituted (see above).
    static Font named(const QString& family, double size);

    double size() const { return size_; }
    Weight weight() const { return weight_; }
    QString family() const { return font_.family(); }

    /// The same face at another size.
    Font withSize(double size) const;
    /// The same face with the bold trait.
    Font bold() const;
    /// The same face with the italic trait.
    Font italic() const;
    /// The same face with the condensed trait (DejaVu Sans Condensed for the system font).
    Font condensed() const;

    /// Metrics in points.
    double ascender() const;
    double descender() const; ///< negative: below the baseline, as the platform reports it
    double lineHeight() const;

    /// The QFont for painting on a widget (its size converted from points).
    const QFont& toQFont() const { return font_; }
    QFontMetricsF metrics() const { return QFontMetricsF(font_); }

    bool operator==(const Font& other) const;

private:
    Font(QFont font, double size, Weight weight);
    static QFont::Weight qtWeight(Weight weight);
    static void applySize(QFont& font, double size);

    QFont font_;
    double size_ = 17;
    Weight weight_ = Weight::Regular;
};

} // namespace ui
