/*
 * Builds the find bar's row of controls and turns every edit into one delayed filterChanged
 * signal. Each text or spin-box change restarts a single-shot timer, and the signal comes only
 * from its timeout, or from Enter while it is still pending. Listeners then read the current text,
 * case choice and minimums through filter(), and report back with showRowCount(). open() shows a
 * hidden bar and announces the filter it still holds at once.
 */
#include "FindBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include "Messages.h"

namespace quorvane {
namespace {

constexpr int kTypingPauseMs = 250;

QSpinBox* MakeMinimum(const char* name, const char* caption, QWidget* parent)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    // The lower bound of zero lets every row through by default, and it keeps the later casts to
    // unsigned counts from wrapping; the upper bound fits in an int.
    box->setRange(0, 999999999);
    box->setPrefix(QString::fromUtf8(caption));
    box->setAccelerated(true);
    // Narrower than its range asks, so the text field keeps room in a narrow window.
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return box;
}

}  // namespace

FindBar::FindBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FindBar"));
    auto* label = new QLabel(QStringLiteral("F&ind:"), this);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("FindText"));
    text_->setPlaceholderText(QStringLiteral("text in the word, or * and ?"));
    text_->setClearButtonEnabled(true);
    text_->setMinimumWidth(text_->fontMetrics().averageCharWidth() * 16);
    label->setBuddy(text_);
    minimumCount_ = MakeMinimum("FindMinimumCount", "count ≥ ", this);
    minimumCount_->setToolTip(QStringLiteral("Only words counted at least this often"));
    minimumLength_ = MakeMinimum("FindMinimumLength", "length ≥ ", this);
    minimumLength_->setToolTip(QStringLiteral("Only words of at least this many characters"));
    rowCount_ = new QLabel(this);
    rowCount_->setObjectName(QStringLiteral("FindRowCount"));
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("FindClose"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Close the find bar and show every row (Esc)"));
    close->setAutoRaise(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    row->addWidget(text_, 1);
    row->addWidget(minimumCount_);
    row->addWidget(minimumLength_);
    row->addWidget(rowCount_);
    row->addWidget(close);
    // Giving the bar focus hands it on to the text field.
    setFocusProxy(text_);

    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPauseMs);
    connect(&pause_, &QTimer::timeout, this, &FindBar::filterChanged);
    // Every change restarts the timer, so a burst of changes gives one signal: keys typed 100 ms
    // apart emit once, 250 ms after the last key.
    const auto changed = [this] { pause_.start(); };
    connect(text_, &QLineEdit::textChanged, this, changed);
    connect(minimumCount_, &QSpinBox::valueChanged, this, changed);
    connect(minimumLength_, &QSpinBox::valueChanged, this, changed);
    // Enter does not wait for the pause.
    connect(text_, &QLineEdit::returnPressed, this, [this] {
        // When the timer is idle, the current filter has already been announced, so Enter emits
        // nothing a second time.
        if (pause_.isActive()) {
            pause_.stop();
            emit filterChanged();
        }
    });
    connect(close, &QToolButton::clicked, this, &FindBar::closeRequested);
}

RowFilter FindBar::filter(bool ignoreCase) const
{
    RowFilter filter;
    filter.text = text_->text().toStdString();
    filter.ignoreCase = ignoreCase;
    // The spin boxes never go below zero, so these casts keep their values unchanged.
    filter.minimumCount = static_cast<std::uint64_t>(minimumCount_->value());
    filter.minimumLength = static_cast<std::size_t>(minimumLength_->value());
    return filter;
}

void FindBar::open()
{
    // What the fields still hold from before applies again.
    if (isHidden()) {
        show();
        emit filterChanged();
    }
    text_->setFocus(Qt::ShortcutFocusReason);
    text_->selectAll();
}

void FindBar::showRowCount(std::size_t shown, std::size_t all)
{
    rowCount_->setText(QString::fromStdString(messages::ShownRows(shown, all)));
}

}  // namespace quorvane
