// The line edit inside a text field. While it does not edit, a text wider than the field is
// shown from its start and cut at the end with "…", as a label would show it; while it edits,
// it scrolls to the cursor as any line edit does.
#pragma once

#include <QLineEdit>

namespace ui {

class ElidingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ElidingLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    /// Whether the text is shown cut (it does not fit and the field is not editing).
    bool isElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// The room the text is drawn in, inside the edit's margins.
    QRect textArea() const;
};

} // namespace ui
