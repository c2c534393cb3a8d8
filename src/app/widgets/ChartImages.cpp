/*
 * Renders a ChartPicture into an in-memory PNG or SVG. Each draws the picture over a rectangle of
 * the requested size, and throws Failure when the encoder or the painter cannot be set up.
 */
#include "ChartImages.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "ChartMessages.h"
#include "ChartPicture.h"
#include "ErrorReport.h"

namespace quorvane {

QByteArray ChartPng(const ChartPicture& picture, QSize size, qreal pixelRatio)
{
    // The image holds size times pixelRatio device pixels, so 800×600 at 2 gives 1600×1200, while
    // painting stays in logical units.
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    QPainter painter(&image);
    picture.paint(painter, QRectF(QPointF(0, 0), size));
    painter.end();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw Failure(messages::kChartPngNotMade);
    return bytes;
}

QByteArray ChartSvg(const ChartPicture& picture, QSize size, const QString& title)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    // A matching view box keeps one SVG unit per layout pixel.
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    // Pixels as the screen's: the picture's fonts are given in pixels.
    svg.setResolution(96);
    QPainter painter;
    if (!painter.begin(&svg))
        throw Failure(messages::kChartSvgNotMade);
    picture.paint(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    return bytes;
}

}  // namespace quorvane
