// Registering and dequeuing table cells and header-footer views by their class.
//
// A class is registered under its reuse identifier (the bare class name), from its nib when
// the main bundle holds one, otherwise by the class. A typed dequeue hands out a view of the
// requested class; anything else (nothing registered, or a view of another class) is a
// programming error that stops the program with a message naming the class.
#pragma once

#include "Extensions/ReusableView.h"
#include "platform/ui/TableView.h"

#include <QtGlobal>

namespace ferrolin {

/// Registers cell class T (constructed with a style and its reuse identifier).
template <class T> void registerCell(ui::TableView& tableView) {
    const QString identifier = defaultReuseIdentifier<T>();
    if (hasNib<T>()) {
        tableView.registerCellFactory(identifier, [identifier] {
            return instantiateFromNib<T>(ui::TableViewCell::Style::Default, identifier);
        });
        return;
    }
    tableView.registerClass<T>(identifier);
}

/// Registers header-footer class T from its nib, which the class must come with.
template <class T> void registerHeaderFooterView(ui::TableView& tableView) {
    const QString identifier = defaultReuseIdentifier<T>();
    tableView.registerHeaderFooterFactory(
        identifier, [identifier] { return instantiateFromNib<T>(identifier); });
}

/// A cell of class T for the row at `indexPath`.
template <class T>
T* dequeueReusableCell(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    (void)indexPath; // rows are sized by the table, not by the cell it hands out
    const QString identifier = defaultReuseIdentifier<T>();
    T* cell = qobject_cast<T*>(tableView.dequeueReusableCell(identifier));
    if (!cell)
        qFatal("Could not dequeue cell with identifier: %s", qPrintable(identifier));
    return cell;
}

/// A cell of class T, for no particular row.
template <class T> T* dequeueReusableCellWithType(ui::TableView& tableView) {
    T* cell = qobject_cast<T*>(tableView.dequeueReusableCell(defaultReuseIdentifier<T>()));
    if (!cell)
        qFatal("Could not dequeue cell with type: %s", qPrintable(nibName<T>()));
    return cell;
}

/// A cell of class T for the row at `indexPath`.
template <class T>
T* dequeueReusableCellWithType(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    T* cell = qobject_cast<T*>(tableView.dequeueReusableCell(defaultReuseIdentifier<T>()));
    if (!cell)
        qFatal("Could not dequeue cell with type: %s for indexPath: %s", qPrintable(nibName<T>()),
               qPrintable(indexPath.toString()));
    return cell;
}

/// A header-footer view of class T.
template <class T> T* dequeueReusableHeaderFooterView(ui::TableView& tableView) {
    const QString identifier = defaultReuseIdentifier<T>();
    T* view = qobject_cast<T*>(tableView.dequeueReusableHeaderFooterView(identifier));
    if (!view)
        qFatal("Could not dequeue header-footer with identifier: %s", qPrintable(identifier));
    return view;
}

} // namespace ferrolin
