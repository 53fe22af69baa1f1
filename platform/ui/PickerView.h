// A spinning wheel of rows, one wheel per component: the selected row sits in the middle
// between two lines, its neighbours above and below it. Dragging turns the wheel and it comes
// to rest on the nearest row; tapping a row turns it to the middle; a mouse wheel or a
// trackpad over a wheel turns it a row a notch (or a row's height of the trackpad's travel).
// Either way the delegate hears of the new selection. The keys of a hardware keyboard work it
// while it stands in for the keyboard (`TextField`'s input view) and while it is up on the front
// screen (a dialog's wheel, `KeyboardNavigation`): Left and Right choose the wheel, Up and Down
// turn it a row, and the wheel that has the keys is ringed from then on. On the front screen the
// picker is a stop of the keyboard's focus, and the ring around its middle row is the focus's:
// it goes when the focus goes elsewhere.
//
// The data source and the delegate are held weakly (plain pointers): they must outlive the
// picker or be unset first.
#pragma once

#include "platform/ui/View.h"

#include <QString>
#include <vector>

namespace ui {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual int numberOfComponents(PickerView* picker) = 0;
    virtual int numberOfRowsInComponent(PickerView* picker, int component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual double rowHeightForComponent(PickerView* picker, int component) {
        (void)picker, (void)component;
        return 32;
    }
    virtual QString titleForRow(PickerView* picker, int row, int component) {
        (void)picker, (void)row, (void)component;
        return QString();
    }
    virtual void didSelectRow(PickerView* picker, int row, int component) {
        (void)picker, (void)row, (void)component;
    }
};

class PickerView : public View {
    Q_OBJECT
public:
    explicit PickerView(const QRectF& frame = QRectF());

    PickerViewDataSource* dataSource() const { return dataSource_; }
    void setDataSource(PickerViewDataSource* dataSource);
    PickerViewDelegate* delegate() const { return delegate_; }
    void setDelegate(PickerViewDelegate* delegate);

    /// Asks the data source again; selections beyond the new row counts move to the last row.
    void reloadAllComponents();
    int numberOfComponents() const { return int(rowCounts_.size()); }
    int numberOfRowsInComponent(int component) const;
    /// The selected row of `component`; -1 when it has no rows (or no such component).
    int selectedRowInComponent(int component) const;
    /// Turns the wheel to `row` (ignored outside the rows). The delegate is not told, as with
    /// every selection made in code.
    void selectRow(int row, int component, bool animated);

    /// Up, Down, Left or Right (`Qt::Key`): turns the wheel that has the keys a row, or gives
    /// the keys to the wheel beside it; false for another key or without wheels.
    bool turnByKey(int key);
    /// Shows or takes away the ring around the middle row of the wheel that has the keys (the
    /// first one when none has had them): the keyboard's focus is on the picker, or left it.
    void setKeyRingShown(bool shown);
    /// Where the ring around the middle row of the wheel that has the keys goes, in the
    /// picker's coordinates, clear of the window's edges as the focus ring keeps; empty while
    /// no ring shows.
    QRectF keyRingArea();
    /// The member takes the rows shown: the delegate hears of the selected row of the wheel
    /// that has the keys (the first one when none has), as when it is turned there.
    void chooseShownRows();

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;
    QSizeF intrinsicContentSize() const override;

protected:
    void draw(QPainter& painter, const QRectF& rect) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double rowHeight(int component);
    int componentAt(double x) const;
    void settle(int component, int row);

    PickerViewDataSource* dataSource_ = nullptr;
    PickerViewDelegate* delegate_ = nullptr;
    std::vector<int> rowCounts_;
    std::vector<int> selected_;
    // The drag in progress: the component it turns, where it started and how far it went.
    int dragComponent_ = -1;
    QPointF dragStart_;
    double dragDistance_ = 0;
    bool dragMoved_ = false;
    // The travel of the mouse wheel or trackpad not yet turned into whole rows, and the
    // component it turns.
    double wheelTravel_ = 0;
    int wheelComponent_ = -1;
    // The wheel that the arrow keys turn; none until the first arrow key.
    int keyComponent_ = -1;
    // Whether that wheel is ringed: from the first arrow key, or while the focus is on it.
    bool keyRingShown_ = false;
};

} // namespace ui
