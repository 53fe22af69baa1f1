// One attachment of a shared item: a value of a declared type (a link or plain text) that is
// loaded on demand. The load runs off the main thread (reading a file or a pipe may take a
// while) and its completion comes once, on the main thread, on a later turn of its loop.
#pragma once

#include "platform/extension/ExtensionError.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace extension {

class ItemProvider : public std::enable_shared_from_this<ItemProvider> {
public:
    /// A link: the item is a QUrl.
    static constexpr const char* urlTypeIdentifier = "public.url";
    /// Plain text: the item is a QString.
    static constexpr const char* plainTextTypeIdentifier = "public.plain-text";

    using LoadResult = std::variant<QVariant, ExtensionError>;
    /// Produces the item; runs on a worker thread, so it must not touch main-thread objects.
    using Loader = std::function<LoadResult()>;
    using Completion =
        std::function<void(const QVariant& item, const std::optional<ExtensionError>& error)>;

    ItemProvider(QString typeIdentifier, Loader loader);
    /// A provider whose item is already at hand.
    static std::shared_ptr<ItemProvider> withItem(const QString& typeIdentifier,
                                                  const QVariant& item);

    const QString& typeIdentifier() const { return typeIdentifier_; }
    bool hasItemConformingToTypeIdentifier(const QString& typeIdentifier) const {
        return typeIdentifier == typeIdentifier_;
    }
    /// Loads the item as `typeIdentifier`; a type the provider does not hold fails with an
    /// error of the host's domain.
    void loadItem(const QString& typeIdentifier, Completion completion) const;

private:
    QString typeIdentifier_;
    Loader loader_;
};

} // namespace extension
