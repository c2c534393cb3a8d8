#pragma once
#include <QProgressBar>

namespace quorvane {

// A progress bar whose text is a caption of its own rather than a percentage, so a
// file name with "%" in it shows as it is.
class CaptionProgressBar final : public QProgressBar {
    Q_OBJECT
public:
    using QProgressBar::QProgressBar;

    void setCaption(const QString& caption)
    {
        caption_ = caption;
        update();
    }
    QString caption() const { return caption_; }
    QString text() const override { return caption_; }

private:
    QString caption_;
};

}  // namespace quorvane
