// The error of item models that are handed a payload of another kind than theirs.
#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace ferrolin {

class ModelError : public std::exception {
public:
    enum class Kind { invalidDecodableType };

    /// A payload of type `received` where `expected` was needed.
    static ModelError invalidDecodableType(const QString& expected, const QString& received);

    Kind kind() const { return kind_; }
    const QString& expected() const { return expected_; }
    const QString& received() const { return received_; }

    const char* what() const noexcept override { return whatText_.constData(); }

private:
    ModelError(Kind kind, QString expected, QString received);

    Kind kind_;
    QString expected_;
    QString received_;
    QByteArray whatText_;
};

} // namespace ferrolin
