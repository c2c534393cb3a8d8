/*
 * Test double for Prompts: every call records a Shown entry with its kind, title and text in call
 * order, and answers come from queues filled in advance, falling back to a fixed value once a
 * queue is empty. Input, save and folder dialogs all draw from textAnswers in the order they are
 * shown, so a test must queue their answers in that order. of() picks the recorded entries of one
 * kind.
 */
#pragma once
#include <deque>
#include <gtest/gtest.h>

#include "LocalPath.h"
#include "Prompts.h"

namespace quorvane::testing {

// Answers every box from a queue given in advance and records what was shown.
class ScriptedPrompts final : public Prompts {
public:
    // inputText stores the initial text as title and the prompt as text; open and save store their
    // filters joined by ";;" as text.
    struct Shown {
        QString kind;  // "message", "question", "report", "input", "open", "save", "folder", "about", "url"
        QString title;
        QString text;
    };

    std::vector<Shown> shown;
    std::deque<bool> answers;                  // questions; No when none is left
    std::deque<std::vector<std::string>> openAnswers;  // file dialogs; cancelled when none is left
    // Shared by three dialog kinds in call order; an empty queue answers nullopt, as a cancelled
    // dialog.
    std::deque<std::optional<QString>> textAnswers;  // input, save and folder dialogs
    std::deque<QString> filterAnswers;               // a save dialog's filter; the first when none is left
    bool urlOpens = true;

    void message(const QString& text) override { shown.push_back({"message", {}, text}); }
    bool question(const QString& text) override
    {
        shown.push_back({"question", {}, text});
        return pop(answers, false);
    }
    void errorReport(const QString& title, const QString& text) override
    {
        shown.push_back({"report", title, text});
    }
    std::optional<QString> inputText(const QString& prompt, const QString& initial) override
    {
        shown.push_back({"input", initial, prompt});
        return pop(textAnswers, std::optional<QString>());
    }
    std::vector<std::string> openFiles(const QString& title, const QStringList& filters) override
    {
        shown.push_back({"open", title, filters.join(";;")});
        return pop(openAnswers, std::vector<std::string>());
    }
    std::optional<QString> saveFile(const QString& title, const QStringList& filters,
                                    QString* chosenFilter = nullptr) override
    {
        shown.push_back({"save", title, filters.join(";;")});
        // The filter is taken before the name; with no queued filter the first filter in the list
        // is chosen.
        const QString filter = pop(filterAnswers, filters.value(0));
        if (chosenFilter)
            *chosenFilter = filter;
        return pop(textAnswers, std::optional<QString>());
    }
    std::optional<std::string> chooseFolder(const QString& prompt, const QString& start) override
    {
        shown.push_back({"folder", prompt, start});
        const std::optional<QString> folder = pop(textAnswers, std::optional<QString>());
        // A chosen folder is turned into a path through LocalPath; a cancel stays nullopt.
        return folder ? std::optional(LocalPath(*folder)) : std::nullopt;
    }
    void about(const QString& title, const QString& text) override { shown.push_back({"about", title, text}); }
    bool openUrl(const QString& url) override
    {
        shown.push_back({"url", {}, url});
        return urlOpens;
    }

    // Copies of the matching entries, in the order they were shown.
    std::vector<Shown> of(const QString& kind) const
    {
        std::vector<Shown> found;
        for (const Shown& s : shown)
            if (s.kind == kind)
                found.push_back(s);
        return found;
    }

private:
    // Takes the front of `queue`, or gives `fallback` when it is empty.
    template <class Queue, class Value>
    static Value pop(Queue& queue, Value fallback)
    {
        if (queue.empty())
            return fallback;
        Value value = queue.front();
        queue.pop_front();
        return value;
    }
};

}  // namespace quorvane::testing
