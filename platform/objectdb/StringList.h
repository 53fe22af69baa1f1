// An ordered list of strings held by a record's string-list property.
//
// Same rules as List: a plain QStringList on an unmanaged record, the stored list (writes in
// a write transaction) on a managed one.
#pragma once

#include "platform/objectdb/Object.h"

#include <QStringList>

namespace objectdb {

class StringList {
public:
    StringList(Object owner, const QString& property);

    int count() const;
    bool isEmpty() const { return count() == 0; }
    QString at(int index) const;
    QStringList toStringList() const;
    bool contains(const QString& value) const { return toStringList().contains(value); }

    void append(const QString& value);
    void insert(int index, const QString& value);
    void remove(int index);
    void removeAll();
    void replaceAll(const QStringList& values);

private:
    Object owner_;
    QString property_;
};

} // namespace objectdb
