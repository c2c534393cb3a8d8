#pragma once
#include <QWidget>

#include "InputReport.h"

class QLabel;
class QPushButton;
class QTreeView;

namespace quorvane {

class InputReportModel;
class Prompts;

// The input report of the last count, in a window of its own beside the main window:
// a row per file with how it was read and what it gave, copied or saved as the
// tab-separated text `quorvane count --report` writes.
class InputReportWindow final : public QWidget {
    Q_OBJECT
public:
    // Shows `report`, the window's own copy of it, and brings the window to the front,
    // making it on first use. One window per `owner`, which it stays above and goes with.
    static InputReportWindow* showFor(const InputReport& report, Prompts& prompts, QWidget* owner);

    InputReportWindow(Prompts& prompts, QWidget* owner);

    void setReport(InputReport report);

private:
    std::string reportText() const;
    void copy();
    void save();

    Prompts& prompts_;
    InputReportModel* model_;
    QLabel* summary_;
    QTreeView* table_;
    QPushButton* copyButton_;
    QPushButton* saveButton_;
};

}  // namespace quorvane
