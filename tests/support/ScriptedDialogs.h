/*
 * Takes the place of the program's dialogs for as long as a ScriptedDialogs object lives, so code
 * under test gets its answers without a user. A test queues answers first, runs the code, then
 * inspects what was shown. Message boxes, file dialogs and printer dialogs draw on separate
 * queues, so answers must be in order within one kind but not across kinds.
 */
#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QString>

#include <deque>

namespace testing_support {

// Dialogs with scripted answers. Every call is recorded; an unscripted question gets the default
// answer (OK / "" / cancelled), so a test never blocks.
class ScriptedDialogs final : public platform::Dialogs {
public:
    // Filled by position in the calls below, so the field order matters; fields that a kind does
    // not use stay empty or 0.
    struct Shown {
        enum class Kind { MsgBox, File, Printer, Beep } kind;
        QString text;  // prompt, or the file dialog's title
        int buttons = 0;
        QString title;  // caption
        platform::FileDialogRequest file;
        platform::PrinterDialogRequest printer;
    };

    ScriptedDialogs() { platform::Dialogs::install(this); }
    // Installs null, not whichever dialogs were there before, so lifetimes of two such objects
    // should not overlap.
    ~ScriptedDialogs() override { platform::Dialogs::install(nullptr); }

    // Answers are used once, oldest first: after queuing 6 and 7, three boxes return 6, 7 and OK.
    void answerMsgBox(int answer) { msgAnswers_.push_back(answer); }
    void answerFile(const QString& path) { fileAnswers_.push_back(path); }
    void answerPrinter(const platform::PrinterDialogResult& r) { printerAnswers_.push_back(r); }

    int msgBox(const QString& prompt, int buttons, const QString& title) override {
        shown.push_back({Shown::Kind::MsgBox, prompt, buttons, title, {}, {}});
        if (msgAnswers_.empty()) return platform::mb::OK;
        int a = msgAnswers_.front();
        msgAnswers_.pop_front();
        return a;
    }
    QString fileDialog(const platform::FileDialogRequest& request) override {
        shown.push_back({Shown::Kind::File, request.title, 0, request.title, request, {}});
        if (fileAnswers_.empty()) return {};
        QString a = fileAnswers_.front();
        fileAnswers_.pop_front();
        return a;
    }
    platform::PrinterDialogResult printerDialog(const platform::PrinterDialogRequest& r) override {
        shown.push_back({Shown::Kind::Printer, {}, 0, {}, {}, r});
        if (printerAnswers_.empty()) return {};
        auto a = printerAnswers_.front();
        printerAnswers_.pop_front();
        return a;
    }
    void beep() override {
        shown.push_back({Shown::Kind::Beep, {}, 0, {}, {}, {}});
        // A beep also adds an entry to `shown`, so the size of that list is not the number of
        // dialogs.
        ++beeps;
    }

    QList<QString> messages() const {
        QList<QString> out;
        for (const auto& s : shown)
            if (s.kind == Shown::Kind::MsgBox) out.push_back(s.text);
        return out;
    }
    QList<Shown> shown;
    int beeps = 0;

private:
    std::deque<int> msgAnswers_;
    std::deque<QString> fileAnswers_;
    std::deque<platform::PrinterDialogResult> printerAnswers_;
};

}  // namespace testing_support
