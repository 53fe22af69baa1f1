// Property lists, both forms: XML documents (the bundle's files) and the CBOR values that
// user defaults store. What reads writes back, and the written form reads the same value.
#include "platform/foundation/PropertyList.h"
#include "platform/storage/PropertyListCbor.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QCborValue>

namespace {

// The value read from the input is written, read and written again, and the two written forms are
// compared. This needs a writer that gives the same bytes for the same value each time, and it
// leaves the input free to be laid out differently from what is written.
void xml(const QByteArray& input) {
    const std::optional<QVariant> value = foundation::PropertyList::read(input);
    if (!value)
        return;
    const std::optional<QByteArray> written = foundation::PropertyList::write(*value);
    fuzz::check(written.has_value(), "a read XML value writes");
    const std::optional<QVariant> again = foundation::PropertyList::read(*written);
    fuzz::check(again.has_value(), "written XML reads");
    fuzz::check(foundation::PropertyList::write(*again) == written,
                "written XML reads back the same value");
}

void cbor(const QByteArray& input) {
    QCborParserError error;
    const QCborValue parsed = QCborValue::fromCbor(input, &error);
    // Bytes that are not well-formed CBOR stop here; well-formed CBOR can still be no property
    // list, which the conversion below reports as no value.
    if (error.error != QCborError::NoError)
        return;
    const std::optional<QVariant> value = storage::PropertyListCbor::fromCbor(parsed);
    if (!value)
        return;
    const QCborValue written = storage::PropertyListCbor::toCbor(*value);
    // Going through encoded bytes, not the value in memory, makes the parser take part in the
    // round trip.
    const std::optional<QVariant> again =
        storage::PropertyListCbor::fromCbor(QCborValue::fromCbor(written.toCbor()));
    fuzz::check(again.has_value(), "written CBOR reads");
    // Encoded bytes are compared, not values.
    fuzz::check(storage::PropertyListCbor::toCbor(*again).toCbor() == written.toCbor(),
                "written CBOR reads back the same value");
}

} // namespace

// Each input is tried in both forms. A rejection returns only from its own helper, so bytes that
// are no XML still reach the CBOR reader.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const QByteArray input = fuzz::bytes(data, size);
    xml(input);
    cbor(input);
    return 0;
}
