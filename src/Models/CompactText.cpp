/*
 * Chooses the storage once, at construction: "é" (0xE9) fits one byte, while a single "€" (0x20AC)
 * keeps the whole text as a string.
 */
#include "Models/CompactText.h"

#include <algorithm>

namespace ferrolin {

CompactText::CompactText(const QString& text) {
    const bool fitsLatin1 = std::all_of(
        text.cbegin(), text.cend(), [](QChar character) { return character.unicode() < 0x100; });
    if (fitsLatin1)
        latin1_ = text.toLatin1();
    else
        text_ = text;
}

QString CompactText::toString() const {
    return isLatin1() ? QString::fromLatin1(latin1_) : text_;
}

} // namespace ferrolin
