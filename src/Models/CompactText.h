// A text a model keeps for a long time, possibly long (a content item's title and description
// may run to hundreds of thousands of characters): held as one byte a character when every
// character fits Latin-1, else as the string itself. A page of such models then costs half of
// what it would as strings, which matters while a refresh holds the shown page and the new one.
// Reading gives the string back, the same characters for every script.
#pragma once

#include <QByteArray>
#include <QString>

namespace ferrolin {

class CompactText {
public:
    CompactText() = default;
    // Implicit, so that a text is assigned to a model's member as a string would be.
    CompactText(const QString& text); // NOLINT(google-explicit-constructor)

    /// The text as a string: made anew from the bytes when held as Latin-1.
    QString toString() const;
    // Implicit, so that the readers of a model's text take it where they take a string.
    operator QString() const { return toString(); } // NOLINT(google-explicit-constructor)

    bool isEmpty() const { return latin1_.isEmpty() && text_.isEmpty(); }
    /// The number of UTF-16 code units, as the string's size.
    qsizetype size() const { return isLatin1() ? latin1_.size() : text_.size(); }

    friend bool operator==(const CompactText& left, const CompactText& right) {
        return left.latin1_ == right.latin1_ && left.text_ == right.text_;
    }
    /// Compared without making the string.
    friend bool operator==(const CompactText& left, const QString& right) {
        return left.isLatin1() ? QLatin1StringView(left.latin1_) == right : left.text_ == right;
    }

private:
    bool isLatin1() const { return text_.isNull(); }

    QByteArray latin1_;
    /// Null whenever the text is held in `latin1_`.
    QString text_;
};

} // namespace ferrolin
