// The header or footer of a table section: a `contentView` for custom content and a
// `textLabel`, made on first use, for the section's title. Reused like cells: registered
// under an identifier, dequeued by the delegate, prepared with `prepareForReuse`.
#pragma once

#include "platform/ui/View.h"

namespace ui {

class Label;

class TableViewHeaderFooterView : public View {
    Q_OBJECT
public:
    /// The height of a header that has a title and no other height.
    static constexpr double titleHeight = 28;

    explicit TableViewHeaderFooterView(const QString& reuseIdentifier = {});
    ~TableViewHeaderFooterView() override;

    QString reuseIdentifier() const { return reuseIdentifier_; }
    View* contentView() const { return contentView_; }
    Label* textLabel();

    /// Called before the table hands the view out for another section.
    virtual void prepareForReuse() {}

    void layoutSubviews() override;

private:
    friend class TableView;
    void setReuseIdentifier(const QString& identifier) { reuseIdentifier_ = identifier; }

    QString reuseIdentifier_;
    View* contentView_ = nullptr;
    Label* textLabel_ = nullptr;
};

} // namespace ui
