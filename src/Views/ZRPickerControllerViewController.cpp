/*
 * Builds a modal sheet around a wheel whose rows come from `dataSource_`, with the controller
 * itself serving as the wheel's data source and delegate. The constructor creates the three views,
 * `viewDidLoad` places and connects them, and the bar's buttons lead to `cancelTapped` and
 * `doneTapped`. Only `doneTapped` reports to the outside delegate, and Return takes the same path
 * through `performReturn`.
 */
#include "Views/ZRPickerControllerViewController.h"

#include "Extensions/BoundToContext.h"
#include "Extensions/Localizable.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace ferrolin {

ZRPickerControllerViewController::ZRPickerControllerViewController(
    QStringList dataSource, std::shared_ptr<ZRPickerProtocol> delegate)
    : pickerView_(new ui::PickerView()), toolBar_(new ui::Toolbar()),
      transparencyView_(new ui::View()), dataSource_(std::move(dataSource)),
      delegate_(std::move(delegate)) {}

ZRPickerControllerViewController::~ZRPickerControllerViewController() {
    // Views not yet placed in the root view belong to the controller.
    for (ui::View* view : {static_cast<ui::View*>(pickerView_.data()),
                           static_cast<ui::View*>(toolBar_.data()), transparencyView_.data()}) {
        // If the view was never loaded, none of the three has a parent to delete it. Once placed,
        // a view is left to its superview.
        if (view && !view->superview())
            delete view;
    }
    // The guarded pointer is null if the loop has just deleted the wheel. A wheel that is still in
    // the root view must forget this controller, which it would otherwise keep calling after the
    // controller is gone.
    if (pickerView_) {
        pickerView_->setDataSource(nullptr);
        pickerView_->setDelegate(nullptr);
    }
}

void ZRPickerControllerViewController::setPreselectedChoice(const std::optional<QString>& choice) {
    preselectedChoice_ = choice;
    // `indexOf` finds the first equal row and gives -1 for none. The choice is remembered above
    // even when no row matches it.
    const qsizetype index = dataSource_.indexOf(choice.value_or(QString()));
    if (index >= 0 && pickerView_)
        pickerView_->selectRow(int(index), 0, false);
}

double ZRPickerControllerViewController::wheelHeight(int rows, double rootHeight) {
    // Rows are 40 points high, so 3 rows come to 80 and are raised to 120, while 9 rows give 240.
    // In a root 667 high, 30 rows would need 800 and are cut to 517.
    return std::min(rootHeight - 150, std::max(rows * rowHeight * 2 / 3, 120.0));
}

// The size matters beyond the first display: `viewDidLoad` reads the root's bounds to compute the
// wheel's width and height.
void ZRPickerControllerViewController::loadView() {
    // A root view the size of the screen, as the platform gives a controller that makes none.
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void ZRPickerControllerViewController::viewDidLoad() {
    ui::View* root = view();
    root->setBackgroundColor(ui::Color::clear());

    transparencyView_->setBackgroundColor(ui::Color::black().withAlpha(0.25));
    // Added first so that the wheel and the bar lie above the dimming.
    root->addSubview(transparencyView_);
    ui::LayoutConstraint::activate({
        transparencyView_->leftAnchor().constraintEqualTo(root->leftAnchor()),
        transparencyView_->rightAnchor().constraintEqualTo(root->rightAnchor()),
        transparencyView_->topAnchor().constraintEqualTo(root->topAnchor()),
        transparencyView_->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
    });

    pickerView_->setDataSource(this);
    pickerView_->setDelegate(this);
    pickerView_->setBackgroundColor(ui::Color::whiteColor());
    root->addSubview(pickerView_);
    // The wheel's width and height become constants taken from the bounds at load time; a later
    // change of the root's size moves its centre but does not resize it.
    const QSizeF rootSize = root->bounds().size();
    const double height = wheelHeight(int(dataSource_.size()), rootSize.height());
    ui::LayoutConstraint::activate({
        pickerView_->widthAnchor().constraintEqualToConstant(rootSize.width() - 40),
        pickerView_->heightAnchor().constraintEqualToConstant(height),
        pickerView_->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
        pickerView_->centerYAnchor().constraintEqualTo(root->centerYAnchor()),
    });

    auto cancel = std::make_shared<ui::BarButtonItem>(Localizable::genericAlertCancel(),
                                                      ui::BarButtonItem::Style::Plain,
                                                      boundTo(this, [this] { cancelTapped(); }));
    cancel->setRespondsToEscape(true);
    auto done = std::make_shared<ui::BarButtonItem>(Localizable::genericAlertOk(),
                                                    ui::BarButtonItem::Style::Done,
                                                    boundTo(this, [this] { doneTapped(); }));
    toolBar_->setItems({cancel, ui::BarButtonItem::flexibleSpace(), done});
    toolBar_->setBackgroundColor(ui::Color::whiteColor());
    root->addSubview(toolBar_);
    // The bar hangs below the centred wheel. Even the tallest wheel leaves 75 points underneath,
    // half of the 150 that `wheelHeight` keeps free, so the 50 point bar still fits with 25 to
    // spare.
    ui::LayoutConstraint::activate({
        toolBar_->widthAnchor().constraintEqualTo(pickerView_->widthAnchor()),
        toolBar_->heightAnchor().constraintEqualToConstant(toolBarHeight),
        toolBar_->leftAnchor().constraintEqualTo(pickerView_->leftAnchor()),
        toolBar_->rightAnchor().constraintEqualTo(pickerView_->rightAnchor()),
        toolBar_->topAnchor().constraintEqualTo(pickerView_->bottomAnchor()),
    });
}

int ZRPickerControllerViewController::numberOfComponents(ui::PickerView*) {
    return 1;
}

int ZRPickerControllerViewController::numberOfRowsInComponent(ui::PickerView*, int) {
    return int(dataSource_.size());
}

double ZRPickerControllerViewController::rowHeightForComponent(ui::PickerView*, int) {
    return rowHeight;
}

QString ZRPickerControllerViewController::titleForRow(ui::PickerView*, int row, int) {
    // `value` returns an empty text for a row outside the list, where `at` would require a valid
    // index.
    return dataSource_.value(row);
}

void ZRPickerControllerViewController::cancelTapped() {
    dismiss(false);
}

bool ZRPickerControllerViewController::performReturn() {
    doneTapped();
    return true;
}

void ZRPickerControllerViewController::doneTapped() {
    // -1 stands for a wheel that no longer exists and fails the range check below, just as an
    // empty list does. The delegate hears the choice before the sheet is dismissed.
    const int row = pickerView_ ? pickerView_->selectedRowInComponent(0) : -1;
    // Without rows there is no choice to report: the sheet only closes.
    if (row >= 0 && row < dataSource_.size() && delegate_)
        delegate_->pickerDidSelect(dataSource_.at(row));
    dismiss(false);
}

} // namespace ferrolin
