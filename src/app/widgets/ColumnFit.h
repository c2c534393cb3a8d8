#pragma once
#include <QObject>
#include <vector>

class QTreeView;

namespace quorvane {

// Keeps a list's columns at their widths, the last one widened by whatever the list
// has beyond its designed width, so the list is filled at any size and the columns are
// the designed ones at the designed size. A width the user drags becomes the column's
// own, and stays through new rows, a new order and a new window size.
class ColumnFit final : public QObject {
    Q_OBJECT
public:
    ColumnFit(QTreeView& view, int designedListWidth);

    // The columns' own widths, in pixels; the last one's without what it gains.
    void setWidths(std::vector<int> widths);
    const std::vector<int>& widths() const { return widths_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply();
    void sectionResized(int column, int newSize);
    int gained() const;

    QTreeView& view_;
    int designedListWidth_;
    std::vector<int> widths_;
    bool applying_ = false;
    bool dragging_ = false;
};

}  // namespace quorvane
