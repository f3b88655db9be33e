#pragma once

// The dialog seam on Qt widgets: QMessageBox for MsgBox, QFileDialog for the common dialog's open
// and save forms, QPrintDialog on the program's printer, QApplication::beep.

#include "platform/Dialogs.h"

#include <QStringList>

class QFileDialog;
class QMessageBox;

namespace platform {

class QtDialogs final : public Dialogs {
public:
    int msgBox(const QString& prompt, int buttons, const QString& title) override;
    QString fileDialog(const FileDialogRequest& request) override;
    PrinterDialogResult printerDialog(const PrinterDialogRequest& request) override;
    void beep() override;
};

// "Description|*.ext|Description|*.ext" as Qt name filters; a description that already shows its
// pattern in parentheses is kept as it stands.
QStringList QtNameFilters(const QString& basicFilter);

// The dialogs set up as a request asks, for showing (and for tests to look at).
void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
void ConfigureMessageBox(QMessageBox& box, const QString& prompt, int buttons,
                         const QString& title);
// The answer (mb::OK .. mb::No) for the button that closed `box`.
int MsgBoxAnswer(const QMessageBox& box);

}  // namespace platform
