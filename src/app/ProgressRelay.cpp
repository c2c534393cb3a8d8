/*
 * Worker threads write the latest percent and text under a mutex and mark them as changed. A
 * GUI-thread timer reads and clears that mark, and emits only when something changed. start()
 * clears the state before the timer runs, and finish() stops the timer and sends whatever is still
 * pending.
 */
#include "ProgressRelay.h"

namespace quorvane {

ProgressRelay::ProgressRelay(QObject* parent) : QObject(parent)
{
    // A few updates a second keep a bar moving without flooding the event loop.
    timer_.setInterval(100);
    connect(&timer_, &QTimer::timeout, this, &ProgressRelay::publish);
}

void ProgressRelay::setProgress(int percent)
{
    const std::lock_guard lock(mutex_);
    percent_ = percent;
    changed_ = true;
}

void ProgressRelay::setProgressText(const std::string& text)
{
    const std::lock_guard lock(mutex_);
    text_ = text;
    changed_ = true;
}

void ProgressRelay::start()
{
    {
        const std::lock_guard lock(mutex_);
        changed_ = false;
        percent_ = 0;
        text_.reset();
    }
    timer_.start();
}

void ProgressRelay::finish()
{
    timer_.stop();
    publish();
}

void ProgressRelay::publish()
{
    int percent = 0;
    QString text;
    {
        const std::lock_guard lock(mutex_);
        if (!changed_)
            return;
        changed_ = false;
        percent = percent_;
        if (text_)
            text = QString::fromStdString(*text_);
    }
    emit progressChanged(percent, text);
}

}  // namespace quorvane
