// The user-defaults file: any bytes decode to values or to "damaged", and decoded values read
// back the same after they are written.
#include "platform/storage/DefaultsFile.h"
#include "tests/fuzz/FuzzSupport.h"

using storage::DefaultsFile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const std::optional<QVariantMap> values = DefaultsFile::decode(fuzz::bytes(data, size));
    if (!values)
        return 0;
    const std::optional<QVariantMap> again = DefaultsFile::decode(DefaultsFile::encode(*values));
    fuzz::check(again.has_value(), "written values decode");
    fuzz::check(DefaultsFile::encode(*again) == DefaultsFile::encode(*values),
                "written values read back the same");
    return 0;
}
