// Registering and dequeuing collection cells, supplementary and decoration views by their
// class.
//
// A class is registered under its reuse identifier (the bare class name), from its nib when
// the main bundle holds one, otherwise by the class; a supplementary view also under the
// element kind it is registered for, and a decoration view's kind is its reuse identifier. A typed
// dequeue hands out a view of the requested class; a view of another class stops the program with a
// message naming the class (an identifier that nothing was registered under stops it in the
// collection view itself).
#pragma once

#include "Extensions/ReusableView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayout.h"

#include <QtGlobal>

namespace ferrolin {

/// Registers collection cell class T.
template <class T> void registerCell(ui::CollectionView& collectionView) {
    const QString identifier = defaultReuseIdentifier<T>();
    if (hasNib<T>())
        collectionView.registerCellFactory(identifier, [] { return instantiateFromNib<T>(); });
    else
        collectionView.registerClass<T>(identifier);
}

/// A cell of class T for the item at `indexPath`.
template <class T>
T* dequeueReusableCellWithType(ui::CollectionView& collectionView, const ui::IndexPath& indexPath) {
    T* cell = qobject_cast<T*>(
        collectionView.dequeueReusableCell(defaultReuseIdentifier<T>(), indexPath));
    if (!cell)
        qFatal("Could not dequeue cell with type: %s", qPrintable(nibName<T>()));
    return cell;
}

/// Registers view class T for supplementary elements of `kind`.
template <class T>
void registerSupplementaryView(ui::CollectionView& collectionView, const QString& kind) {
    const QString identifier = defaultReuseIdentifier<T>();
    if (hasNib<T>())
        collectionView.registerSupplementaryViewFactory(kind, identifier,
                                                        [] { return instantiateFromNib<T>(); });
    else
        collectionView.registerSupplementaryClass<T>(kind, identifier);
}

/// A supplementary view of class T for the element of `kind` at `indexPath`.
template <class T>
T* dequeueReusableSupplementaryViewWithType(ui::CollectionView& collectionView, const QString& kind,
                                            const ui::IndexPath& indexPath) {
    T* view = qobject_cast<T*>(collectionView.dequeueReusableSupplementaryView(
        kind, defaultReuseIdentifier<T>(), indexPath));
    if (!view)
        qFatal("Could not dequeue supplementary view with type: %s", qPrintable(nibName<T>()));
    return view;
}

/// Registers decoration view class T under the kind of its reuse identifier.
template <class T> void registerDecorationView(ui::CollectionViewLayout& layout) {
    const QString kind = defaultReuseIdentifier<T>();
    if (hasNib<T>())
        layout.registerDecorationView(kind, [] { return instantiateFromNib<T>(); });
    else
        layout.registerDecorationView<T>(kind);
}

} // namespace ferrolin
