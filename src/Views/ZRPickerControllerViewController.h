// A sheet that shows a list of texts in a one-column wheel over a dimmed backdrop, with a bar
// under the wheel holding Cancel and OK. OK hands the selected text to the delegate and closes
// the sheet; Cancel closes it without a choice. Tapping the backdrop does nothing. At a desk the
// arrow keys turn the wheel, and Return takes its row as OK does.
//
// The presenter chooses the presentation style (over full screen lets the screen underneath
// show through the backdrop) and presents the sheet; set `preselectedChoice` after presenting,
// once the wheel has its rows.
#pragma once

#include "Views/ZRPickerProtocol.h"

#include "platform/ui/PickerView.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"

#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

namespace ferrolin {

class ZRPickerControllerViewController : public ui::ViewController,
                                         public ui::PickerViewDataSource,
                                         public ui::PickerViewDelegate {
    Q_OBJECT
public:
    /// Height of every row of the wheel.
    static constexpr double rowHeight = 40;
    /// Height of the bar under the wheel.
    static constexpr double toolBarHeight = 50;

    /// `delegate` is held for the sheet's life.
    ZRPickerControllerViewController(QStringList dataSource,
                                     std::shared_ptr<ZRPickerProtocol> delegate);
    ~ZRPickerControllerViewController() override;

    const std::optional<QString>& preselectedChoice() const { return preselectedChoice_; }
    /// Moves the wheel to the first row equal to `choice`; a text that is not among the rows
    /// leaves the wheel where it is.
    void setPreselectedChoice(const std::optional<QString>& choice);

    ui::PickerView* pickerView() const { return pickerView_; }
    ui::Toolbar* toolBar() const { return toolBar_; }
    ui::View* transparencyView() const { return transparencyView_; }
    const QStringList& dataSource() const { return dataSource_; }
    const std::shared_ptr<ZRPickerProtocol>& delegate() const { return delegate_; }

    /// The height of a wheel of `rows` rows in a root view `rootHeight` high: two thirds of the
    /// rows, at least 120 points, never closer than 150 points to the full height.
    static double wheelHeight(int rows, double rootHeight);

    void loadView() override;
    void viewDidLoad() override;

    int numberOfComponents(ui::PickerView* picker) override;
    int numberOfRowsInComponent(ui::PickerView* picker, int component) override;
    double rowHeightForComponent(ui::PickerView* picker, int component) override;
    QString titleForRow(ui::PickerView* picker, int row, int component) override;

    /// The bar's buttons.
    void cancelTapped();
    void doneTapped();
    /// Return with nothing focused: OK, the bar's bold button, takes the row the wheel shows.
    bool performReturn() override;

private:
    std::optional<QString> preselectedChoice_;
    QPointer<ui::PickerView> pickerView_;
    QPointer<ui::Toolbar> toolBar_;
    QPointer<ui::View> transparencyView_;
    QStringList dataSource_;
    std::shared_ptr<ZRPickerProtocol> delegate_;
};

} // namespace ferrolin
