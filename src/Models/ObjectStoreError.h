// The failure of a store operation on a record that the store instance it was given does not
// manage.
#pragma once

#include <exception>

namespace ferrolin {

class ObjectStoreError : public std::exception {
public:
    enum class Kind { invalidStore };

    explicit ObjectStoreError(Kind kind = Kind::invalidStore) : kind_(kind) {}
    Kind kind() const { return kind_; }
    const char* what() const noexcept override { return "invalidStore"; }
    bool operator==(const ObjectStoreError& other) const { return kind_ == other.kind_; }

private:
    Kind kind_;
};

} // namespace ferrolin
