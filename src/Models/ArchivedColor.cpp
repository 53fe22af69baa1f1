/*
 * Stores a colour as four numbers under separate keys and rebuilds it from them. Both directions
 * walk the same key table by index, and a single bad component rejects the whole colour.
 */
#include "Models/ArchivedColor.h"

#include "platform/storage/KeyedArchiver.h"
#include "platform/storage/KeyedUnarchiver.h"

#include <array>

namespace ferrolin {

using storage::ArchiveValue;

namespace {

// The order must match the component array in encode() and the ui::Color arguments in
// fromArchive(); swapping two keys would swap those channels in colours already stored.
constexpr std::array<const char16_t*, 4> componentKeys = {u"red", u"green", u"blue", u"alpha"};

} // namespace

std::shared_ptr<const ArchivedColor>
ArchivedColor::fromArchive(const storage::KeyedUnarchiver& coder) {
    std::array<double, 4> components{};
    for (std::size_t index = 0; index < componentKeys.size(); ++index) {
        const ArchiveValue value = coder.decodeValue(QString::fromUtf16(componentKeys[index]));
        // Integers are accepted beside doubles, so a component stored as a whole 0 or 1 still
        // reads.
        if (value.kind() != ArchiveValue::Kind::Double &&
            value.kind() != ArchiveValue::Kind::Integer)
            return nullptr;
        const double component = value.toDouble();
        // Written as a negated range test so that NaN, which fails every comparison, is rejected
        // too.
        if (!(component >= 0.0 && component <= 1.0))
            return nullptr;
        components[index] = component;
    }
    return std::make_shared<ArchivedColor>(
        ui::Color(components[0], components[1], components[2], components[3]));
}

void ArchivedColor::encode(storage::KeyedArchiver& coder) const {
    const std::array<double, 4> components = {color.red(), color.green(), color.blue(),
                                              color.alpha()};
    for (std::size_t index = 0; index < componentKeys.size(); ++index)
        coder.encode(QString::fromUtf16(componentKeys[index]), components[index]);
}

} // namespace ferrolin
