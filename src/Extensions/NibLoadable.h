// The nib name of a view class, and the views' nibs.
//
// A view class's nib name is its bare class name (without namespaces): the nib of
// ferrolin::FindOtherTeamTableViewCell is "FindOtherTeamTableViewCell". A nib is a resource of
// the main bundle named "<nib name>.nib"; the views it describes are built in code by the
// class itself, so the file marks that the class comes "from its nib": a view made from its
// nib is constructed as usual and then gets `awakeFromNib()`, when the class has one (the
// place where such classes wire up what the nib connected). Names are computed on each use.
#pragma once

#include "platform/foundation/Bundle.h"
#include "platform/ui/ReuseQueue.h"

#include <QFileInfo>
#include <QObject>
#include <QString>
#include <utility>

namespace ferrolin {

/// The nib name of view class T. T must declare Q_OBJECT, else it would take its base's name.
template <class T> QString nibName() {
    static_assert(QtPrivate::HasQ_OBJECT_Macro<T>::Value,
                  "a reusable view class needs Q_OBJECT for its name");
    return ui::reuseIdentifier<T>();
}

/// Whether `bundle` holds T's nib: it names a path for it and a file is there.
template <class T> bool hasNib(const foundation::Bundle& bundle = foundation::Bundle::main()) {
    const std::optional<QString> path = bundle.pathForResource(nibName<T>(), QStringLiteral("nib"));
    return path && QFileInfo(*path).isFile();
}

/// Makes a T as its nib would: constructed with `arguments`, then woken.
template <class T, class... Arguments> T* instantiateFromNib(Arguments&&... arguments) {
    T* view = new T(std::forward<Arguments>(arguments)...);
    if constexpr (requires { view->awakeFromNib(); })
        view->awakeFromNib();
    return view;
}

} // namespace ferrolin
