// Formatting of the string catalog's texts: a translated format is outside input. The first
// line is the format, each further line an argument (a number when it reads as one).
#include "Extensions/StringFormat.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QLocale>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    if (size < 1)
        return 0;
    static const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::Arabic, QLocale::Egypt),
                                      QLocale(QLocale::German, QLocale::Germany)};
    const QLocale& locale = locales[data[0] % std::size(locales)];
    const QStringList lines = QString::fromUtf8(fuzz::bytes(data + 1, size - 1)).split(u'\n');
    QList<ferrolin::StringFormat::Argument> arguments;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        bool isNumber = false;
        const qint64 number = lines[i].toLongLong(&isNumber);
        if (isNumber)
            arguments << number;
        else
            arguments << lines[i];
    }
    ferrolin::StringFormat::format(lines.first(), arguments, locale);
    // A text without any "%" is its own format.
    if (!lines.first().contains(u'%'))
        fuzz::check(ferrolin::StringFormat::format(lines.first(), arguments, locale) ==
                        lines.first(),
                    "a text without placeholders stays as it is");
    return 0;
}
