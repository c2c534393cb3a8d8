// The window's controls and their arrangement. Sizes are the original design's, in
// twips, turned into pixels for this screen; layouts let both lists take up what
// the window gains when it grows.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

#include "CaptionProgressBar.h"
#include "FileListModel.h"
#include "FileListView.h"
#include "Form1.h"
#include "Messages.h"
#include "ResultsModel.h"

namespace quorvane {
namespace {

// At 96 dpi, twips(120) = 120*96/1440 + 0.5 = 8.5, which truncates to 8 px.
constexpr int kMargin = 120;       // around the window and between its two columns
// Used only to derive the window's designed width below; 7800 twips is 520 px at 96 dpi.
constexpr int kColumnWidth = 7800; // each of the two columns
// The minimum height of every button and of the progress bar; 405 twips is 27 px at 96 dpi.
constexpr int kButtonHeight = 405;
// The vertical gap inside each 2×2 button grid and between the rows of both columns; 105 twips is
// 7 px at 96 dpi.
constexpr int kRowGap = 105;

constexpr const char* kFileListTip =
    "Drag and drop files here. Double-click item to remove it. Move | line to right and out of window "
    "to reveal full names.";
constexpr const char* kResultsTip =
    "Double-click item to remove it. Move | line to right and out of window to reveal full names.";

// Builds a flat, single-selection, read-only report list. The type defaults to QTreeView, and the
// file list passes FileListView instead. The caller's parent owns the new widget.
template <class View = QTreeView>
View* MakeReportList(const char* name, const char* tip, QWidget* parent)
{
    auto* list = new View(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setToolTip(QString::fromUtf8(tip));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setItemsExpandable(false);
    list->setAlternatingRowColors(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With no stretch, columns keep the widths they are given, so a wide column can run past the
    // view's edge.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionsMovable(false);
    return list;
}

}  // namespace

// Converts twips (1/1440 inch) to pixels at the screen's logical DPI. It rounds halves up for
// non-negative input: 1575 twips at 144 dpi gives 157.5 + 0.5, which truncates to 158.
int Form1::twips(int value) const
{
    const QScreen* screen = this->screen();
    // Falls back to 96 dpi when the widget has no screen.
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return static_cast<int>(value * dpi / 1440.0 + 0.5);
}

// Builds every control into member pointers. fileModel_ and resultsModel_ must already exist,
// since both lists attach to them here.
void Form1::buildLayout()
{
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Background"));
    setCentralWidget(central);

    // Stores the new button in the member passed by reference. The fixed vertical policy keeps
    // buttons from taking extra height.
    auto button = [&](QPushButton*& slot, const char* name, const char* caption, QWidget* parent) {
        slot = new QPushButton(QString::fromUtf8(caption), parent);
        slot->setObjectName(QString::fromLatin1(name));
        slot->setMinimumHeight(twips(kButtonHeight));
        slot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        slot->setAutoDefault(false);
        return slot;
    };
    auto option = [&](QRadioButton*& slot, const char* name, const char* caption, QWidget* parent) {
        slot = new QRadioButton(QString::fromUtf8(caption), parent);
        slot->setObjectName(QString::fromLatin1(name));
        return slot;
    };
    // Frames are children of the central widget and fixed in height, so any added height goes to
    // the lists.
    auto frame = [&](QGroupBox*& slot, const char* name, const char* caption, int height) {
        slot = new QGroupBox(QString::fromUtf8(caption), central);
        slot->setObjectName(QString::fromLatin1(name));
        slot->setMinimumHeight(twips(height));
        slot->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        return slot;
    };
    // Lays out a and b over c and d. The equal column stretch splits the width evenly between the
    // two button columns.
    auto buttonGrid = [&](QWidget* a, QWidget* b, QWidget* c, QWidget* d) {
        auto* grid = new QGridLayout;
        grid->setHorizontalSpacing(twips(kMargin));
        grid->setVerticalSpacing(twips(kRowGap));
        grid->addWidget(a, 0, 0);
        grid->addWidget(b, 0, 1);
        grid->addWidget(c, 1, 0);
        grid->addWidget(d, 1, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        return grid;
    };
    // Two option buttons, with the "?" button at the right of the frame when there is one.
    auto framed = [&](QGroupBox* box, QWidget* first, QWidget* second, QPushButton* help) {
        // The grid becomes the box's layout. Its margins of 240 and 60 twips are 16 and 4 px at 96
        // dpi.
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(twips(240), twips(60), twips(240), twips(60));
        grid->setVerticalSpacing(twips(60));
        grid->addWidget(first, 0, 0);
        // The second widget is optional; Frame4 holds only its check box.
        if (second)
            grid->addWidget(second, 1, 0);
        grid->setColumnStretch(0, 1);
        if (help) {
            // The "?" button is at least 360 twips wide, or as wide as its own hinted height if
            // that is larger.
            help->setFixedWidth(std::max(twips(360), help->sizeHint().height()));
            help->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // Sits in row 0 beside the first option, at the top right.
            grid->addWidget(help, 0, 1, Qt::AlignTop | Qt::AlignRight);
        }
    };

    // Left column: the file list, its commands and the options.
    ListView1 = MakeReportList<FileListView>("ListView1", kFileListTip, central);
    ListView1->setModel(fileModel_);
    // 1575 twips is 105 px at 96 dpi.
    ListView1->setMinimumHeight(twips(1575));
    button(PushButton1, "PushButton1", "Add File(s)", central);
    button(PushButton5, "PushButton5", "Add All File(s) In Folder", central);
    button(PushButton4, "PushButton4", "Clear List", central);
    button(PushButton8, "PushButton8", "Load Sample/Example Files", central);

    frame(Frame1, "Frame1", "Options", 1110);
    option(Option2, "Option2", "Give one count for all files", Frame1);
    option(Option1, "Option1", "Give separate counts for each file", Frame1);
    // Frame1 has no help button.
    framed(Frame1, Option2, Option1, nullptr);

    frame(Frame3, "Frame3", "Processing Speed Option", 1020);
    option(Option3, "Option3", "MS Access Method (faster)", Frame3);
    option(Option4, "Option4", "Regular Text Method (slower)", Frame3);
    button(PushButton10, "PushButton10", "?", Frame3);
    framed(Frame3, Option3, Option4, PushButton10);

    frame(Frame4, "Frame4", "Case Option", 705);
    Check3 = new QCheckBox(QStringLiteral("Ignore letter case when considering duplicates"), Frame4);
    Check3->setObjectName(QStringLiteral("Check3"));
    framed(Frame4, Check3, nullptr, nullptr);

    frame(Frame5, "Frame5", "Count Placement Option", 1020);
    option(Option6, "Option6", "Show count after words", Frame5);
    option(Option5, "Option5", "Show count before words", Frame5);
    button(PushButton11, "PushButton11", "?", Frame5);
    framed(Frame5, Option6, Option5, PushButton11);

    // The file list alone has stretch 1, so it takes all of the left column's extra height.
    auto* left = new QVBoxLayout;
    left->setSpacing(twips(kRowGap));
    left->addWidget(ListView1, 1);
    left->addLayout(buttonGrid(PushButton1, PushButton5, PushButton4, PushButton8));
    left->addWidget(Frame1);
    left->addWidget(Frame3);
    left->addWidget(Frame4);
    left->addWidget(Frame5);

    // Right column: the count, the results and what can be done with them.
    button(PushButton12, "PushButton12", "Start Counting Frequency", central);
    // Uses the template's default, a plain QTreeView.
    ListView2 = MakeReportList("ListView2", kResultsTip, central);
    ListView2->setModel(resultsModel_);
    // 3735 twips is 249 px at 96 dpi.
    ListView2->setMinimumHeight(twips(3735));
    button(PushButton6, "PushButton6", "Save Results As Text File", central);
    button(PushButton7, "PushButton7", "Save Results As Excel File", central);
    button(PushButton3, "PushButton3", "Copy Results To Clipboard", central);
    button(PushButton9, "PushButton9", "Clear Results", central);
    frame(Frame2, "Frame2", "Additional Software", 880);
    button(PushButton2, "PushButton2", "Count Word Frequency In MS Word Docs", Frame2);
    {
        // Gives Frame2 the same inner margins that framed() gives the other frames.
        auto* inner = new QVBoxLayout(Frame2);
        inner->setContentsMargins(twips(240), twips(60), twips(240), twips(60));
        inner->addWidget(PushButton2);
    }
    ProgressBar1 = new CaptionProgressBar(central);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // A range of 0 to 100 matches the clamp in setProgress.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(true);
    ProgressBar1->setAlignment(Qt::AlignCenter);
    ProgressBar1->setMinimumHeight(twips(kButtonHeight));
    ProgressBar1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // This must follow the creation of ProgressBar1 above, because setProgress writes to it.
    setProgress(0, QString::fromLatin1(messages::kProgressBarResting));

    auto* right = new QVBoxLayout;
    right->setSpacing(twips(kRowGap));
    right->addWidget(PushButton12);
    right->addWidget(ListView2, 1);
    right->addLayout(buttonGrid(PushButton6, PushButton7, PushButton3, PushButton9));
    right->addWidget(Frame2);
    right->addWidget(ProgressBar1);

    // Both columns stretch equally, so they share any extra width evenly.
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(twips(kMargin), twips(kMargin), twips(kMargin), twips(kMargin));
    columns->setSpacing(twips(kMargin));
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    // Keyboard order follows the two columns, top to bottom.
    QWidget* order[] = {ListView1, PushButton1, PushButton5, PushButton4, PushButton8, Option2, Option1,
                        Option3,   Option4,     PushButton10, Check3,     Option6,     Option5, PushButton11,
                        PushButton12, ListView2, PushButton6, PushButton7, PushButton3, PushButton9, PushButton2};
    // Links each widget to the next: 21 widgets give 20 setTabOrder calls.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // 2*7800 + 3*120 = 15960 twips and 6990 twips, which at 96 dpi are 1064 × 466 px.
    const QSize designed(twips(2 * kColumnWidth + 3 * kMargin), twips(6990));
    setMinimumSize(minimumSizeHint());
    // Grows the designed size to at least the layout's minimum, so larger fonts or DPI don't clip
    // controls.
    resize(designed.expandedTo(minimumSizeHint()));
}

// Column i of the results list takes the width in twips of the table's column i. Header stretch is
// off, so these widths hold.
void Form1::applyColumnWidths()
{
    const auto& columns = resultsModel_->table().columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        ListView2->setColumnWidth(static_cast<int>(i), twips(columns[i].widthTwips));
}

// Re-run this after the busy state changes.
void Form1::applyPointers()
{
    // While a run shows the wait pointer, the hover rules leave it alone.
    const QCursor hand = handPointer_.value_or(QCursor(Qt::ArrowCursor));
    for (QPushButton* b : {PushButton1, PushButton2, PushButton3, PushButton4, PushButton5, PushButton6,
                           PushButton7, PushButton8, PushButton9, PushButton10, PushButton11, PushButton12}) {
        // Unsetting lets each button inherit the central widget's wait cursor.
        if (isBusy())
            b->unsetCursor();
        else
            b->setCursor(hand);
    }
    centralWidget()->setCursor(isBusy() ? Qt::WaitCursor : Qt::ArrowCursor);
}

void Form1::setProgress(int percent, const QString& caption)
{
    // For example, 150 shows as 100 and -5 as 0.
    ProgressBar1->setValue(std::clamp(percent, 0, 100));
    ProgressBar1->setCaption(caption);
}

}  // namespace quorvane
