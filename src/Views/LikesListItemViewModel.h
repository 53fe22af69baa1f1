// One person who liked a content item, as the likes rows show them: names, job title, avatar.
#pragma once

#include "Models/ReactionModel.h"
#include "platform/ui/Color.h"

#include <QString>
#include <QUrl>
#include <optional>

namespace ferrolin {

class LikesListItemViewModel {
public:
    explicit LikesListItemViewModel(const ReactionModel& reaction);

    ui::Color textColor = ui::Color::black();
    QString firstName;
    QString lastName;
    std::optional<QString> jobTitle;
    std::optional<QUrl> imageUrl;
    ui::Color imageBackgroundColor;

    /// "Ada L."; the catalog's "No Name" without names.
    QString shortName() const;
    /// "Ada Lovelace"; the catalog's "No Name" without names.
    QString fullName() const;
};

} // namespace ferrolin
