/*
 * Shows the program's message, file and printer dialogs with Qt widgets. Each request arrives as
 * numeric flags and texts, is turned into settings on a Qt dialog, runs modally, and its outcome
 * is turned back into the program's own values. Message buttons carry their answer as a property,
 * so reading the result needs no second table. File dialogs go through a subclass that changes how
 * names with double quotes are accepted, and printer dialogs work directly on the shared program
 * printer.
 */
#include "platform/qt/QtDialogs.h"

#include "platform/print/Printer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include <vector>

namespace platform {
namespace {

// ConfigureMessageBox stores each button's answer under this name and MsgBoxAnswer reads it back,
// so both must use the same one.
const char* const AnswerProperty = "basicAnswer";

// An open modal dialog comes first, so that a box raised from it lies over it and not over the
// window behind. With no active window the result is null and the dialog has no parent.
QWidget* dialogParent() {
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

struct ButtonSpec {
    QMessageBox::StandardButton standard;
    int answer;
    const char16_t* text;
};

// In the order MsgBox numbers them for its default-button choice.
std::vector<ButtonSpec> buttonsOf(int buttons) {
    const ButtonSpec ok{QMessageBox::Ok, mb::OK, u"OK"};
    const ButtonSpec cancel{QMessageBox::Cancel, mb::Cancel, u"Annulla"};
    const ButtonSpec abort{QMessageBox::Abort, mb::Abort, u"Interrompi"};
    const ButtonSpec retry{QMessageBox::Retry, mb::Retry, u"Riprova"};
    const ButtonSpec ignore{QMessageBox::Ignore, mb::Ignore, u"Ignora"};
    const ButtonSpec yes{QMessageBox::Yes, mb::Yes, u"S\u00ec"};
    const ButtonSpec no{QMessageBox::No, mb::No, u"No"};
    // The low three bits choose the set of buttons; the icon and default-button bits are masked
    // off. A code without a case gets a lone OK.
    switch (buttons & 7) {
        case mb::OKCancel:
            return {ok, cancel};
        case mb::AbortRetryIgnore:
            return {abort, retry, ignore};
        case mb::YesNoCancel:
            return {yes, no, cancel};
        case mb::YesNo:
            return {yes, no};
        case mb::RetryCancel:
            return {retry, cancel};
        default:
            return {ok};
    }
}

QMessageBox::Icon iconOf(int buttons) {
    // Bits 4 to 6 hold the icon code, independent of the button set in the low bits.
    switch (buttons & 0x70) {
        case mb::Critical:
            return QMessageBox::Critical;
        case mb::Question:
            return QMessageBox::Question;
        case mb::Exclamation:
            return QMessageBox::Warning;
        case mb::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Esc answers Cancel where there is one, No for Yes/No and OK for a lone OK; Abort/Retry/Ignore
// must be answered with a button.
int escapeAnswer(int buttons) {
    switch (buttons & 7) {
        case mb::OKOnly:
            return mb::OK;
        case mb::YesNo:
            return mb::No;
        case mb::AbortRetryIgnore:
            // No button carries the answer 0, so ConfigureMessageBox names no escape button for
            // this set.
            return 0;
        default:
            return mb::Cancel;
    }
}

// Qt's dialog reads a typed name with double quotes as a list of quoted names ("a" "b"); the
// program asks for one file at a time, so a typed name is one file name, quotes included.
class FileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // chosen_ is filled only by acceptTyped; otherwise Qt's own selection counts, and value(0)
    // gives an empty name if there is none.
    QString chosenFile() const { return chosen_.isEmpty() ? selectedFiles().value(0) : chosen_; }

    void accept() override {
        if (!quoted()) {
            QFileDialog::accept();
            return;
        }
        // A relative name is taken against the folder shown: a "b".txt typed in /dati becomes
        // /dati/a "b".txt. An absolute path stays as typed.
        acceptTyped(QDir(directory().absolutePath()).absoluteFilePath(typed()));
    }

protected:
    // Qt disables the accept button while the quoted names it reads do not exist; the one name
    // is judged when it is confirmed. Qt's own updates run first: they were connected before.
    void showEvent(QShowEvent* event) override {
        QFileDialog::showEvent(event);
        // A dialog can be shown more than once; the flag keeps the filter and the connection from
        // being set up again.
        if (watching_) return;
        watching_ = true;
        if (QPushButton* b = acceptButton()) b->installEventFilter(this);
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            connect(edit, &QLineEdit::textChanged, this, [this] { enableForQuotedName(); });
    }

    // Catches Qt disabling the button at moments other than a change of the text. The event is
    // only observed and still goes on to the base class.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && watched == acceptButton())
            enableForQuotedName();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    void enableForQuotedName() {
        QPushButton* b = acceptButton();
        // Only ever enables. Enabling raises another EnabledChange, which comes back here, finds
        // the button enabled and stops, so there is no endless loop.
        if (b && !b->isEnabled() && quoted()) b->setEnabled(true);
    }

    QString typed() const {
        // The child is found by its object name inside Qt's own widget dialog. If it is absent the
        // text is empty, quoted() is false and Qt's normal handling applies.
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        return edit ? edit->text() : QString();
    }

    bool quoted() const { return typed().contains(QLatin1Char('"')); }

    QPushButton* acceptButton() const {
        const auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!box) return nullptr;
        // The accept button is a different standard button in each mode, so it is looked up afresh
        // and not stored.
        return box->button(acceptMode() == AcceptOpen ? QDialogButtonBox::Open
                                                      : QDialogButtonBox::Save);
    }

    // The checks of QFileDialog::accept, in its own words, on the one typed name.
    void acceptTyped(const QString& path) {
        const QFileInfo info(path);
        // A folder is entered instead of being returned, and the dialog stays open with an empty
        // name box.
        if (info.isDir()) {
            setDirectory(path);
            if (auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->clear();
            return;
        }
        if (fileMode() == ExistingFile && !info.exists()) {
            QMessageBox::warning(this, windowTitle(),
                                 QFileDialog::tr("%1\nFile not found.\nPlease verify the "
                                                 "correct file name was given.")
                                     .arg(info.fileName()));
            return;
        }
        if (acceptMode() == AcceptSave && info.exists() && !testOption(DontConfirmOverwrite)) {
            const auto answer = QMessageBox::warning(
                this, windowTitle(),
                QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                    .arg(info.fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
            // Any answer but Yes, closing the warning included, keeps the dialog open with the
            // name still typed.
            if (answer != QMessageBox::Yes) return;
        }
        chosen_ = path;
        // Skips QFileDialog::accept, which would read the quotes as a list of names again.
        QDialog::accept();
    }

    QString chosen_;
    bool watching_ = false;
};

QString displayText(QString text) {
    // Pairs go before lone carriage returns: "a\r\nb" becomes "a\nb", while the opposite order
    // would turn it into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace

void ConfigureMessageBox(QMessageBox& box, const QString& prompt, int buttons,
                         const QString& title) {
    box.setWindowTitle(title);
    // Without this Qt could take a prompt containing tags for rich text and not show it as
    // written.
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(prompt));
    box.setIcon(iconOf(buttons));
    const auto specs = buttonsOf(buttons);
    // Kept in the order of buttonsOf, because the box may lay its buttons out in the desktop's
    // order and the default is chosen by number.
    std::vector<QPushButton*> made;
    for (const auto& s : specs) {
        QPushButton* b = box.addButton(s.standard);
        b->setText(QString::fromUtf16(s.text));
        b->setProperty(AnswerProperty, s.answer);
        if (s.answer == escapeAnswer(buttons)) box.setEscapeButton(b);
        made.push_back(b);
    }
    const size_t def = (buttons & mb::DefaultButton3) ? 2 : (buttons & mb::DefaultButton2) ? 1 : 0;
    // A number past the last button falls back to the first: Yes/No with the third as default
    // gives def 2 with two buttons, so Yes.
    box.setDefaultButton(made[def < made.size() ? def : 0]);
}

int MsgBoxAnswer(const QMessageBox& box) {
    const QAbstractButton* clicked = box.clickedButton();
    // With no button recorded as clicked the default one answers, and a box without a default
    // gives OK.
    if (!clicked) clicked = box.defaultButton();
    return clicked ? clicked->property(AnswerProperty).toInt() : mb::OK;
}

QStringList QtNameFilters(const QString& basicFilter) {
    QStringList out;
    const QStringList parts = basicFilter.split(QLatin1Char('|'));
    // Reads description and pattern in pairs; a last piece without a partner is ignored.
    // "Immagini|*.bmp;*.jpg" gives "Immagini (*.bmp *.jpg)", since Qt separates patterns with
    // spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString pattern =
            QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')).trimmed();
        const QString shown = QLatin1Char('(') + pattern + QLatin1Char(')');
        // A description that already ends with its pattern is kept, so "Testi (*.txt)|*.txt" does
        // not show it twice.
        if (description.endsWith(shown, Qt::CaseInsensitive))
            out << description;
        else
            out << description + QLatin1Char(' ') + shown;
    }
    // A text with no bar makes no pair and is passed on whole as a single filter.
    if (out.isEmpty() && !basicFilter.trimmed().isEmpty()) out << basicFilter.trimmed();
    return out;
}

void ConfigureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    // Qt's own dialog, so that every flag below is honoured the same on every desktop.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!request.initDir.isEmpty()) dialog.setDirectory(request.initDir);
    dialog.setAcceptMode(request.mode == FileDialogRequest::Mode::Save ? QFileDialog::AcceptSave
                                                                       : QFileDialog::AcceptOpen);
    dialog.setFileMode((request.flags & cdl::FileMustExist) ? QFileDialog::ExistingFile
                                                            : QFileDialog::AnyFile);
    // Qt's option is the reverse of the flag: it switches the question off, so it is set when the
    // flag is missing.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request.flags & cdl::OverwritePrompt));
    dialog.setOption(QFileDialog::ReadOnly, false);
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The request counts filters from 1, so 2 selects filters[1]; an index outside the list
        // selects the first.
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                              ? request.filterIndex - 1
                              : 0;
        dialog.selectNameFilter(filters[index]);
    }
    dialog.setWindowTitle(request.title);
    // Comes after the folder has been set, so that a bare name is looked for there.
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
}

int QtDialogs::msgBox(const QString& prompt, int buttons, const QString& title) {
    QMessageBox box(dialogParent());
    ConfigureMessageBox(box, prompt, buttons, title);
    box.exec();
    return MsgBoxAnswer(box);
}

QString QtDialogs::fileDialog(const FileDialogRequest& request) {
    FileDialog dialog(dialogParent());
    ConfigureFileDialog(dialog, request);
    // Cancelling gives an empty string, which is how the caller tells it from a choice.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.chosenFile();
}

namespace {

// A PDF file is written once and in order: the copies, their collation and the reverse order
// are offered only while the dialog prints on a printer, and a file gets one copy in order.
void UnaCopiaInOrdine(QPrinter& printer) {
    printer.setCopyCount(1);
    printer.setCollateCopies(false);
    printer.setPageOrder(QPrinter::FirstPageFirst);
}

void CopieSoloSuStampante(QPrintDialog& dialog) {
    auto* copie = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
    auto* fascicola = dialog.findChild<QCheckBox*>(QStringLiteral("collate"));
    auto* inverso = dialog.findChild<QCheckBox*>(QStringLiteral("reverse"));
    // The boxes are found by the names Qt's own print dialog gives them. If one is missing, the
    // dialog is left as it is.
    if (!copie || !fascicola || !inverso || !copie->parentWidget()) return;
    QWidget* gruppo = copie->parentWidget();
    const auto aggiorna = [&dialog, copie, fascicola, inverso, gruppo] {
        const bool file = dialog.printer()->outputFormat() == QPrinter::PdfFormat;
        // The boxes are reset before they are hidden, so that no earlier copy count stays in force
        // unseen. Choosing a printer again shows them with one copy, not collated and not
        // reversed.
        if (file) {
            copie->setValue(1);
            fascicola->setChecked(false);
            inverso->setChecked(false);
        }
        gruppo->setHidden(file);
    };
    // The dialog fills its boxes from the printer as it opens.
    if (dialog.printer()->outputFormat() == QPrinter::PdfFormat) UnaCopiaInOrdine(*dialog.printer());
    // Sets the opening state, as the signal below comes only when the choice changes.
    aggiorna();
    // After the dialog's own handling of the choice, which sets the printer's output format.
    if (auto* stampanti = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
        QObject::connect(stampanti, &QComboBox::currentIndexChanged, gruppo, aggiorna);
}

}  // namespace

PrinterDialogResult QtDialogs::printerDialog(const PrinterDialogRequest& request) {
    // This is the program's one printer, not a copy, so what the dialog sets on it lasts after the
    // dialog is gone.
    QPrinter& printer = ProgramPrinter();
    QPrintDialog dialog(&printer, dialogParent());
    CopieSoloSuStampante(dialog);
    // With no system printer the PDF file is the printer: its place must stay visible and editable.
    const bool toFile = PrinterIsPdfFile() || !(request.flags & cdl::PrintHidePrintToFile);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, toFile);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // Setup offers no page range and leaves the page numbers of the result untouched.
    if (request.setupOnly) {
        dialog.setWindowTitle(QStringLiteral("Imposta stampante"));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        if (auto* box = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = box->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
    } else {
        if (!request.title.isEmpty()) dialog.setWindowTitle(request.title);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        // Limits are set only if they form a real range; 1 to 0, for a document with no pages, is
        // skipped.
        if (request.maxPage >= request.minPage && request.maxPage > 0)
            dialog.setMinMax(request.minPage, request.maxPage);
        if (request.fromPage > 0 && request.toPage >= request.fromPage)
            dialog.setFromTo(request.fromPage, request.toPage);
        // The range boxes hold the pages given; the range itself is chosen only on request.
        dialog.setPrintRange((request.flags & cdl::PrintPageNums) && request.fromPage > 0
                                 ? QAbstractPrintDialog::PageRange
                                 : QAbstractPrintDialog::AllPages);
    }
    PrinterDialogResult result;
    result.accepted = dialog.exec() == QDialog::Accepted;
    if (!result.accepted) return result;
    // Repeated after the dialog because the user may have switched from a printer to the file
    // while it was open.
    if (printer.outputFormat() == QPrinter::PdfFormat) UnaCopiaInOrdine(printer);
    // Hands on the path chosen in the dialog; an empty name leaves the stored one alone.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        SetPrinterPdfPath(printer.outputFileName());
    if (!request.setupOnly) {
        // A chosen range is returned as entered, for example 3 to 5. Otherwise the request's own
        // limits come back, so all pages of 1 to 12 is reported as 1 and 12.
        if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
            result.fromPage = dialog.fromPage();
            result.toPage = dialog.toPage();
        } else {
            result.fromPage = request.minPage;
            result.toPage = request.maxPage;
        }
    }
    return result;
}

void QtDialogs::beep() {
    QApplication::beep();
}

}  // namespace platform
