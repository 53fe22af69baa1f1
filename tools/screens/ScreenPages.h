// Every screen the contact sheet shows, in order.
#pragma once

#include "ScreenPage.h"

#include <vector>

namespace screens {

std::vector<ScreenPage> screenPages();

} // namespace screens
