#include "FileListView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <algorithm>

#include "FileListModel.h"
#include "LocalPath.h"
#include "PointerCursor.h"

namespace quorvane {
namespace {

// A drop is taken only when it is a list of local files and folders.
bool CarriesLocalFiles(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return !urls.isEmpty() && std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

}  // namespace

FileListView::FileListView(QWidget* parent) : QTreeView(parent)
{
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragEnabled(false);  // rows move by exchanging texts, not by Qt's drag
}

void FileListView::dragEnterEvent(QDragEnterEvent* event)
{
    if (CarriesLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileListView::dragMoveEvent(QDragMoveEvent* event)
{
    if (CarriesLocalFiles(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileListView::dropEvent(QDropEvent* event)
{
    if (!CarriesLocalFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls())
        paths.push_back(LocalPathOfUrl(url));
    event->acceptProposedAction();
    emit pathsDropped(paths);
}

void FileListView::mousePressEvent(QMouseEvent* event)
{
    dragging_ = true;
    QTreeView::mousePressEvent(event);
    const QModelIndex row = indexAt(event->position().toPoint());
    if (!row.isValid())
        return;
    dragged_ = row.siblingAtColumn(0);
    showDragPointer();
}

void FileListView::mouseMoveEvent(QMouseEvent* event)
{
    auto* files = qobject_cast<FileListModel*>(model());
    if (!dragging_ || !files) {
        QTreeView::mouseMoveEvent(event);
        return;
    }
    // Above or below the list, the row at that edge is the one under the pointer.
    const int y = std::clamp(event->position().toPoint().y(), 0, viewport()->height() - 1);
    const QModelIndex target = indexAt(QPoint(viewport()->width() / 2, y));
    if (!target.isValid() || !dragged_.isValid())
        return;
    std::optional<std::size_t> dragged = static_cast<std::size_t>(dragged_.row());
    if (!files->exchangeRowTexts(dragged, static_cast<std::size_t>(target.row())))
        return;
    const QModelIndex moved = files->index(target.row());
    setCurrentIndex(moved);
    dragged_ = moved;
    scrollNear(target.row(), y);
}

void FileListView::mouseReleaseEvent(QMouseEvent* event)
{
    dragging_ = false;
    viewport()->unsetCursor();
    QTreeView::mouseReleaseEvent(event);
}

void FileListView::showDragPointer()
{
    const auto pointer = LoadPointerFile(dragPointerFile_);
    viewport()->setCursor(pointer.value_or(QCursor(Qt::DragMoveCursor)));
}

// Near the top or bottom edge the next row that way comes into view, so a row can be
// carried past what the list shows.
void FileListView::scrollNear(int row, int pointerY)
{
    const int edge = std::max(1, sizeHintForRow(row));
    const int rows = model()->rowCount();
    if (pointerY < edge && row > 0)
        scrollTo(model()->index(row - 1, 0));
    else if (pointerY >= viewport()->height() - edge && row + 1 < rows)
        scrollTo(model()->index(row + 1, 0));
}

}  // namespace quorvane
