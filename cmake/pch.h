// Heavy headers shared by most translation units; compiled once per build.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtNetwork>
#include <QtWidgets>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
