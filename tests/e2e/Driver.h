#pragma once

// A driver that uses the running program as a person would: it finds controls by their object
// names, reads what they show, and moves the real mouse and keyboard of the X display with
// xdotool. It runs on a thread of its own inside the program (loaded with LD_PRELOAD), so the
// program's modal windows and their event loops run as they always do; every look at a control
// is made on the program's own thread.

#include <QCoreApplication>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>

class QAction;
class QWidget;

namespace e2e {

class Autista {
public:
    explicit Autista(QString esito);

    // Runs `f` on the program's thread and waits for it.
    template <typename F>
    auto ui(F&& f) -> std::invoke_result_t<F> {
        using R = std::invoke_result_t<F>;
        if constexpr (std::is_void_v<R>) {
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::forward<F>(f),
                                      Qt::BlockingQueuedConnection);
        } else {
            R r{};
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [&] { r = f(); }, Qt::BlockingQueuedConnection);
            return r;
        }
    }

    // On the program's thread: the visible widget named `nome` (in the active modal window first,
    // then in every top-level window), or nullptr.
    static QWidget* trova(const QString& nome);
    static QAction* azione(const QString& nome);

    // Waits until `condizione` (checked on the program's thread) holds; a failure after `ms`.
    bool attendi(const QString& cosa, const std::function<bool()>& condizione, int ms = 15000);
    bool attendiWidget(const QString& nome, int ms = 15000);
    // Waits until the active modal window is a `classe` (e.g. "QFileDialog") or named so.
    bool attendiModale(const QString& classeONome, int ms = 15000);
    bool attendiNessunaModale(int ms = 15000);

    // The mouse on the centre of the widget (or at `punto` in its coordinates).
    bool clic(const QString& nome, int pulsante = 1);
    bool clicIn(const QString& nome, QPoint punto, int pulsante = 1, int volte = 1);
    bool doppioClic(const QString& nome);
    // An action where it shows: a menu bar, an open menu or a toolbar.
    bool clicAzione(const QString& nome);
    // A menu of the menu bar of the main window by its caption ("&File").
    bool clicMenu(const QString& testo);
    // A push button of the active modal window by its caption (accelerator marks ignored).
    bool clicPulsante(const QString& testo);

    // A cell of a grid, found as a screen reader finds it (row and column as the grid counts them).
    bool clicCella(const QString& griglia, int riga, int colonna, int pulsante = 1, int volte = 1);
    bool doppioClicCella(const QString& griglia, int riga, int colonna) {
        return clicCella(griglia, riga, colonna, 1, 2);
    }
    QString cella(const QString& griglia, int riga, int colonna);
    int righe(const QString& griglia);
    // A tab of the tab bar named `barra` by its caption.
    bool clicScheda(const QString& barra, const QString& testo);
    // An item of the open drop-down list of a chooser, by its text.
    bool scegliVoce(const QString& testo);
    // A node of a tree by its text.
    bool clicNodo(const QString& albero, const QString& testo);
    QStringList nodi(const QString& albero);

    void scrivi(const QString& testo);
    void tasto(const QString& keysym);

    QString testo(const QString& nome);
    // A picture of the whole screen (when ZENFA_E2E_FOTO names a folder): for looking at a step.
    void fotografa(const QString& nome);
    // The window holding the control `nome`, drawn by the program itself into `file` (when
    // ZENFA_E2E_RITRATTI names a folder): the pictures of the README.
    void ritratto(const QString& nome, const QString& file);

    // A step's verdict, kept in the result file.
    bool verifica(bool ok, const QString& cosa);
    void passo(const QString& nome);
    void fine();
    bool fallito() const { return fallito_; }

    bool clicGlobale(QPoint p, int pulsante, int volte);

private:
    bool xdotool(const QStringList& argomenti);
    void scriviEsito(const QString& riga);

    QString esito_;
    bool fallito_ = false;
};

// The script of each phase of the road, chosen by ZENFA_E2E_FASE.
void EseguiFase(Autista& a, const QString& fase);

}  // namespace e2e
