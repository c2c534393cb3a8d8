#pragma once
#include <cstdio>

#include "Prompts.h"

namespace quorvane {

// The benchmarks' answers to the window's questions: no to all, each box only counted,
// and an error report printed, as it means the measurement went wrong.
class SilentPrompts final : public Prompts {
public:
    int messages = 0;
    void message(const QString&) override { ++messages; }
    bool question(const QString&) override { return false; }
    void errorReport(const QString&, const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    std::optional<QString> inputText(const QString&, const QString&) override { return std::nullopt; }
    std::vector<std::string> openFiles(const QString&, const QStringList&) override { return {}; }
    std::optional<QString> saveFile(const QString&, const QStringList&, QString*) override { return std::nullopt; }
    std::optional<std::string> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    void about(const QString&, const QString&) override {}
    bool openUrl(const QString&) override { return false; }
};

}  // namespace quorvane
