/*
 * Draws the word-count chart with QPainter: a left panel of horizontal bars for the top words, and
 * a right panel plotting count against rank on log-log axes. Every measure comes from the font's
 * line height, so the layout scales with the font. paint lays out the margins, an optional
 * summed-across-files note and the two panels, then calls paintBars and paintCurve, each of which
 * starts with paintTitle. minimumSize gives the size below which the rows and the curve no longer
 * fit.
 */
#include "ChartPicture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "ChartMessages.h"
#include "DisplayText.h"

namespace quorvane {
namespace {

const QColor kInk(0x20, 0x20, 0x20);
const QColor kMuted(0x66, 0x66, 0x66);
const QColor kGrid(0xdd, 0xdd, 0xdd);
const QColor kBar(0x3b, 0x6e, 0xb4);

// Measures in lines of text.
constexpr qreal kTitleLines = 2.0;
constexpr qreal kBarRowLines = 1.35;
constexpr qreal kPanelMinWidthLines = 24.0;
constexpr qreal kCurveMinHeightLines = 18.0;
constexpr qsizetype kMarkedPointsAtMost = 30;

QString Text(const char* text) { return QString::fromUtf8(text); }

// "1", "10", "10²", "10³", ...
QString Decade(int exponent)
{
    // Superscript digits are looked up by each decimal digit of the exponent, so 23 gives "10²³".
    if (exponent == 0)
        return QStringLiteral("1");
    QString text = QStringLiteral("10");
    if (exponent == 1)
        return text;
    static const char16_t kSuperscripts[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    const QString digits = QString::number(exponent);
    for (const QChar digit : digits)
        text += QChar(kSuperscripts[digit.digitValue()]);
    return text;
}

// The smallest power of ten, from 10 up, not below `value`: where a log axis ends.
int DecadesFor(std::uint64_t value)
{
    // Starts at 1, so 0, 1 and 10 all give one decade and a scale never divides by zero; 11 gives
    // 2, and 1000 gives 3.
    int exponent = 1;
    for (double top = 10; top < static_cast<double>(value); top *= 10)
        ++exponent;
    return exponent;
}

// Zero is taken as 1, so it plots at the axis start instead of at minus infinity.
double LogOf(std::uint64_t value) { return std::log10(static_cast<double>(std::max<std::uint64_t>(value, 1))); }

std::size_t ShownBars(const ChartData& data, std::size_t bars) { return std::min(bars, data.top.size()); }

// One log axis: where a value falls between the plot's ends.
struct LogScale {
    qreal start;
    qreal end;
    int decades;
    // The position is linear in the logarithm: with start 100, end 400 and 3 decades, log 1 falls
    // at 200. The y scale runs from bottom to top, so its end is smaller than its start.
    qreal at(double log) const { return start + (end - start) * log / decades; }
};

// A bar's word as its label: control characters spelled out and characters XML cannot
// hold replaced, so every word shows and an SVG holding it stays valid.
QString ChartLabel(const ChartBar& bar)
{
    QString label = QString::fromStdString(DisplayText(bar.word));
    for (QChar& c : label) {
        // U+FFFE and U+FFFF are noncharacters, which XML forbids.
        if (c == QChar(0xFFFE) || c == QChar(0xFFFF))
            c = QChar::ReplacementCharacter;
    }
    if (bar.shortened)
        label += QChar(0x2026);
    return label;
}

}  // namespace

ChartPicture::ChartPicture(const ChartData& data, std::size_t bars, QFont font)
    : data_(data), bars_(bars), font_(std::move(font)), titleFont_(font_)
{
    titleFont_.setBold(true);
}

qreal ChartPicture::lineHeight() const { return QFontMetricsF(font_).height(); }

QSize ChartPicture::minimumSize() const
{
    const qreal line = lineHeight();
    const qreal bars = (kTitleLines + kBarRowLines * static_cast<qreal>(ShownBars(data_, bars_))) * line;
    const qreal note = data_.summedAcrossFiles ? 1.5 * line : 0;
    // Two panels of 24 lines each, the 2-line gap between them and a one-line margin on each side
    // make 52 lines, which is 780 pixels at a 15-pixel line.
    const qreal width = (2 * kPanelMinWidthLines + 4) * line;
    // Takes the taller of the bar rows or the curve, plus both margins and the note. With 10 bars
    // at a 15-pixel line the rows need 232.5 and the curve 270, giving 300, or 322.5 with the
    // note, rounded up to 323.
    const qreal height = std::max(bars, kCurveMinHeightLines * line) + 2 * line + note;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void ChartPicture::paint(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(area, Qt::white);
    painter.setFont(font_);
    painter.setPen(kInk);

    const qreal line = lineHeight();
    QRectF content = area.adjusted(line, line, -line, -line);
    if (data_.summedAcrossFiles) {
        const QRectF note(content.left(), content.bottom() - line, content.width(), line);
        painter.setPen(kMuted);
        painter.drawText(note, Qt::AlignLeft | Qt::AlignVCenter, Text(messages::kChartSummedNote));
        painter.setPen(kInk);
        // The note sits on the content's last line, and 1.5 lines are taken off the panels for it.
        content.setBottom(content.bottom() - 1.5 * line);
    }
    // With no words, only a centred message is drawn and neither panel is painted.
    if (data_.wordCount == 0) {
        painter.drawText(content, Qt::AlignCenter, Text(messages::kChartNoWords));
        painter.restore();
        return;
    }
    const qreal gap = 2 * line;
    // Two equal panels sit either side of a 2-line gap.
    const qreal panelWidth = (content.width() - gap) / 2;
    paintBars(painter, QRectF(content.left(), content.top(), panelWidth, content.height()));
    paintCurve(painter, QRectF(content.right() - panelWidth, content.top(), panelWidth, content.height()));
    painter.restore();
}

void ChartPicture::paintTitle(QPainter& painter, const QRectF& panel, const QString& title) const
{
    painter.save();
    painter.setFont(titleFont_);
    painter.setPen(kInk);
    const QRectF place(panel.left(), panel.top(), panel.width(), 1.5 * lineHeight());
    const QString shown = QFontMetricsF(titleFont_).elidedText(title, Qt::ElideRight, place.width());
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter.restore();
}

void ChartPicture::paintBars(QPainter& painter, const QRectF& panel) const
{
    const std::size_t shown = ShownBars(data_, bars_);
    paintTitle(painter, panel,
               Text(messages::kChartTopTitle).arg(shown).arg(static_cast<qulonglong>(data_.wordCount)));
    // With no bars, only the title shows.
    if (shown == 0)
        return;
    const qreal line = lineHeight();
    const QRectF body = panel.adjusted(0, kTitleLines * line, 0, 0);
    // Rows share the body height but stay between 1.35 and 2 lines tall; below minimumSize the
    // rows can run past the panel.
    const qreal row = std::clamp(body.height() / static_cast<qreal>(shown), kBarRowLines * line, 2 * line);
    const QFontMetricsF metrics(font_);

    std::vector<QString> labels;
    qreal labelWidth = 0;
    for (std::size_t i = 0; i < shown; ++i) {
        labels.push_back(ChartLabel(data_.top[i]));
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(labels.back()));
    }
    // Labels get at most 40% of the body width; longer ones are elided when drawn.
    labelWidth = std::min(labelWidth, 0.4 * body.width());
    // Bars scale to the first bar's count, taken as at least 1 so the division below never divides
    // by zero.
    const std::uint64_t largest = std::max<std::uint64_t>(data_.top.front().count, 1);
    // Leaves room for the text of that count plus one line after the bars.
    const qreal countWidth = metrics.horizontalAdvance(QString::number(largest)) + line;
    const qreal barLeft = body.left() + labelWidth + 0.5 * line;
    // Never below one pixel, even in a panel too narrow for the labels and counts.
    const qreal barRoom = std::max<qreal>(body.right() - countWidth - barLeft, 1);

    for (std::size_t i = 0; i < shown; ++i) {
        const ChartBar& bar = data_.top[i];
        const qreal top = body.top() + static_cast<qreal>(i) * row;
        const QRectF label(body.left(), top, labelWidth, row);
        painter.setPen(kInk);
        painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(labels[i], Qt::ElideRight, labelWidth));
        // The length is proportional to the largest count, and at least one pixel: with 300 pixels
        // of room and a largest count of 50, a count of 10 gets 60.
        const qreal length = std::max<qreal>(barRoom * static_cast<qreal>(bar.count) / static_cast<qreal>(largest), 1);
        // The bar fills the middle 70% of its row.
        painter.fillRect(QRectF(barLeft, top + 0.15 * row, length, 0.7 * row), kBar);
        painter.drawText(QRectF(barLeft + length + 0.3 * line, top, countWidth, row), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(bar.count));
    }
    painter.setPen(kMuted);
    // A baseline runs along the left ends of the bars, down through all the rows.
    painter.drawLine(QPointF(barLeft, body.top()), QPointF(barLeft, body.top() + static_cast<qreal>(shown) * row));
}

void ChartPicture::paintCurve(QPainter& painter, const QRectF& panel) const
{
    paintTitle(painter, panel, Text(messages::kChartCurveTitle));
    const qreal line = lineHeight();
    const QFontMetricsF metrics(font_);
    // The rank axis spans up to the number of words, and the count axis up to the first curve
    // point's count.
    const int rankDecades = DecadesFor(data_.wordCount);
    const int countDecades = DecadesFor(data_.curve.front().count);
    qreal tickWidth = 0;
    for (int k = 0; k <= countDecades; ++k)
        tickWidth = std::max(tickWidth, metrics.horizontalAdvance(Decade(k)));

    const QRectF body = panel.adjusted(0, kTitleLines * line, 0, 0);
    // The left side leaves room for the rotated axis title, the tick labels and a half line; the
    // bottom keeps 2.8 lines for the tick labels and the rank title.
    const QRectF plot = body.adjusted(1.5 * line + tickWidth + 0.5 * line, 0.5 * line, -line, -2.8 * line);
    // Rank 1 and count 1 sit a little inside the axes, so the curve never hides in them.
    const qreal inset = 0.5 * line;
    const LogScale x{plot.left() + inset, plot.right(), rankDecades};
    const LogScale y{plot.bottom() - inset, plot.top(), countDecades};
    const qreal tick = 0.3 * line;

    // Grid and labels at each power of ten, short ticks at its multiples.
    auto decadeLines = [&](const LogScale& scale, bool horizontal) {
        // Minor ticks are drawn only when a decade spans more than 2 lines, so they do not crowd.
        const bool minor = std::abs(scale.end - scale.start) / scale.decades > 2 * line;
        for (int k = 0; k <= scale.decades; ++k) {
            const qreal at = scale.at(k);
            painter.setPen(kGrid);
            if (horizontal)
                painter.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
            else
                painter.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
            painter.setPen(kInk);
            if (horizontal)
                painter.drawText(QRectF(plot.left() - tickWidth - 0.5 * line, at - line, tickWidth, 2 * line),
                                 Qt::AlignRight | Qt::AlignVCenter, Decade(k));
            else
                painter.drawText(QRectF(at - 2 * line, plot.bottom() + tick, 4 * line, line),
                                 Qt::AlignHCenter | Qt::AlignTop, Decade(k));
            // The last power of ten has no multiples within the axis.
            if (!minor || k == scale.decades)
                continue;
            painter.setPen(kMuted);
            for (int m = 2; m <= 9; ++m) {
                // Multiples sit at the decade plus log10(m), so 2 falls 0.301 of the way to the
                // next power.
                const qreal between = scale.at(k + std::log10(m));
                if (horizontal)
                    painter.drawLine(QPointF(plot.left(), between), QPointF(plot.left() + tick, between));
                else
                    painter.drawLine(QPointF(between, plot.bottom()), QPointF(between, plot.bottom() - tick));
            }
        }
    };
    decadeLines(x, false);
    decadeLines(y, true);

    painter.setPen(kMuted);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());

    painter.setPen(kInk);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 1.5 * line, plot.width(), line), Qt::AlignHCenter | Qt::AlignTop,
                     Text(messages::kChartRankAxis));
    painter.save();
    // Rotating about the left middle makes the count title run from bottom to top beside the axis.
    painter.translate(body.left() + 0.5 * line, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, -0.5 * line, plot.height(), line), Qt::AlignCenter,
                     Text(messages::kChartCountAxis));
    painter.restore();

    QPolygonF points;
    points.reserve(static_cast<qsizetype>(data_.curve.size()));
    for (const RankPoint& p : data_.curve)
        points.append(QPointF(x.at(LogOf(p.rank)), y.at(LogOf(p.count))));
    painter.setPen(QPen(kBar, 2));
    painter.drawPolyline(points);
    // A short curve shows where its ranks are.
    if (points.size() <= kMarkedPointsAtMost) {
        painter.setBrush(kBar);
        for (const QPointF& point : points)
            painter.drawEllipse(point, 3, 3);
    }
}

}  // namespace quorvane
