/*
 * A Google Test fixture that builds a MainWindow over its own temporary folder, scripted prompts
 * and settings file, then drives it through controls looked up by object name. open() must run
 * before any other helper, since each of them dereferences form. countAndWait and saveThroughMenu
 * press a control and then block on the window's finish signal.
 */
#pragma once
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QSignalSpy>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "MainWindow.h"
#include "ScriptedPrompts.h"
#include "TempDir.h"

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quorvane::testing {

// One start of the window, with settings, data folder and boxes of its own.
class WindowTest : public ::testing::Test {
protected:
    TempDir dir;
    ScriptedPrompts prompts;
    // This depends on member order: dir is declared first, so its path exists when settings is
    // built.
    Settings settings{QString::fromStdString((dir.path() / "settings.ini").string())};
    const DatabaseEngine* databaseEngine = nullptr;
    // The lambda in open reads this member on each call, so a test can change it after the window
    // is open.
    int visitDraw = 1;
    std::filesystem::path programFolder = QUORVANE_BUILD_DIR;
    std::unique_ptr<MainWindow> form;

    MainWindow& open()
    {
        // The old window is destroyed before the new one is built.
        form.reset();
        WindowServices services{prompts,           settings, ProgramFiles(programFolder), dir.path() / "share",
                              [this] { return visitDraw; }, databaseEngine};
        form = std::make_unique<MainWindow>(std::move(services));
        form->startUp();
        return *form;
    }

    template <class Widget>
    Widget& child(const char* name)
    {
        auto* widget = form->findChild<Widget*>(QString::fromLatin1(name));
        // Throwing puts the missing name in the failure message instead of handing back a null
        // reference.
        if (!widget)
            throw std::runtime_error(std::string("no control ") + name);
        return *widget;
    }
    QPushButton& button(const char* name) { return child<QPushButton>(name); }
    QAction& action(const char* name) { return child<QAction>(name); }
    bool selected(const char* name) { return child<QAbstractButton>(name).isChecked(); }

    QString caption(int column)
    {
        return form->results().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }

    void countAndWait()
    {
        QSignalSpy finished(form.get(), &MainWindow::countFinished);
        button("PushButton12").click();
        // The count is checked first because the signal may fire during click itself; otherwise it
        // waits up to 60 seconds.
        ASSERT_TRUE(finished.count() > 0 || finished.wait(60000));
    }

    // Saves the results through File › Save Results As Text File and gives the file.
    std::string saveThroughMenu()
    {
        const std::string target = (dir.path() / "saved.txt").string();
        // Removing the old file keeps a failed save from reading back content left by an earlier
        // one.
        std::filesystem::remove(target);
        prompts.textAnswers = {QString::fromStdString(target)};
        QSignalSpy finished(form.get(), &MainWindow::outputFinished);
        action("saveTextAction").trigger();
        EXPECT_TRUE(finished.count() > 0 || finished.wait(30000));
        return FileBytes(target);
    }

    std::string file(const std::string& name, const std::string& text) { return dir.write(name, text); }
};

}  // namespace quorvane::testing
