// A row of the profile edit form: the field it edits and its title on the left. The form builds
// each row once and keeps it for its life (rows are never reused for another field); the table
// only shows and hides it.
#pragma once

#include "Models/ProfileField.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

#include <optional>

namespace ferrolin {

class ProfileEditSettingTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    struct Constants {
        static constexpr double titleWidth = 130;
        static constexpr double titleHeight = 43.5;
        static constexpr double rowHeight = 44;
        /// What every form row carries as its identifier: the screen registers it with a table
        /// that makes no cells, so a row that scrolls out is kept for the form, never deleted.
        static constexpr const char* keptRowIdentifier = "ProfileEditSettingTableViewCell";
    };

    ProfileEditSettingTableViewCell(ProfileField id, const QString& title);

    ProfileField id() const { return id_; }
    const std::optional<ui::IndexPath>& indexPath() const { return indexPath_; }
    /// Set by the form each time it hands the row out.
    virtual void setIndexPath(const std::optional<ui::IndexPath>& indexPath);
    ui::Label* titleLabel() const { return titleLabel_; }

private:
    const ProfileField id_;
    std::optional<ui::IndexPath> indexPath_;
    QPointer<ui::Label> titleLabel_;
};

} // namespace ferrolin
