// Formats the catalog's texts the way the platform's String(format:locale:arguments:) does,
// for the placeholders that the catalog uses: "%@" (a text), "%d", "%i", "%ld", "%lld" (a
// signed integer), "%u", "%lu", "%llu" (an unsigned integer), each optionally positional
// ("%1$@", "%2$d"), and "%%" for a literal percent sign.
//
// A translated text is outside input, so the formatter never trusts it: a "%" that does not
// start one of the placeholders above stays in the text as it is, and a placeholder whose
// argument is missing is written out unchanged instead of reading past the argument list.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <variant>

namespace ferrolin {

class StringFormat {
public:
    /// One argument of a format: a text for "%@", an integer for "%d" and its kin.
    using Argument = std::variant<QString, qint64>;

    StringFormat() = delete;

    /// `format` with its placeholders replaced by `arguments`; sequential placeholders take
    /// the arguments in order, positional ones the argument they name (counted from 1).
    /// Integers are written with the digits of `locale`, without group separators.
    static QString format(QStringView format, const QList<Argument>& arguments,
                          const QLocale& locale = QLocale());

private:
    static QString text(const Argument& argument, QChar conversion, const QLocale& locale);
};

} // namespace ferrolin
