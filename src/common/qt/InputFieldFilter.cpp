#include "common/qt/InputFieldFilter.h"

#include "platform/Dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <type_traits>

namespace {

const char* const ProprietaTag = "Tag";
const char* const ProprietaLunghezza = "LunghezzaMassima";

int lunghezzaMassima(const QLineEdit* box) {
    const int propria = box->property(ProprietaLunghezza).toInt();
    return propria > 0 ? std::min(propria, box->maxLength()) : box->maxLength();
}

template <typename T, typename Box>
using ComeCasella = std::conditional_t<std::is_const_v<Box>, const T, T>;

// What `suRiga` does with a one-line box, or `suTesto` with a box of several lines (plain or
// rich text, which the filter treats alike); a box of another kind gives an empty result.
template <typename Box, typename SuRiga, typename SuTesto>
auto suCasella(Box* box, SuRiga suRiga, SuTesto suTesto) {
    using Risultato = decltype(suRiga(std::declval<ComeCasella<QLineEdit, Box>*>()));
    if (auto* l = qobject_cast<ComeCasella<QLineEdit, Box>*>(box)) return suRiga(l);
    if (auto* t = qobject_cast<ComeCasella<QTextEdit, Box>*>(box)) return suTesto(t);
    if (auto* p = qobject_cast<ComeCasella<QPlainTextEdit, Box>*>(box)) return suTesto(p);
    return Risultato();
}

// Puts `testo` in place of the selection, or at the caret.
void inserisci(QWidget* box, const QString& testo) {
    suCasella(
        box, [&](QLineEdit* l) { l->insert(testo); }, [&](auto* t) { t->insertPlainText(testo); });
}

int inizioSelezione(const QWidget* box) {
    return suCasella(
        box,
        [](const QLineEdit* l) {
            return l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
        },
        [](const auto* t) { return t->textCursor().selectionStart(); });
}

void selezionaTutto(QWidget* box) {
    const auto tutto = [](auto* b) { b->selectAll(); };
    suCasella(box, tutto, tutto);
}

// The character a key press types, as the key filter sees it; null for keys that type nothing
// (arrows, Delete, Tab, Esc), which go their way untouched.
QChar carattere(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return QChar(TastoInvio);
    if (e->key() == Qt::Key_Backspace) return QChar(TastoBackspace);
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Escape ||
        e->key() == Qt::Key_Delete)
        return {};
    const QString t = e->text();
    if (t.isEmpty() || t.at(0) == QChar(127)) return {};
    // A key with Ctrl (or Ctrl and Shift) is a command of the box (select all, copy, undo) and
    // puts no character in, as the box itself decides; a paste is filtered on its own.
    const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier || m == (Qt::ControlModifier | Qt::ShiftModifier)) return {};
    return t.at(0);
}

bool cambioDiFinestra(const QFocusEvent* e) {
    return e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason;
}

}  // namespace

InputFieldFilter::InputFieldFilter(QObject* parent) : QObject(parent) {}

void InputFieldFilter::attach(QWidget* box, const RegoleCampo& regole) {
    caselle_.insert(box, {regole, testo(box)});
    // A box that takes no key takes no text at all: no paste, drop, cut or Delete either, while
    // it can still be selected and copied.
    if (auto* l = qobject_cast<QLineEdit*>(box); l && regole.nessunTasto) l->setReadOnly(true);
    box->installEventFilter(this);
    connect(box, &QObject::destroyed, this, [this](QObject* o) { caselle_.remove(o); });
}

void InputFieldFilter::detach(QWidget* box) {
    box->removeEventFilter(this);
    caselle_.remove(box);
}

QString InputFieldFilter::tag(const QWidget* box) {
    return box->property(ProprietaTag).toString();
}

void InputFieldFilter::setTag(QWidget* box, const QString& tag) {
    box->setProperty(ProprietaTag, tag);
}

QString InputFieldFilter::testo(const QWidget* box) {
    return suCasella(
        box, [](const QLineEdit* l) { return l->text(); },
        [](const auto* t) { return t->toPlainText(); });
}

void InputFieldFilter::impostaTesto(QWidget* box, const QString& testo) {
    if (InputFieldFilter::testo(box) == testo) return;
    suCasella(
        box, [&](QLineEdit* l) { l->setText(testo); }, [&](auto* t) { t->setPlainText(testo); });
}

void InputFieldFilter::setLunghezzaMassima(QWidget* box, int massimo) {
    box->setProperty(ProprietaLunghezza, massimo);
}

QString InputFieldFilter::valorePrecedente(const QWidget* box) const {
    const auto it = caselle_.constFind(const_cast<QWidget*>(box));
    return it == caselle_.cend() ? QString() : it->precedente;
}

bool InputFieldFilter::eventFilter(QObject* watched, QEvent* event) {
    auto it = caselle_.find(watched);
    if (it == caselle_.end()) return false;
    auto* box = static_cast<QWidget*>(watched);
    auto* riga = qobject_cast<QLineEdit*>(box);
    switch (event->type()) {
        case QEvent::ContextMenu:
            if (!riga) return false;
            menuContestuale(riga, static_cast<QContextMenuEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease: {
            // The X11 selection pasted with the middle button, where the platform has one.
            const auto* m = static_cast<QMouseEvent*>(event);
            if (!riga || riga->isReadOnly() || m->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection() ||
                !riga->rect().contains(m->position().toPoint()))
                return false;
            riga->deselect();
            incolla(riga, QGuiApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        case QEvent::Drop:
            return riga && rilascio(riga, static_cast<QDropEvent*>(event));
        case QEvent::KeyPress:
            return tasto(box, *it, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return composto(box, *it, static_cast<QInputMethodEvent*>(event));
        // Going to another window and back is neither leaving nor entering the box.
        case QEvent::FocusIn:
            if (it->inAltraFinestra && cambioDiFinestra(static_cast<QFocusEvent*>(event)))
                it->inAltraFinestra = false;
            else
                entra(box, *it);
            return false;
        case QEvent::FocusOut:
            if (cambioDiFinestra(static_cast<QFocusEvent*>(event)))
                it->inAltraFinestra = true;
            else
                esci(box, *it);
            return false;
        default:
            return false;
    }
}

// A key typed with Alt or Meta still puts its character into the box, so it is filtered too.
bool InputFieldFilter::tasto(QWidget* box, Stato& stato, QKeyEvent* e) {
    if (auto* riga = qobject_cast<QLineEdit*>(box); riga && e->matches(QKeySequence::Paste)) {
        if (!riga->isReadOnly()) incolla(riga, QGuiApplication::clipboard()->text());
        return true;
    }
    const QChar c = carattere(e);
    if (c.isNull()) return false;
    const DecisioneTasto d =
        DecidiTasto(stato.regole, tag(box), c, testo(box), inizioSelezione(box));
    switch (d.esito) {
        case EsitoTasto::Passa:
            if (d.modifica) emit modificato(box);
            if (d.carattere == c) return false;
            inserisci(box, QString(d.carattere));
            return true;
        case EsitoTasto::Rifiuta:
            platform::Beep();
            return true;
        case EsitoTasto::Scarta:
            return true;
        case EsitoTasto::Avanza:
            QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab,
                                                           Qt::NoModifier, QStringLiteral("\t")));
            return true;
    }
    return false;
}

// Characters composed by an input method (dead keys, compose sequences) reach the box without a
// key press; each one is filtered as if it had been typed.
bool InputFieldFilter::composto(QWidget* box, Stato& stato, QInputMethodEvent* e) {
    const QString commit = e->commitString();
    if (commit.isEmpty()) return false;
    const QString t = tag(box);
    QString testoOra = testo(box);
    int cursore = inizioSelezione(box);
    bool modifica = false;
    QString accettato;
    for (const QChar c : commit) {
        const DecisioneTasto d = DecidiTasto(stato.regole, t, c, testoOra, cursore);
        if (d.esito != EsitoTasto::Passa) {
            if (d.esito == EsitoTasto::Rifiuta) platform::Beep();
            QInputMethodEvent senzaTesto(e->preeditString(), e->attributes());
            QCoreApplication::sendEvent(box, &senzaTesto);
            return true;
        }
        modifica = modifica || d.modifica;
        testoOra.insert(cursore++, d.carattere);
        accettato += d.carattere;
    }
    if (modifica) emit modificato(box);
    if (accettato == commit) return false;
    QInputMethodEvent cambiato(e->preeditString(), e->attributes());
    cambiato.setCommitString(accettato, e->replacementStart(), e->replacementLength());
    QCoreApplication::sendEvent(box, &cambiato);
    return true;
}

// A pasted or dropped text, filtered as the keys are; it goes in with one insert, as the box's
// own paste would put it.
void InputFieldFilter::incolla(QLineEdit* box, const QString& testo) {
    const auto it = caselle_.find(box);
    if (it == caselle_.end() || box->isReadOnly()) return;
    const int inizio = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int fine = box->hasSelectedText() ? box->selectionEnd() : inizio;
    const DecisioneIncolla d = DecidiIncolla(it->regole, tag(box), testo, box->text(), inizio, fine,
                                             lunghezzaMassima(box), true);
    switch (d.esito) {
        case EsitoTasto::Passa:
            box->insert(d.testo);
            if (d.modifica) emit modificato(box);
            return;
        case EsitoTasto::Rifiuta:
            platform::Beep();
            return;
        default:
            return;
    }
}

// The box's own menu, whose paste goes through the filter.
void InputFieldFilter::menuContestuale(QLineEdit* box, const QContextMenuEvent* e) {
    QMenu* menu = box->createStandardContextMenu();
    if (!menu) return;
    const QPointer<QLineEdit> casella(box);
    // The box connects its paste action by name.
    for (QAction* a : menu->actions())
        if (QObject::disconnect(a, SIGNAL(triggered()), box, SLOT(paste())) ||
            QObject::disconnect(a, &QAction::triggered, box, &QLineEdit::paste))
            connect(a, &QAction::triggered, this, [this, casella] {
                if (casella) incolla(casella, QGuiApplication::clipboard()->text());
            });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

// A text dropped from elsewhere goes in where it is dropped, through the filter; moving the box's
// own selection within it brings in nothing new and is left to the box. The box takes the focus
// first, as a click would give it, so that leaving it afterwards stores what was dropped.
bool InputFieldFilter::rilascio(QLineEdit* box, QDropEvent* e) {
    const QString testo = e->mimeData()->text();
    if (testo.isNull() || (e->source() == box && e->dropAction() == Qt::MoveAction)) return false;
    if (box->isReadOnly()) {
        e->ignore();
        return true;
    }
    if (!box->hasFocus()) box->setFocus(Qt::MouseFocusReason);
    const auto it = caselle_.find(box);
    if (it == caselle_.end()) return true;
    const int dove = box->cursorPositionAt(e->position().toPoint());
    const DecisioneIncolla d = DecidiIncolla(it->regole, tag(box), testo, box->text(), dove, dove,
                                             lunghezzaMassima(box), true);
    if (d.esito != EsitoTasto::Passa) {
        if (d.esito == EsitoTasto::Rifiuta) platform::Beep();
        e->ignore();
        return true;
    }
    e->acceptProposedAction();
    box->deselect();
    box->setCursorPosition(dove);
    box->insert(d.testo);
    if (d.modifica) emit modificato(box);
    return true;
}

void InputFieldFilter::entra(QWidget* box, Stato& stato) {
    if (!stato.regole.gestisciFuoco) return;
    const QString t = testo(box);
    stato.precedente = t;
    const EntrataCampo e = EntraCampo(stato.regole, tag(box), t);
    impostaTesto(box, e.testo);
    if (e.selezionaTutto) selezionaTutto(box);
}

void InputFieldFilter::esci(QWidget* box, Stato& stato) {
    if (!stato.regole.gestisciFuoco || !box->window()->isVisible()) return;
    QString t = testo(box);
    if (stato.regole.validaInUscita && ValidaCampo(tag(box), t) == 0) {
        // A text that no longer fits the box stays as typed: cut, it could read as a date.
        auto* riga = qobject_cast<QLineEdit*>(box);
        if (!riga || t.size() <= riga->maxLength()) impostaTesto(box, t);
        platform::Beep();
        QTimer::singleShot(0, box, [box] { box->setFocus(Qt::OtherFocusReason); });
        return;
    }
    const UscitaCampo u = EsciCampo(stato.regole, tag(box), t, stato.precedente);
    impostaTesto(box, u.testo);
    if (u.modifica) emit modificato(box);
}
