#include "tests/shell/DBusStandIns.h"
