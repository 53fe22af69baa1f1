// The last program lookup of the sign-in flow: the server-described button that ran it, the
// name of the input the member filled ("email" for a lookup by address) and what was typed.
// Kept by the session as a keyed archive under the class name "ProgramsListAPIParams"; all
// three values are required.
#pragma once

#include "Models/ZRButtonModel.h"
#include "platform/storage/Coding.h"

#include <QString>

#include <memory>

namespace storage {
class KeyedUnarchiver;
}

namespace ferrolin {

class ProgramsListAPIParams : public storage::Coding {
public:
    static constexpr const char* archiveName = "ProgramsListAPIParams";

    ProgramsListAPIParams(ZRButtonModel buttonModel, QString inputName, QString queryString)
        : buttonModel(std::move(buttonModel)), inputName(std::move(inputName)),
          queryString(std::move(queryString)) {}

    /// The lookup of a keyed archive's values; null when the button, the input name or the
    /// query text is missing or mistyped.
    static std::shared_ptr<const ProgramsListAPIParams>
    fromArchive(const storage::KeyedUnarchiver& coder);

    QString archiveClassName() const override { return QString::fromLatin1(archiveName); }
    void encode(storage::KeyedArchiver& coder) const override;

    bool operator==(const ProgramsListAPIParams& other) const {
        return buttonModel == other.buttonModel && inputName == other.inputName &&
               queryString == other.queryString;
    }

    ZRButtonModel buttonModel;
    QString inputName;
    QString queryString;
};

} // namespace ferrolin
