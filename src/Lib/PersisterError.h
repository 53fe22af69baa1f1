// The failure of reading a stored value back with `Persister::retrieve`: nothing is stored
// under the key, or what is stored is not an archived data blob.
#pragma once

#include <exception>

namespace ferrolin {

class PersisterError : public std::exception {
public:
    enum class Kind { RetrieveDecodableFailure };

    explicit PersisterError(Kind kind = Kind::RetrieveDecodableFailure) : kind_(kind) {}
    Kind kind() const { return kind_; }
    const char* what() const noexcept override { return "RetrieveDecodableFailure"; }

private:
    Kind kind_;
};

} // namespace ferrolin
