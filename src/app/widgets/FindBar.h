#pragma once
#include <QTimer>
#include <QWidget>

#include "RowFilter.h"

class QLabel;
class QLineEdit;
class QSpinBox;

namespace quorvane {

// The bar under the results list that keeps only the rows a filter lets through: text
// in the word or a pattern with "*" and "?", a minimum count, a minimum word length.
// A change is announced once typing pauses, so a large list is filtered once per pause.
class FindBar final : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent = nullptr);

    // What the bar asks for; `ignoreCase` as the case option is now.
    RowFilter filter(bool ignoreCase) const;
    // Opens the bar, or goes back into it, with its text selected.
    void open();
    // "N of M rows".
    void showRowCount(std::size_t shown, std::size_t all);

signals:
    void filterChanged();
    // Its close button.
    void closeRequested();

private:
    QLineEdit* text_;
    QSpinBox* minimumCount_;
    QSpinBox* minimumLength_;
    QLabel* rowCount_;
    QTimer pause_;
};

}  // namespace quorvane
