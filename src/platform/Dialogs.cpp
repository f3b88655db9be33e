#include "platform/Dialogs.h"

namespace platform {
namespace {

// Without a window system nothing can be asked: every question gets its default answer.
class HeadlessDialogs final : public Dialogs {
public:
    int msgBox(const QString&, int buttons, const QString&) override {
        // The low three bits are the button set, the higher ones the icon: YesNo + Question = 36,
        // and 36 & 7 = 4 answers Yes.
        switch (buttons & 7) {
            case mb::OKCancel:
                return mb::OK;
            case mb::AbortRetryIgnore:
                return mb::Abort;
            case mb::YesNoCancel:
            case mb::YesNo:
                return mb::Yes;
            case mb::RetryCancel:
                return mb::Retry;
            default:
                return mb::OK;
        }
    }
    QString fileDialog(const FileDialogRequest&) override { return {}; }
    PrinterDialogResult printerDialog(const PrinterDialogRequest&) override { return {}; }
    void beep() override {}
};

HeadlessDialogs& headless() {
    static HeadlessDialogs d;
    return d;
}

Dialogs* installed = nullptr;

}  // namespace

Dialogs& Dialogs::current() {
    return installed ? *installed : headless();
}

void Dialogs::install(Dialogs* d) {
    installed = d;
}

int MsgBox(const QString& prompt, int buttons, const QString& title) {
    return Dialogs::current().msgBox(prompt, buttons, title.isEmpty() ? AppTitle() : title);
}

void Beep() {
    Dialogs::current().beep();
}

QString AppTitle() {
    return QStringLiteral("Zenfa");
}

}  // namespace platform
