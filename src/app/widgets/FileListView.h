#pragma once
#include <QPersistentModelIndex>
#include <QTreeView>
#include <string>
#include <vector>

namespace quorvane {

// The file list's view: takes files and folders dropped from outside, and reorders
// its rows when one is dragged over the others (the texts of the two rows involved
// are exchanged at each step). Removal is the window's business.
class FileListView final : public QTreeView {
    Q_OBJECT
public:
    explicit FileListView(QWidget* parent = nullptr);

    // The pointer file shown while a row is held; read afresh at each press, and the
    // desktop's drag pointer when it cannot be read.
    void setDragPointerFile(std::string file) { dragPointerFile_ = std::move(file); }

signals:
    // Local paths of a drop, as the file system's bytes, in the order the drop delivered them.
    void pathsDropped(const std::vector<std::string>& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showDragPointer();
    void scrollNear(int row, int pointerY);

    std::string dragPointerFile_;
    bool dragging_ = false;
    // Follows its row when rows above it go, and is lost when its own row goes.
    QPersistentModelIndex dragged_;
};

}  // namespace quorvane
