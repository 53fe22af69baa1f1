/*
 * Shows a list of strings on a wheel over a dimmed background and reports the chosen one to a
 * delegate. The constructor makes the wheel, toolbar and dimming view, and viewDidLoad places them
 * in the root view and makes this object the wheel's data source and delegate, so rows are read
 * from m_dataSource whenever the wheel asks. The toolbar's two buttons end the choice: one reports
 * the selected row and closes, the other just closes.
 */
#include "Controllers/ZRPickerControllerViewController.h"

#include "Extensions/Localizable.h"

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace ferrolin {

ZRPickerControllerViewController::ZRPickerControllerViewController(
    QStringList dataSource, std::shared_ptr<ZRPickerProtocol> delegate)
    : m_pickerView(new ui::PickerView()), m_toolBar(new ui::Toolbar()),
      m_transparencyView(new ui::View()), m_dataSource(std::move(dataSource)),
      m_delegate(std::move(delegate)) {}

ZRPickerControllerViewController::~ZRPickerControllerViewController() {
    // Views not yet placed in the root view belong to the controller.
    for (ui::View* view : {static_cast<ui::View*>(m_pickerView.data()),
                           static_cast<ui::View*>(m_toolBar.data()), m_transparencyView.data()}) {
        // A view without a superview was never added by viewDidLoad, so no parent will delete it.
        // One that has a superview is left to the view tree, as deleting it here too would free it
        // twice.
        if (view && !view->superview())
            delete view;
    }
    // The wheel may outlive the controller inside the view tree. Both of its links point at this
    // object, so they are cleared to keep it from calling a destroyed one.
    if (m_pickerView) {
        m_pickerView->setDataSource(nullptr);
        m_pickerView->setDelegate(nullptr);
    }
}

void ZRPickerControllerViewController::setPreselectedChoice(const std::optional<QString>& choice) {
    m_preselectedChoice = choice;
    // A choice that is not in the list gives -1 and leaves the wheel where it stands. With
    // duplicates the first match wins: in A, B, B the choice B selects row 1.
    const qsizetype index = m_dataSource.indexOf(choice.value_or(QString()));
    if (index >= 0 && m_pickerView)
        m_pickerView->selectRow(int(index), 0, false);
}

double ZRPickerControllerViewController::wheelHeight(int rows, double rootHeight) {
    // The wheel takes two thirds of the height of all rows, but at least 120 points, so an empty
    // list still gets 120. The cap is applied last and beats that minimum: a root 800 high allows
    // up to 650, one 250 high just 100. As the wheel is centred, the 150 held back leaves 75
    // points above it and 75 below, where the toolbar hangs.
    return std::min(rootHeight - 150, std::max(rows * rowHeight * 2 / 3, 120.0));
}

void ZRPickerControllerViewController::loadView() {
    // A root view the size of the screen, as the platform gives a controller that makes none.
    setView(new ui::View(QRectF(QPointF(), ui::Screen::current().size)));
}

void ZRPickerControllerViewController::viewDidLoad() {
    ui::View* root = view();
    root->setBackgroundColor(ui::Color::clear());

    m_transparencyView->setBackgroundColor(ui::Color::black().withAlpha(0.25));
    // Added before the wheel and the toolbar, so that it lies beneath them and dims just what is
    // behind.
    root->addSubview(m_transparencyView);
    ui::LayoutConstraint::activate({
        m_transparencyView->leftAnchor().constraintEqualTo(root->leftAnchor()),
        m_transparencyView->rightAnchor().constraintEqualTo(root->rightAnchor()),
        m_transparencyView->topAnchor().constraintEqualTo(root->topAnchor()),
        m_transparencyView->bottomAnchor().constraintEqualTo(root->bottomAnchor()),
    });

    m_pickerView->setDataSource(this);
    m_pickerView->setDelegate(this);
    m_pickerView->setBackgroundColor(ui::Color::whiteColor());
    root->addSubview(m_pickerView);
    // The size is read once and goes into constant constraints, so the wheel does not follow a
    // later resize of the root. loadView has already given the root the screen's size: a width of
    // 390 makes a wheel of 350, 20 points in from each side.
    const QSizeF rootSize = root->bounds().size();
    const double height = wheelHeight(int(m_dataSource.size()), rootSize.height());
    ui::LayoutConstraint::activate({
        m_pickerView->widthAnchor().constraintEqualToConstant(rootSize.width() - 40),
        m_pickerView->heightAnchor().constraintEqualToConstant(height),
        m_pickerView->centerXAnchor().constraintEqualTo(root->centerXAnchor()),
        m_pickerView->centerYAnchor().constraintEqualTo(root->centerYAnchor()),
    });

    // The button actions are kept by the toolbar items, which may live longer than the controller.
    // The guarded pointer turns null with it, and a late tap then does nothing.
    QPointer<ZRPickerControllerViewController> self = this;
    auto cancel = std::make_shared<ui::BarButtonItem>(Localizable::genericAlertCancel(),
                                                      ui::BarButtonItem::Style::Plain, [self] {
                                                          if (self)
                                                              self->cancelTapped();
                                                      });
    auto done = std::make_shared<ui::BarButtonItem>(Localizable::genericAlertOk(),
                                                    ui::BarButtonItem::Style::Done, [self] {
                                                        if (self)
                                                            self->doneTapped();
                                                    });
    m_toolBar->setItems({cancel, ui::BarButtonItem::flexibleSpace(), done});
    m_toolBar->setBackgroundColor(ui::Color::whiteColor());
    root->addSubview(m_toolBar);
    ui::LayoutConstraint::activate({
        m_toolBar->widthAnchor().constraintEqualTo(m_pickerView->widthAnchor()),
        m_toolBar->heightAnchor().constraintEqualToConstant(toolBarHeight),
        m_toolBar->leftAnchor().constraintEqualTo(m_pickerView->leftAnchor()),
        m_toolBar->rightAnchor().constraintEqualTo(m_pickerView->rightAnchor()),
        m_toolBar->topAnchor().constraintEqualTo(m_pickerView->bottomAnchor()),
    });
}

int ZRPickerControllerViewController::numberOfComponents(ui::PickerView*) {
    return 1;
}

int ZRPickerControllerViewController::numberOfRowsInComponent(ui::PickerView*, int) {
    return int(m_dataSource.size());
}

double ZRPickerControllerViewController::rowHeightForComponent(ui::PickerView*, int) {
    return rowHeight;
}

QString ZRPickerControllerViewController::titleForRow(ui::PickerView*, int row, int) {
    // value() returns an empty string for a row outside the list, where at() would require a valid
    // index.
    return m_dataSource.value(row);
}

void ZRPickerControllerViewController::cancelTapped() {
    dismiss(false);
}

void ZRPickerControllerViewController::doneTapped() {
    // Stays -1 without a wheel, which fails the range check below just as an empty list does, so
    // at() is reached with a valid row alone.
    const int row = m_pickerView ? m_pickerView->selectedRowInComponent(0) : -1;
    // Without rows there is no choice to report: the sheet only closes.
    if (row >= 0 && row < m_dataSource.size() && m_delegate)
        m_delegate->pickerDidSelect(m_dataSource.at(row));
    // Runs whether or not a row was reported, and after the delegate has been told, so the
    // delegate is called while the picker is still on screen.
    dismiss(false);
}

} // namespace ferrolin
