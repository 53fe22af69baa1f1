// A colour as keyed archives hold it: red, green, blue and alpha, each from 0 to 1, under the
// class name "UIColor". Models that keep a colour archive it through this type.
#pragma once

#include "platform/storage/Coding.h"
#include "platform/ui/Color.h"

#include <memory>

namespace storage {
class KeyedUnarchiver;
}

namespace ferrolin {

class ArchivedColor : public storage::Coding {
public:
    static constexpr const char* archiveName = "UIColor";

    explicit ArchivedColor(const ui::Color& color) : color(color) {}

    /// The colour of a keyed archive's values; null when a component is missing, is no number
    /// or lies outside 0 to 1.
    static std::shared_ptr<const ArchivedColor> fromArchive(const storage::KeyedUnarchiver& coder);

    QString archiveClassName() const override { return QString::fromLatin1(archiveName); }
    void encode(storage::KeyedArchiver& coder) const override;

    ui::Color color;
};

} // namespace ferrolin
