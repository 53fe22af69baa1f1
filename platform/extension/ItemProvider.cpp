/*
 * Runs an attachment's loader on the global queue and posts its result to the main queue. A
 * refused type skips the loader but still answers through the main queue, so the completion never
 * runs inside loadItem() itself.
 */
#include "platform/extension/ItemProvider.h"

#include "platform/foundation/DispatchQueue.h"

namespace extension {

ItemProvider::ItemProvider(QString typeIdentifier, Loader loader)
    : typeIdentifier_(std::move(typeIdentifier)), loader_(std::move(loader)) {}

std::shared_ptr<ItemProvider> ItemProvider::withItem(const QString& typeIdentifier,
                                                     const QVariant& item) {
    // The lambda holds its own copy of the item, so it can be loaded more than once.
    return std::make_shared<ItemProvider>(typeIdentifier, [item] { return LoadResult(item); });
}

void ItemProvider::loadItem(const QString& typeIdentifier, Completion completion) const {
    if (!hasItemConformingToTypeIdentifier(typeIdentifier)) {
        const ExtensionError error{u"extension.itemProvider"_qs, 1,
                                   u"The shared item is not of the type asked for."_qs};
        foundation::DispatchQueue::main().async(
            [completion = std::move(completion), error] { completion(QVariant(), error); });
        return;
    }
    // The task captures the loader and the completion rather than this, so the provider may be
    // destroyed while the load is still under way.
    foundation::DispatchQueue::global().async(
        [loader = loader_, completion = std::move(completion)] {
            const LoadResult result = loader();
            foundation::DispatchQueue::main().async([completion, result] {
                if (const auto* error = std::get_if<ExtensionError>(&result))
                    completion(QVariant(), *error);
                else
                    completion(std::get<QVariant>(result), std::nullopt);
            });
        });
}

} // namespace extension
