// Headers that nearly every translation unit includes, compiled once per build. Kept small
// on purpose: a header of whole Qt modules weighs hundreds of megabytes and costs more to
// load in each translation unit than it saves. Files include what they use themselves.
#pragma once
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
