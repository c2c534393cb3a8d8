/*
 * Shows the results list's chart in a window of its own: a spin box chooses the bar count, a
 * scrolled ChartCanvas paints a ChartPicture of the window's data_, and two buttons save that
 * picture as PNG or SVG. Each results-model change goes to tableChanged, which marks data_ stale
 * and queues one refresh. refresh rebuilds data_ from the table and hands it back to the canvas,
 * which keeps only a pointer to it.
 */
#include "ChartWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "ChartImages.h"
#include "ChartMessages.h"
#include "ChartPicture.h"
#include "OutputFile.h"
#include "Prompts.h"
#include "ResultsModel.h"
#include "PromptedSave.h"

namespace quorvane {
namespace {

// The bar chart's choice of sizes; the chart keeps this many words, so choosing fewer
// costs no recount.
constexpr int kMaxBars = 100;
constexpr int kDefaultBars = 20;

QString Text(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// The painted part: the picture at the widget's size, never smaller than its labels need.
class ChartCanvas final : public QWidget {
public:
    using QWidget::QWidget;

    // Keeps a pointer, not a copy, so `data` must outlive the canvas. The minimum size follows the
    // chosen bars' labels, and below it the scroll area shows scroll bars.
    void setChart(const ChartData& data, std::size_t bars)
    {
        data_ = &data;
        bars_ = bars;
        setMinimumSize(picture().minimumSize());
        update();
    }

    // Makes a new picture on each call, so it follows the current font and bar count. The font is
    // pinned to the pixel size it resolves to, because the picture measures in pixels. setChart
    // must come first, since data_ is dereferenced.
    ChartPicture picture() const
    {
        QFont font = this->font();
        font.setPixelSize(QFontInfo(font).pixelSize());
        return ChartPicture(*data_, bars_, font);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        picture().paint(painter, QRectF(rect()));
    }

private:
    const ChartData* data_ = nullptr;
    std::size_t bars_ = 0;
};

ChartWindow* ChartWindow::showFor(ResultsModel& results, Prompts& prompts, QWidget* owner)
{
    // Only a ChartWindow that is a direct child of owner is reused. The constructor parents it to
    // owner, so a second call finds the first window.
    auto* chart = owner->findChild<ChartWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (!chart)
        chart = new ChartWindow(results, prompts, owner);
    chart->show();
    chart->raise();
    chart->activateWindow();
    return chart;
}

ChartWindow::ChartWindow(ResultsModel& results, Prompts& prompts, QWidget* owner)
    : QWidget(owner, Qt::Window), results_(results), prompts_(prompts)
{
    setObjectName(QStringLiteral("ChartWindow"));
    setWindowTitle(Text(messages::kChartWindowTitle));

    topCount_ = new QSpinBox(this);
    topCount_->setObjectName(QStringLiteral("ChartTopCount"));
    topCount_->setRange(1, kMaxBars);
    topCount_->setValue(kDefaultBars);
    auto* topCountLabel = new QLabel(Text(messages::kChartTopCount), this);
    topCountLabel->setBuddy(topCount_);
    auto* savePng = new QPushButton(Text(messages::kChartSavePng), this);
    savePng->setObjectName(QStringLiteral("ChartSavePng"));
    auto* saveSvg = new QPushButton(Text(messages::kChartSaveSvg), this);
    saveSvg->setObjectName(QStringLiteral("ChartSaveSvg"));

    canvas_ = new ChartCanvas(this);
    canvas_->setObjectName(QStringLiteral("ChartCanvas"));
    // data_ is still default-made here. stale_ starts true, so the first showEvent fills it before
    // anything is seen.
    canvas_->setChart(data_, kDefaultBars);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(canvas_);
    scroll->setWidgetResizable(true);

    auto* controls = new QHBoxLayout;
    controls->addWidget(topCountLabel);
    controls->addWidget(topCount_);
    controls->addStretch();
    controls->addWidget(savePng);
    controls->addWidget(saveSvg);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(scroll, 1);

    // Connected after setValue, so the initial value does not redraw. A new count redraws from the
    // data already held, with no recount.
    connect(topCount_, &QSpinBox::valueChanged, this,
            [this](int bars) { canvas_->setChart(data_, static_cast<std::size_t>(bars)); });
    connect(savePng, &QPushButton::clicked, this, [this] { save(ImageKind::Png); });
    connect(saveSvg, &QPushButton::clicked, this, [this] { save(ImageKind::Svg); });
    connect(&results_, &QAbstractItemModel::modelReset, this, &ChartWindow::tableChanged);
    connect(&results_, &QAbstractItemModel::layoutChanged, this, &ChartWindow::tableChanged);
    connect(&results_, &QAbstractItemModel::rowsRemoved, this, &ChartWindow::tableChanged);
    connect(&results_, &QAbstractItemModel::rowsInserted, this, &ChartWindow::tableChanged);
    connect(&results_, &QAbstractItemModel::dataChanged, this, &ChartWindow::tableChanged);

    // Room for twenty bars and a wide curve, within the screen.
    const int line = fontMetrics().height();
    // With a 16-pixel line this asks for 1152×704, then shrinks to the screen's available area,
    // using owner's screen when there is one.
    QSize size(72 * line, 44 * line);
    if (const QScreen* screen = owner ? owner->screen() : this->screen())
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

void ChartWindow::showEvent(QShowEvent* event)
{
    if (stale_)
        refresh();
    QWidget::showEvent(event);
}

// Changes come in bursts (marks of many rows, a reset after removals): one redraw after
// the burst, and none while the window is closed.
void ChartWindow::tableChanged()
{
    stale_ = true;
    // Five dataChanged signals in one pass set stale_ five times but queue one timer. While
    // hidden, nothing is queued and showEvent catches up.
    if (!isVisible() || refreshQueued_)
        return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared first, so a change after this point queues again. If the window has hidden
        // meanwhile, stale_ is left for showEvent.
        refreshQueued_ = false;
        if (stale_ && isVisible())
            refresh();
    });
}

void ChartWindow::refresh()
{
    // Keeps kMaxBars words whatever the spin box says. The canvas then gets the spin box's current
    // value, not the default.
    data_ = MakeChartData(results_.table(), kMaxBars);
    stale_ = false;
    canvas_->setChart(data_, static_cast<std::size_t>(topCount_->value()));
}

// Written whole or not at all, as the results' text file is.
void ChartWindow::save(ImageKind kind)
{
    const bool png = kind == ImageKind::Png;
    const std::optional<std::string> path = ChooseSaveDestination(
        prompts_, Text(png ? messages::kChartSavePngTitle : messages::kChartSaveSvgTitle),
        Text(png ? messages::kChartPngFilter : messages::kChartSvgFilter),
        png ? QStringLiteral(".png") : QStringLiteral(".svg"));
    if (!path)
        return;
    const auto write = [&] {
        // Taken from the canvas at its present size, so the file matches the window. The bytes are
        // made before OutputFile is.
        const ChartPicture picture = canvas_->picture();
        const QByteArray bytes = png ? ChartPng(picture, canvas_->size(), canvas_->devicePixelRatioF())
                                     : ChartSvg(picture, canvas_->size(), windowTitle());
        OutputFile file(*path);
        file.write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        file.commit();
    };
    WriteAndTell(prompts_, write, Text(messages::kChartNotSavedTitle), messages::kChartNotSaved);
}

}  // namespace quorvane
