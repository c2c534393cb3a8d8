#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>

namespace quorvane {

class ChartPicture;

// The chart as the bytes of an image file, laid out at `size` in pixels as on the
// screen. A PNG has `pixelRatio` device pixels to each, so it is as sharp as the screen;
// an SVG is titled `title`. Failures throw Failure.
QByteArray ChartPng(const ChartPicture& picture, QSize size, qreal pixelRatio);
QByteArray ChartSvg(const ChartPicture& picture, QSize size, const QString& title);

}  // namespace quorvane
