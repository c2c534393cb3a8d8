/*
 * Declares the Qt-backed Prompts, which keeps the application title for plain boxes and a guarded
 * parent widget for every box and dialog it opens.
 */
#pragma once
#include <QPointer>
#include <QWidget>

#include "Prompts.h"

namespace quorvane {

// The real boxes and dialogs, owned by the main window.
class QtPrompts final : public Prompts {
public:
    // The title is fixed at construction and used by message, question and inputText.
    explicit QtPrompts(QString applicationTitle) : title_(std::move(applicationTitle)) {}
    // Until this is called, boxes and dialogs open with no parent.
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text) override;
    bool question(const QString& text) override;
    void errorReport(const QString& title, const QString& text) override;
    std::optional<QString> inputText(const QString& prompt, const QString& initial) override;
    std::vector<std::string> openFiles(const QString& title, const QStringList& filters) override;
    std::optional<QString> saveFile(const QString& title, const QStringList& filters,
                                    QString* chosenFilter = nullptr) override;
    std::optional<std::string> chooseFolder(const QString& prompt, const QString& start) override;
    void about(const QString& title, const QString& text) override;
    bool openUrl(const QString& url) override;

private:
    QString title_;
    // A QPointer turns null if the widget is destroyed, so later boxes open unparented instead of
    // referring to a deleted window.
    QPointer<QWidget> parent_;
};

}  // namespace quorvane
