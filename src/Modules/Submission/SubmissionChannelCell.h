// One row of channel selection: the channel's name after a round mark that is checked when
// the channel is chosen.
#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace ferrolin {

class SubmissionChannelCell : public ui::TableViewCell {
    Q_OBJECT
public:
    SubmissionChannelCell(Style style, const QString& reuseIdentifier);

    ui::Label* nameLabel() const { return nameLabel_; }
    bool isChecked() const { return checked_; }
    void configure(const QString& name, bool checked);

private:
    ui::ImageView* mark_;
    ui::Label* nameLabel_;
    bool checked_ = false;
};

} // namespace ferrolin
