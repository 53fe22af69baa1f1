// The keychain file: any bytes decode to items or to "damaged", and the items a file holds
// read back the same after they are written.
#include "platform/storage/FileKeychain.h"
#include "tests/fuzz/FuzzSupport.h"

using storage::FileKeychain;

namespace {

/// The items as a file keeps them: a service without accounts is not stored.
FileKeychain::Items withoutEmptyServices(FileKeychain::Items items) {
    items.removeIf([](const auto& service) { return service.value().isEmpty(); });
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepare();
    const std::optional<FileKeychain::Items> items = FileKeychain::decode(fuzz::bytes(data, size));
    if (!items)
        return 0;
    const std::optional<FileKeychain::Items> again =
        FileKeychain::decode(FileKeychain::encode(*items));
    fuzz::check(again.has_value(), "written items decode");
    fuzz::check(*again == withoutEmptyServices(*items), "written items read back the same");
    return 0;
}
