// The last row of the programs list: "Find Other Community", which leads back to the
// organisation lookup.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

namespace ferrolin {

class FindOtherTeamTableViewCell : public ui::TableViewCell {
    Q_OBJECT
public:
    explicit FindOtherTeamTableViewCell(Style style = Style::Default,
                                        const QString& reuseIdentifier = {});

    ui::ImageView* iconImageView() const { return iconImageView_; }
    ui::Label* headerLabel() const { return headerLabel_; }

private:
    QPointer<ui::ImageView> iconImageView_;
    QPointer<ui::Label> headerLabel_;
};

} // namespace ferrolin
