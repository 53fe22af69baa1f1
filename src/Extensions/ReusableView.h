// The reuse identifier of a reusable view class (table cells, table header-footer views,
// collection cells, supplementary and decoration views): its nib name, which is the bare
// class name. Registration and dequeuing both use it, so they always agree.
#pragma once

#include "Extensions/NibLoadable.h"

namespace ferrolin {

template <class T> QString defaultReuseIdentifier() {
    return nibName<T>();
}

} // namespace ferrolin
