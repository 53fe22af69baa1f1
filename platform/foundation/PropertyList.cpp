/*
 * Converts between XML property lists and QVariant trees. Reading moves one forward-only stream
 * reader through the document by recursive descent: containers call back for their entries, and a
 * parser that succeeds stops on its own value's end element, so that its caller can go on from
 * there. A failure travels up as an empty optional, while the first message recorded is the one
 * handed out. Writing walks the tree recursively and drops the unfinished document when a value
 * has no property list form.
 */
#include "platform/foundation/PropertyList.h"

#include "platform/foundation/DateFormatter.h"

#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace foundation {

namespace {

// Deeper nesting than this is refused rather than risking the stack on hostile input.
constexpr int maximumDepth = 256;

// Dates are written in UTC with a literal Z, and only that form is read back.
const DateFormatter& dateFormatter() {
    // Built once, on first use, and then shared by reading and writing. The fixed locale and zone
    // keep the result independent of the user's settings. The pattern has no field for fractions
    // of a second, so these do not survive a write.
    static const DateFormatter formatter = [] {
        DateFormatter made;
        made.setDateFormat(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
        made.setLocaleIdentifier(QStringLiteral("en_US_POSIX"));
        made.setTimeZone(QTimeZone::utc());
        return made;
    }();
    return formatter;
}

// Parses one document, once. The methods share the position of xml_, so each relies on the token
// its caller left current.
class Reader {
public:
    explicit Reader(const QByteArray& xml) : xml_(xml) {}

    // Without a plist wrapper the first element is itself the value. What follows the value is
    // still read to the end, so a document broken after it is refused as a whole.
    std::optional<QVariant> document() {
        if (!nextElementOrEnd() || xml_.tokenType() != QXmlStreamReader::StartElement)
            return failed(QStringLiteral("no property list element"));
        const bool wrapped = xml_.name() == u"plist";
        if (wrapped && (!nextElementOrEnd() || xml_.tokenType() != QXmlStreamReader::StartElement))
            return failed(QStringLiteral("empty property list"));
        std::optional<QVariant> root = value(0);
        if (!root)
            return std::nullopt;
        if (wrapped && (!nextElementOrEnd() || xml_.tokenType() != QXmlStreamReader::EndElement))
            return failed(QStringLiteral("more than one value at the top level"));
        while (!xml_.atEnd()) {
            if (!nextElementOrEnd())
                return std::nullopt;
            if (xml_.tokenType() != QXmlStreamReader::EndDocument)
                return failed(QStringLiteral("content after the top-level value"));
        }
        return root;
    }

    QString error() const { return error_; }

private:
    // Advances to the next start or end element (or the end of the document), skipping
    // comments, processing instructions and white space; other text is an error.
    bool nextElementOrEnd() {
        for (;;) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::StartElement:
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument:
                return true;
            case QXmlStreamReader::Characters:
                if (!xml_.isWhitespace())
                    return fail(QStringLiteral("unexpected text"));
                break;
            // The reader stays at Invalid once it has met an error, so looping on here would never
            // end.
            case QXmlStreamReader::Invalid:
                return fail(xml_.errorString());
            default:
                break;
            }
        }
    }

    // Reads the value whose start element is the current token, up to its end element.
    std::optional<QVariant> value(int depth) {
        // The root has depth 0 and each container passes on depth + 1, so a value inside 256
        // containers is still read and one inside 257 is refused.
        if (depth > maximumDepth)
            return failed(QStringLiteral("nested too deeply"));
        const QString element = xml_.name().toString();
        if (element == u"dict")
            return dictionary(depth);
        if (element == u"array")
            return array(depth);
        if (element == u"true" || element == u"false") {
            // A self-closed element is still reported as a start and an end. The end must be
            // consumed here, or the caller would take it for the end of its own container.
            if (!nextElementOrEnd() || xml_.tokenType() != QXmlStreamReader::EndElement)
                return failed(QStringLiteral("<%1> must be empty").arg(element));
            return QVariant(element == u"true");
        }
        const std::optional<QString> text = elementText();
        if (!text)
            return std::nullopt;
        // A string keeps its white space as written; numbers and dates are trimmed, so padding or
        // line breaks around them do no harm.
        if (element == u"string")
            return QVariant(*text);
        if (element == u"integer")
            return integer(text->trimmed());
        if (element == u"real")
            return real(text->trimmed());
        if (element == u"data")
            return data(*text);
        if (element == u"date")
            return date(text->trimmed());
        return failed(QStringLiteral("unknown element <%1>").arg(element));
    }

    // Entered on the dict's start element. The map orders its entries by key, so the order in the
    // file is lost, and a key that appears twice keeps its last value.
    std::optional<QVariant> dictionary(int depth) {
        QVariantMap map;
        for (;;) {
            if (!nextElementOrEnd())
                return std::nullopt;
            if (xml_.tokenType() == QXmlStreamReader::EndElement)
                return QVariant(map);
            if (xml_.tokenType() != QXmlStreamReader::StartElement || xml_.name() != u"key")
                return failed(QStringLiteral("dictionary entry without a <key>"));
            const std::optional<QString> key = elementText();
            if (!key)
                return std::nullopt;
            if (!nextElementOrEnd() || xml_.tokenType() != QXmlStreamReader::StartElement)
                return failed(QStringLiteral("key \"%1\" has no value").arg(*key));
            std::optional<QVariant> entry = value(depth + 1);
            if (!entry)
                return std::nullopt;
            map.insert(*key, *entry);
        }
    }

    // Entered on the array's start element. Nested values consume their own end tags, so the first
    // end element this loop sees is the array's.
    std::optional<QVariant> array(int depth) {
        QVariantList list;
        for (;;) {
            if (!nextElementOrEnd())
                return std::nullopt;
            if (xml_.tokenType() == QXmlStreamReader::EndElement)
                return QVariant(list);
            if (xml_.tokenType() != QXmlStreamReader::StartElement)
                return failed(QStringLiteral("unterminated array"));
            std::optional<QVariant> element = value(depth + 1);
            if (!element)
                return std::nullopt;
            list.append(*element);
        }
    }

    // Leaves the reader on the end element, as value() promises. A child element inside the text
    // makes the reader raise an error instead of joining or skipping the child's text.
    std::optional<QString> elementText() {
        const QString element = xml_.name().toString();
        QString text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError()) {
            fail(QStringLiteral("<%1>: %2").arg(element, xml_.errorString()));
            return std::nullopt;
        }
        return text;
    }

    // Base 10 only, so 0x1F is refused. So is a number outside the qint64 range, such as
    // 9223372036854775808, instead of being wrapped.
    std::optional<QVariant> integer(const QString& text) {
        bool ok = false;
        const qint64 number = text.toLongLong(&ok, 10);
        if (!ok)
            return failed(QStringLiteral("not an integer: \"%1\"").arg(text));
        return QVariant(number);
    }

    std::optional<QVariant> real(const QString& text) {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok)
            return failed(QStringLiteral("not a real number: \"%1\"").arg(text));
        return QVariant(number);
    }

    std::optional<QVariant> data(const QString& text) {
        QByteArray base64 = text.toLatin1();
        // The strict decoding below refuses characters outside the base64 alphabet, including the
        // line breaks and tabs with which a file lays out long data, so white space goes first.
        base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        auto decoded =
            QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return failed(QStringLiteral("<data> is not base64"));
        return QVariant(*decoded);
    }

    std::optional<QVariant> date(const QString& text) {
        const std::optional<QDateTime> parsed = dateFormatter().date(text);
        if (!parsed)
            return failed(QStringLiteral("not a date: \"%1\"").arg(text));
        return QVariant(*parsed);
    }

    // Keeps the first message, because callers often add a vaguer one on the way out: stray text
    // between a key and its value stays "unexpected text" although dictionary() then reports a
    // missing value. The message is filled in last, so a percent sign in it is not taken for a
    // placeholder.
    bool fail(const QString& message) {
        if (error_.isEmpty())
            error_ = QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(message);
        return false;
    }

    std::optional<QVariant> failed(const QString& message) {
        fail(message);
        return std::nullopt;
    }

    QXmlStreamReader xml_;
    QString error_;
};

// Appends the value and all it holds to xml. The first value refused ends the walk; the elements
// begun so far then stay open, so the caller must discard the output.
bool writeValue(QXmlStreamWriter& xml, const QVariant& value, QString* error) {
    switch (value.typeId()) {
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        // A hash has no order; going through a map writes the keys sorted, so equal content gives
        // equal output.
        const QVariantMap map = value.toMap();
        xml.writeStartElement(QStringLiteral("dict"));
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
            xml.writeTextElement(QStringLiteral("key"), entry.key());
            if (!writeValue(xml, entry.value(), error))
                return false;
        }
        xml.writeEndElement();
        return true;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        xml.writeStartElement(QStringLiteral("array"));
        for (const QVariant& element : value.toList()) {
            if (!writeValue(xml, element, error))
                return false;
        }
        xml.writeEndElement();
        return true;
    }
    case QMetaType::QString:
        xml.writeTextElement(QStringLiteral("string"), value.toString());
        return true;
    case QMetaType::Bool:
        xml.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return true;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toLongLong()));
        return true;
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Integers are read back as qint64, so anything above 9223372036854775807 leaves the
        // switch for the error below.
        if (value.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qint64>::max()))
            break;
        xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toLongLong()));
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        // The shortest digits that read back as the same double: 0.1 is written as 0.1, not with
        // 17 digits.
        xml.writeTextElement(
            QStringLiteral("real"),
            QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
        return true;
    case QMetaType::QByteArray:
        xml.writeTextElement(QStringLiteral("data"),
                             QString::fromLatin1(value.toByteArray().toBase64()));
        return true;
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            break;
        xml.writeTextElement(QStringLiteral("date"), dateFormatter().string(date));
        return true;
    }
    default:
        break;
    }
    // Reached by breaking out of the switch, also for an invalid date or an integer too large.
    if (error)
        *error = QStringLiteral("a property list cannot hold a value of type %1")
                     .arg(QString::fromLatin1(value.typeName() ? value.typeName() : "(invalid)"));
    return false;
}

} // namespace

std::optional<QVariant> PropertyList::read(const QByteArray& xml, QString* error) {
    Reader reader(xml);
    std::optional<QVariant> result = reader.document();
    if (!result && error)
        *error = reader.error();
    return result;
}

std::optional<QVariant> PropertyList::readFile(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    return read(file.readAll(), error);
}

std::optional<QByteArray> PropertyList::write(const QVariant& value, QString* error) {
    QByteArray document;
    QXmlStreamWriter xml(&document);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(-1); // one tab per level
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    if (!writeValue(xml, value, error))
        return std::nullopt;
    xml.writeEndElement();
    xml.writeEndDocument();
    return document;
}

bool PropertyList::writeFile(const QVariant& value, const QString& path, QString* error) {
    const std::optional<QByteArray> document = write(value, error);
    if (!document)
        return false;
    QSaveFile file(path);
    // The operands run in order, so commit, which puts the temporary file in place, is reached
    // only after every byte was accepted. On failure an existing file at the path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(*document) != document->size() ||
        !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace foundation
