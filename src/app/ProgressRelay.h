#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <mutex>
#include <optional>
#include <string>

#include "Progress.h"

namespace quorvane {

// Carries progress from a worker thread to the GUI thread: the worker sets it as often
// as it likes, the GUI thread hears the latest state a few times a second.
class ProgressRelay final : public QObject, public ProgressSink {
    Q_OBJECT
public:
    explicit ProgressRelay(QObject* parent = nullptr);

    // From any thread.
    void setProgress(int percent) override;
    void setProgressText(const std::string& text) override;

    // On the GUI thread: begin with nothing set, and end with the last state sent.
    void start();
    void finish();

signals:
    // `text` is null while the worker has not named what it is doing.
    void progressChanged(int percent, const QString& text);

private:
    void publish();

    QTimer timer_;
    std::mutex mutex_;
    bool changed_ = false;
    int percent_ = 0;
    std::optional<std::string> text_;
};

}  // namespace quorvane
