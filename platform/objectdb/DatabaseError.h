// The one exception type of the object database.
//
// Every failure of the layer is thrown as a DatabaseError: a code that callers can test and a
// message for logs. Messages name types, properties and SQLite's own error text; they never
// hold stored values, so nothing a record holds leaks into a log through an error.
#pragma once

#include <QString>
#include <stdexcept>

namespace objectdb {

class DatabaseError : public std::runtime_error {
public:
    enum class Code {
        /// The file or in-memory store could not be opened, or is not a database of ours.
        OpenFailed,
        /// SQLite finds the file damaged (corrupt, truncated, or not a database at all).
        Damaged,
        /// The declared record types contradict each other (unknown target, bad key...).
        InvalidSchema,
        /// The file was written by a newer schema version than the configuration declares.
        SchemaVersionTooNew,
        /// A write was attempted outside a write transaction.
        NotInWriteTransaction,
        /// beginWrite while a write transaction is already open.
        AlreadyInWriteTransaction,
        /// An instance, or a record of it, was used on a thread other than the opening one.
        WrongThread,
        /// The record was deleted (here or by another connection) and can no longer be used.
        InvalidatedObject,
        /// The record belongs to another database instance.
        WrongDatabase,
        /// add() without update found a stored record with the same primary key.
        PrimaryKeyExists,
        /// A record type or property name that the schema does not declare.
        UnknownName,
        /// A value whose type does not fit the property, or none for a required property.
        InvalidValue,
        /// A list or collection index outside its bounds.
        IndexOutOfRange,
        /// Any other failure reported by SQLite (disk full, I/O error, busy beyond the time-out).
        StorageFailure,
    };

    DatabaseError(Code code, const QString& message);

    /// IndexOutOfRange for `index` in a list or collection of `count` elements.
    static DatabaseError indexOutOfRange(int index, int count);

    Code code() const { return code_; }
    QString message() const { return message_; }

private:
    Code code_;
    QString message_;
};

} // namespace objectdb
