// The model of the profile's "Connections" section: its title and its one state, the empty
// state "Coming soon" without a button.
#pragma once

#include "Views/ShortList/ShortListSectionViewModel.h"

namespace ferrolin {

class ConnectionsShortListViewModel : public ShortListSectionViewModel {
public:
    ConnectionsShortListViewModel();
};

} // namespace ferrolin
