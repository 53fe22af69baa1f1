// A row of the settings screen as a value: which cell shows it, its localized text, and what it
// does (on selection, or for a switch row on every change of the switch).
#pragma once

#include <QString>

#include <functional>

namespace ferrolin {

class SettingsCell;

enum class SettingsCellType { defaultType, push, biometric };

struct SettingsCellModel {
    SettingsCellType type;
    QString text;
    std::function<void(SettingsCell* cell)> action;
};

} // namespace ferrolin
