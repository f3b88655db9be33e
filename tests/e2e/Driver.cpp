/*
 * Turns names and captions into real clicks and keystrokes in the program it is loaded into. A
 * static initialiser starts a thread that waits for the application object and then plays one
 * phase. For a click, code on the program's thread finds the target and works out a screen point,
 * and the driver's thread passes that point to xdotool. Nothing reports that the program has acted
 * on the input, so scripts wait for its visible result. Failures go through verifica, which marks
 * the run and writes to the result file.
 */
#include "Driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QThread>
#include <QToolBar>
#include <QTreeWidget>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace e2e {

namespace {

QString senzaAcceleratori(QString t) {
    return t.remove(QLatin1Char('&'));
}

// Tests the root itself first, since findChildren leaves it out. Several controls may share a
// name, for instance on pages shown in turn, so the first visible one is taken.
QWidget* trovaIn(QWidget* radice, const QString& nome) {
    if (!radice || !radice->isVisible()) return nullptr;
    if (radice->objectName() == nome) return radice;
    const auto figli = radice->findChildren<QWidget*>(nome);
    for (QWidget* w : figli)
        if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace

// The old file goes first because scriviEsito appends. The member is used here since the parameter
// has been moved from.
Autista::Autista(QString esito) : esito_(std::move(esito)) {
    QFile(esito_).remove();
}

QWidget* Autista::trova(const QString& nome) {
    // A control behind the modal window may have the same name but could not take a click, so the
    // modal window comes first. Names it lacks are still looked for elsewhere: finding a control
    // does not prove that it can be clicked.
    if (QWidget* w = trovaIn(QApplication::activeModalWidget(), nome)) return w;
    const auto finestre = QApplication::topLevelWidgets();
    for (QWidget* t : finestre)
        if (QWidget* w = trovaIn(t, nome)) return w;
    return nullptr;
}

QAction* Autista::azione(const QString& nome) {
    const auto finestre = QApplication::topLevelWidgets();
    for (QWidget* t : finestre) {
        if (t->objectName() == nome) continue;
        if (auto* a = t->findChild<QAction*>(nome)) return a;
    }
    return nullptr;
}

bool Autista::attendi(const QString& cosa, const std::function<bool()>& condizione, int ms) {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition runs on the program's thread, so it must call trova and the like directly: a
    // nested ui or attendi would block that thread waiting for itself. It is checked before the
    // clock and so gets at least one look. The limit cannot cut short a look that is held up by a
    // busy program.
    while (!ui([&] { return condizione(); })) {
        if (std::chrono::steady_clock::now() > limite)
            return verifica(false, QStringLiteral("waiting for ") + cosa);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool Autista::attendiWidget(const QString& nome, int ms) {
    return attendi(
        nome, [nome] { return trova(nome) != nullptr; }, ms);
}

bool Autista::attendiModale(const QString& classeONome, int ms) {
    return attendi(
        QStringLiteral("the modal window ") + classeONome,
        [classeONome] {
            QWidget* m = QApplication::activeModalWidget();
            return m && m->isVisible() &&
                   (m->objectName() == classeONome ||
                    m->inherits(classeONome.toLatin1().constData()));
        },
        ms);
}

// Holds at once when no modal window has opened yet, so a caller that expects one must wait for it
// with attendiModale first.
bool Autista::attendiNessunaModale(int ms) {
    return attendi(
        QStringLiteral("no modal window"),
        [] { return QApplication::activeModalWidget() == nullptr; }, ms);
}

bool Autista::xdotool(const QStringList& argomenti) {
    QProcess p;
    // The driver is for the program alone: xdotool runs without it (and without the runtime a
    // sanitized driver would need).
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LD_PRELOAD"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), argomenti);
    // A command still running after 15 seconds counts as failed. At the 40 ms per keystroke that
    // scrivi asks for, a text of about 375 characters would use up that time.
    const bool ok = p.waitForFinished(15000) && p.exitCode() == 0;
    if (!ok)
        verifica(false, QStringLiteral("xdotool ") + argomenti.join(QLatin1Char(' ')) +
                            QStringLiteral(": ") + QString::fromUtf8(p.readAllStandardError()));
    // Let the program take the events in before the next look at it.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    return ok;
}

// Takes screen coordinates and X button numbers: 1 is left, 3 is right. With `volte` at 2 the
// clicks come 80 ms apart, close enough for a usual double-click interval.
bool Autista::clicGlobale(QPoint p, int pulsante, int volte) {
    // No --sync: it waits for a motion that never comes when the pointer is already there; the
    // server takes the move before the buttons of the same command anyway.
    return xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                    QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(volte),
                    QStringLiteral("--delay"), QStringLiteral("80"), QString::number(pulsante)});
}

bool Autista::clicIn(const QString& nome, QPoint punto, int pulsante, int volte) {
    if (!attendiWidget(nome)) return false;
    // Mapped just before the click, so the point follows a window that has moved since `punto` was
    // worked out. A control that vanished after the wait gives (-1, -1), reported below.
    const QPoint p = ui([&] {
        QWidget* w = trova(nome);
        return w ? w->mapToGlobal(punto) : QPoint(-1, -1);
    });
    if (p.x() < 0) return verifica(false, QStringLiteral("the control ") + nome);
    return clicGlobale(p, pulsante, volte);
}

bool Autista::clic(const QString& nome, int pulsante) {
    if (!attendiWidget(nome)) return false;
    // The point is in the widget's own coordinates; clicIn maps it to the screen. A check box 120
    // wide is clicked at x = 8, one 10 wide at x = 5.
    const QPoint centro = ui([&] {
        QWidget* w = trova(nome);
        if (!w) return QPoint();
        // A check box or option button reacts on its box and caption only, not on the rest of
        // its width: a person clicks its box.
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w))
            return QPoint(std::min(8, w->width() / 2), w->height() / 2);
        return w->rect().center();
    });
    return clicIn(nome, centro, pulsante);
}

bool Autista::doppioClic(const QString& nome) {
    if (!attendiWidget(nome)) return false;
    const QPoint centro = ui([&] { return trova(nome)->rect().center(); });
    return clicIn(nome, centro, 1, 2);
}

bool Autista::clicAzione(const QString& nome) {
    QPoint p(-1, -1);
    // The program's thread may write to the local `p` because ui holds this thread until the
    // condition returns. After a timeout `p` is still (-1, -1) and attendi has recorded the
    // failure, so the test below just returns. The other clicks that fill `p` inside attendi work
    // the same way.
    attendi(QStringLiteral("the action ") + nome, [&] {
        QAction* a = azione(nome);
        if (!a || !a->isVisible()) return false;
        const auto dove = a->associatedObjects();
        // One action may sit in several widgets. A closed menu is not visible, so its items are
        // found only once it has been opened. Other kinds of widget leave `r` empty and are passed
        // over.
        for (QObject* o : dove) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !w->isVisible()) continue;
            QRect r;
            if (auto* m = qobject_cast<QMenu*>(w))
                r = m->actionGeometry(a);
            else if (auto* b = qobject_cast<QMenuBar*>(w))
                r = b->actionGeometry(a);
            else if (auto* t = qobject_cast<QToolBar*>(w))
                r = t->actionGeometry(a);
            if (r.isEmpty()) continue;
            p = w->mapToGlobal(r.center());
            return true;
        }
        return false;
    });
    if (p.x() < 0) return false;
    return clicGlobale(p, 1, 1);
}

bool Autista::clicMenu(const QString& testo) {
    QPoint p(-1, -1);
    attendi(QStringLiteral("the menu ") + testo, [&] {
        const auto finestre = QApplication::topLevelWidgets();
        for (QWidget* t : finestre) {
            auto* barra = t->isVisible() ? t->findChild<QMenuBar*>() : nullptr;
            if (!barra) continue;
            const auto azioni = barra->actions();
            for (QAction* a : azioni) {
                // Compared with the accelerator mark included, so the caller passes "&File", not
                // "File"; clicPulsante ignores the marks.
                if (a->text() != testo || !a->isVisible()) continue;
                p = barra->mapToGlobal(barra->actionGeometry(a).center());
                return true;
            }
        }
        return false;
    });
    if (p.x() < 0) return false;
    return clicGlobale(p, 1, 1);
}

bool Autista::clicPulsante(const QString& testo) {
    QPoint p(-1, -1);
    attendi(QStringLiteral("the button ") + testo, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (!m) return false;
        const auto pulsanti = m->findChildren<QAbstractButton*>();
        for (QAbstractButton* b : pulsanti) {
            if (!b->isVisible() || senzaAcceleratori(b->text()) != senzaAcceleratori(testo))
                continue;
            p = b->mapToGlobal(b->rect().center());
            return true;
        }
        return false;
    });
    if (p.x() < 0) return false;
    return clicGlobale(p, 1, 1);
}

namespace {

// Must run on the program's thread. Gives nullptr while the grid is missing or too small, which
// lets clicCella wait for a row still to come.
QAccessibleInterface* cellaAccessibile(const QString& griglia, int riga, int colonna) {
    QWidget* w = Autista::trova(griglia);
    QAccessibleInterface* g = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    QAccessibleTableInterface* t = g ? g->tableInterface() : nullptr;
    if (!t || riga >= t->rowCount() || colonna >= t->columnCount()) return nullptr;
    return t->cellAt(riga, colonna);
}

}  // namespace

bool Autista::clicCella(const QString& griglia, int riga, int colonna, int pulsante, int volte) {
    QPoint p(-1, -1);
    attendi(QStringLiteral("the cell %1,%2 of ").arg(riga).arg(colonna) + griglia, [&] {
        QAccessibleInterface* c = cellaAccessibile(griglia, riga, colonna);
        if (!c || c->rect().isEmpty()) return false;
        p = c->rect().center();
        return true;
    });
    if (p.x() < 0) return false;
    return clicGlobale(p, pulsante, volte);
}

// Reads once, without waiting. "<no cell>" keeps a missing cell apart from an empty one in the
// checks.
QString Autista::cella(const QString& griglia, int riga, int colonna) {
    return ui([&] {
        QAccessibleInterface* c = cellaAccessibile(griglia, riga, colonna);
        return c ? c->text(QAccessible::Name) : QStringLiteral("<no cell>");
    });
}

int Autista::righe(const QString& griglia) {
    return ui([&] {
        QWidget* w = trova(griglia);
        QAccessibleInterface* g = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        return g && g->tableInterface() ? g->tableInterface()->rowCount() : -1;
    });
}

bool Autista::clicScheda(const QString& barra, const QString& testo) {
    QPoint p(-1, -1);
    attendi(QStringLiteral("the tab ") + testo, [&] {
        QWidget* w = trova(barra);
        auto* b = qobject_cast<QTabBar*>(w);
        if (!b && w) b = w->findChild<QTabBar*>();
        if (!b) return false;
        for (int i = 0; i < b->count(); ++i) {
            if (senzaAcceleratori(b->tabText(i)) != senzaAcceleratori(testo)) continue;
            p = b->mapToGlobal(b->tabRect(i).center());
            return true;
        }
        return false;
    });
    if (p.x() < 0) return false;
    return clicGlobale(p, 1, 1);
}

bool Autista::scegliVoce(const QString& testo) {
    // The open list is a window of a private Qt class without a public header, so it is recognised
    // by class name. It is looked up again after the pause because it may have closed meanwhile.
    const auto vistaAperta = []() -> QAbstractItemView* {
        const auto finestre = QApplication::topLevelWidgets();
        for (QWidget* t : finestre) {
            if (!t->isVisible() || !t->inherits("QComboBoxPrivateContainer")) continue;
            auto* vista = t->findChild<QAbstractItemView*>();
            if (vista && vista->isVisible() && vista->model()) return vista;
        }
        return nullptr;
    };
    if (!attendi(QStringLiteral("the open list"), [&] { return vistaAperta() != nullptr; }))
        return false;
    // A drop-down list takes no choice in the double-click interval after it opens, so that the
    // click that opened it cannot choose; a person is never that fast. The list has its place
    // by then too.
    const int intervallo = ui([] { return QApplication::doubleClickInterval(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(intervallo + 100));
    const QPoint p = ui([&] {
        QAbstractItemView* vista = vistaAperta();
        if (!vista) return QPoint(-1, -1);
        for (int r = 0; r < vista->model()->rowCount(); ++r) {
            const QModelIndex i = vista->model()->index(r, 0);
            if (i.data().toString() != testo) continue;
            vista->scrollTo(i);
            // An item may be wider than the list shows it: its middle may lie outside the list.
            const QRect rett = vista->visualRect(i).intersected(vista->viewport()->rect());
            // For an item 300 wide in a viewport 120 wide, the cut rectangle has its centre near x
            // = 60 instead of 150.
            return vista->viewport()->mapToGlobal(rett.center());
        }
        return QPoint(-1, -1);
    });
    if (p.x() < 0) return verifica(false, QStringLiteral("the list item ") + testo);
    return clicGlobale(p, 1, 1);
}

bool Autista::clicNodo(const QString& albero, const QString& testo) {
    QPoint p(-1, -1);
    attendi(QStringLiteral("the node ") + testo, [&] {
        auto* t = qobject_cast<QTreeWidget*>(trova(albero));
        if (!t) return false;
        const auto trovati = t->findItems(testo, Qt::MatchExactly | Qt::MatchRecursive);
        if (trovati.isEmpty()) return false;
        // Scrolling also opens closed parents, so it must come before the rectangle is read: a
        // node inside a closed branch has none.
        t->scrollToItem(trovati.first());
        const QRect r = t->visualItemRect(trovati.first());
        if (r.isEmpty()) return false;
        p = t->viewport()->mapToGlobal(r.center());
        return true;
    });
    if (p.x() < 0) return false;
    return clicGlobale(p, 1, 1);
}

// Lists the nodes in tree order, closed branches included, with two spaces per ancestor: a node
// two levels below the top gets four spaces before its text.
QStringList Autista::nodi(const QString& albero) {
    return ui([&] {
        QStringList out;
        auto* t = qobject_cast<QTreeWidget*>(trova(albero));
        if (!t) return out;
        for (QTreeWidgetItemIterator it(t); *it; ++it) {
            QString rientro;
            for (QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                rientro += QStringLiteral("  ");
            out << rientro + (*it)->text(0);
        }
        return out;
    });
}

// Keys go to whatever has the focus, so the target must be clicked first. The "--" lets a text
// that begins with a minus sign be typed instead of read as an option.
void Autista::scrivi(const QString& testo) {
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"),
             QStringLiteral("--"), testo});
}

void Autista::tasto(const QString& keysym) {
    xdotool({QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keysym});
}

// A missing control gives an empty text and records no failure, so callers must check the result
// themselves.
QString Autista::testo(const QString& nome) {
    return ui([&] {
        QWidget* w = trova(nome);
        if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
        if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
        return w ? w->windowTitle() : QString();
    });
}

void Autista::fotografa(const QString& nome) {
    const QByteArray cartella = qgetenv("ZENFA_E2E_FOTO");
    if (cartella.isEmpty()) return;
    // Waits for the command to end, so that the script does not change the screen meanwhile. The
    // result is ignored: a missing picture does not fail the run, while in ritratto it does.
    QProcess::execute(
        QStringLiteral("import"),
        {QStringLiteral("-window"), QStringLiteral("root"),
         QString::fromLocal8Bit(cartella) + QLatin1Char('/') + nome + QStringLiteral(".png")});
}

void Autista::ritratto(const QString& nome, const QString& file) {
    const QByteArray cartella = qgetenv("ZENFA_E2E_RITRATTI");
    if (cartella.isEmpty()) return;
    const bool ok = ui([&] {
        QWidget* w = trova(nome);
        if (!w) return false;
        // A child window of the main window is drawn with its own frame; any other window whole.
        QWidget* finestra = w->window();
        // Keeps the outermost child window met on the way up. grab draws the widget itself, so
        // windows lying over it do not show.
        for (QWidget* p = w; p && p != w->window(); p = p->parentWidget())
            if (qobject_cast<QMdiSubWindow*>(p)) finestra = p;
        return finestra->grab().save(QString::fromLocal8Bit(cartella) + QLatin1Char('/') + file);
    });
    verifica(ok, QStringLiteral("the picture ") + file);
}

void Autista::scriviEsito(const QString& riga) {
    // Opened and closed for each line, so the lines written so far remain if the program ends
    // abruptly.
    QFile f(esito_);
    if (f.open(QIODevice::Append | QIODevice::Text)) f.write((riga + QLatin1Char('\n')).toUtf8());
}

// `fallito_` is set here and not cleared again, so one failure decides the whole run. Passing `ok`
// through lets callers report and return in one statement.
bool Autista::verifica(bool ok, const QString& cosa) {
    if (!ok) {
        fallito_ = true;
        scriviEsito(QStringLiteral("FAILED: ") + cosa);
    }
    return ok;
}

void Autista::passo(const QString& nome) {
    scriviEsito(QStringLiteral("step: ") + nome);
}

// Gives the verdict as it stands now, so checks that should count must come before it.
void Autista::fine() {
    scriviEsito(fallito_ ? QStringLiteral("END: failed") : QStringLiteral("END: passed"));
}

namespace {

void avvia() {
    const char* fase = std::getenv("ZENFA_E2E_FASE");
    const char* esito = std::getenv("ZENFA_E2E_ESITO");
    if (!fase || !esito) return;
    const QString f = QString::fromLocal8Bit(fase), e = QString::fromLocal8Bit(esito);
    // This runs before main, so waiting here would keep main from ever making the application
    // object. The thread has its own copies of the strings and is detached, as nothing joins it.
    std::thread([f, e] {
        // The application object exists once the program's main has made it.
        while (!QCoreApplication::instance())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Autista a(e);
        EseguiFase(a, f);
    }).detach();
}

// Runs when the program loads the driver, before its main.
[[maybe_unused]] const bool avviato = (avvia(), true);

}  // namespace

}  // namespace e2e
