// The bookmarks screen's bar of filters: segments on a black bar 32 points high (0 without
// segments), a half-transparent hairline under it. Every action comes from its segments.
#pragma once

#include "Views/FilterBars/FilterBar.h"
#include "Views/Section.h"
#include "platform/ui/Control.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SegmentedControl.h"

#include <QString>

namespace ferrolin {

struct BookmarksFilterBarItem {
    QString title;
    /// The raw value of the sorting the segment stands for.
    QString filter;
    bool operator==(const BookmarksFilterBarItem&) const = default;
};

class BookmarksFilterBar : public ui::Control,
                           public FilterBar<BookmarksFilterBarItem>,
                           public Section {
    Q_OBJECT
public:
    struct Constants {
        static constexpr ui::Color backgroundColor = ui::Color::black();
        static constexpr double height = 32;
    };

    explicit BookmarksFilterBar(const QRectF& frame = QRectF());

    ui::SegmentedControl* segmentedControl() const { return segmentedControl_; }
    const std::vector<BookmarksFilterBarItem>& items() const override { return items_; }
    /// Rebuilds the segments in list order and selects the first, sending nothing.
    void setItems(std::vector<BookmarksFilterBarItem> items) override;
    std::optional<BookmarksFilterBarItem> selectedItem() const override;
    /// Selects the first segment of an item among `items`; sends the value-changed actions
    /// only when the selection changes. Anything else changes nothing.
    void setSelectedItem(const std::optional<BookmarksFilterBarItem>& item) override;
    /// Selects the first item whose filter is `filter`, sending nothing.
    void select(const QString& filter);
    /// Registers `action` on the segments.
    ActionId addAction(ui::ControlEvent event, Action action);

private:
    void setupViews();

    ui::SegmentedControl* segmentedControl_;
    std::vector<BookmarksFilterBarItem> items_;
    std::shared_ptr<ui::LayoutConstraint> heightConstraint_;
};

} // namespace ferrolin
