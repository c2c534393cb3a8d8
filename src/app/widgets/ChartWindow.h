#pragma once
#include <QWidget>

#include "ChartData.h"

class QSpinBox;

namespace quorvane {

class ChartCanvas;
class Prompts;
class ResultsModel;

// The chart of the results list, in a window of its own beside the main window: the
// most frequent marked words and the count of every rank, as many bars as asked for,
// saved as PNG or SVG. It follows the list: a new count, a filter, a removed row or a
// changed mark redraws it, at once while it shows, else when it shows again.
class ChartWindow final : public QWidget {
    Q_OBJECT
public:
    // Shows the chart of `results` and brings it to the front, making it on first use.
    // One chart per `owner`, which it stays above and goes with.
    static ChartWindow* showFor(ResultsModel& results, Prompts& prompts, QWidget* owner);

    ChartWindow(ResultsModel& results, Prompts& prompts, QWidget* owner);

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class ImageKind { Png, Svg };
    void save(ImageKind kind);
    void tableChanged();
    void refresh();

    ResultsModel& results_;
    Prompts& prompts_;
    ChartData data_;
    bool stale_ = true;
    bool refreshQueued_ = false;
    QSpinBox* topCount_;
    ChartCanvas* canvas_;
};

}  // namespace quorvane
