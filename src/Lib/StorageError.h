// The failures of the object-store facade: the record that an operation needs is not stored.
#pragma once

#include <exception>

namespace ferrolin {

class StorageError : public std::exception {
public:
    enum class Kind {
        /// No channel has the id, or the channel id text is not a decimal integer.
        channelIdNotFound,
        itemIdNotFound,
        feedSourceIdNotFound,
    };

    explicit StorageError(Kind kind) : kind_(kind) {}
    Kind kind() const { return kind_; }
    const char* what() const noexcept override;
    bool operator==(const StorageError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

} // namespace ferrolin
