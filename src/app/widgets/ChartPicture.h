#pragma once
#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

#include "ChartData.h"

class QPainter;

namespace quorvane {

// The chart as one picture, painted alike on the screen, into a PNG and into an SVG:
// the most frequent words as horizontal bars, beside the count of every rank on
// log-log axes. Dark on white whatever the desktop's colours, so a saved file looks as
// the window does. Measures come from the font, given in pixels, so every device lays
// it out the same.
class ChartPicture {
public:
    ChartPicture(const ChartData& data, std::size_t bars, QFont font);

    // Room for every bar's label without overlap, and for the curve's axes.
    QSize minimumSize() const;
    void paint(QPainter& painter, const QRectF& area) const;

private:
    void paintBars(QPainter& painter, const QRectF& panel) const;
    void paintCurve(QPainter& painter, const QRectF& panel) const;
    void paintTitle(QPainter& painter, const QRectF& panel, const QString& title) const;
    qreal lineHeight() const;

    const ChartData& data_;
    std::size_t bars_;
    QFont font_;
    QFont titleFont_;
};

}  // namespace quorvane
