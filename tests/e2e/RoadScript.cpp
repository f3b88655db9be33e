/*
 * Walks the running program through a complete job in two separate runs. Phase 1 creates the job,
 * types in a small building and prints it; phase 2 starts the program again and compares what it
 * shows with the same data. Edificio() serves both, as the source of the typing and as the
 * expected result, so phase 2 needs the job file that phase 1 saved. Steps are chained with &&, so
 * one that returns false stops those that depend on it, while failed checks are recorded by
 * Autista and the script goes on. Widgets are read through a.ui or attendi, which run the lambda
 * on the program's own thread.
 */
#include "Driver.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace e2e {

namespace {

// An unset variable gives an empty string, which QDir takes as the current directory.
QString cartellaLavori() {
    return QString::fromLocal8Bit(std::getenv("ZENFA_E2E_LAVORI"));
}

// Typed into the file dialog in phase 1 and looked for in the window title in both phases, so the
// two runs must be given the same folder.
QString percorsoLavoro() {
    return QDir(cartellaLavori()).filePath(QStringLiteral("CONDOMINIO.ZNF"));
}

// The program starts with its splash over the main window, which closes by itself.
bool avvio(Autista& a) {
    a.passo(QStringLiteral("start"));
    // The splash has to be seen before waiting for it to go. Waiting straight away for no modal
    // window could succeed before the splash had even opened.
    if (!a.attendiWidget(QStringLiteral("Main"), 30000)) return false;
    if (!a.attendiModale(QStringLiteral("frmSplash"), 10000)) return false;
    return a.attendiNessunaModale(12000);
}

bool nuovoLavoro(Autista& a) {
    a.passo(QStringLiteral("new job"));
    if (!a.clicMenu(QStringLiteral("&File")) || !a.clicAzione(QStringLiteral("VoceFile_3")))
        return false;
    if (!a.attendiModale(QStringLiteral("QFileDialog"))) return false;
    if (!a.clic(QStringLiteral("fileNameEdit"))) return false;
    // Types the full path, so the folder the dialog opens in does not matter.
    a.scrivi(percorsoLavoro());
    a.tasto(QStringLiteral("Return"));
    if (!a.attendiNessunaModale()) return false;
    // The dialog closing does not prove that the job exists; its path in the title does. trova
    // returns nullptr while the window is not visible, hence the null test.
    return a.attendi(QStringLiteral("the job's path in the caption"), [] {
        QWidget* m = Autista::trova(QStringLiteral("Main"));
        return m && m->windowTitle().contains(percorsoLavoro());
    });
}

// Types `testo` into the current cell of a grid and commits it; the next Enter moves on.
void scriviCella(Autista& a, const QString& testo) {
    a.scrivi(testo);
    a.tasto(QStringLiteral("Return"));
    a.tasto(QStringLiteral("Return"));
}

// Clicks column 1 and then relies on the closing Enter of each cell to move right, so celle must
// hold consecutive columns from the first. {"B", "Scala B", "20"} fills columns 1, 2 and 3.
void scriviRiga(Autista& a, const QString& griglia, int riga, const QStringList& celle) {
    a.clicCella(griglia, riga, 1);
    for (const QString& c : celle)
        scriviCella(a, c);
}

bool salvaEChiudi(Autista& a) {
    if (!a.clic(QStringLiteral("BtOK"))) return false;
    // The window being saved is itself modal, so waiting for just any modal window would succeed
    // at once. The class test waits for the question box in particular.
    if (!a.attendi(QStringLiteral("the question"), [] {
            auto* m = QApplication::activeModalWidget();
            return m && m->inherits("QMessageBox");
        }))
        return false;
    a.clicPulsante(QStringLiteral("S\u00ec"));
    // Both the question and the window beneath it must be gone before the next step can click on
    // the main window.
    return a.attendiNessunaModale();
}

bool datiGenerali(Autista& a) {
    a.passo(QStringLiteral("general data"));
    // The toolbar button and the window it opens share the name "DatiGenerali"; the click looks
    // for a widget, the wait for the active modal window.
    if (!a.clic(QStringLiteral("DatiGenerali")) || !a.attendiModale(QStringLiteral("DatiGenerali")))
        return false;
    a.clic(QStringLiteral("Dati_0"));
    a.scrivi(QStringLiteral("Condominio Via Roma 12"));
    a.clic(QStringLiteral("Dati_3"));
    // Digits alone: the box turns 15032026 into 15/03/2026 when the focus leaves it, so the Tab
    // has to come before the check.
    a.scrivi(QStringLiteral("15032026"));
    a.tasto(QStringLiteral("Tab"));
    // The result is not used to stop the step: a wrong date is recorded, with the text found, and
    // the typing continues.
    a.verifica(a.testo(QStringLiteral("Dati_3")) == QStringLiteral("15/03/2026"),
               QStringLiteral("the date rewritten on leaving its box: ") +
                   a.testo(QStringLiteral("Dati_3")));
    a.ritratto(QStringLiteral("DatiGenerali"), QStringLiteral("general-data.png"));
    // Controls are found only while visible, so the page has to be brought up before its boxes are
    // clicked.
    a.clicScheda(QStringLiteral("TabStrip1"), QStringLiteral("Tabelle"));
    a.clic(QStringLiteral("Dati_5"));
    a.scrivi(QStringLiteral("Ascensore"));
    a.clic(QStringLiteral("Dati_6"));
    a.scrivi(QStringLiteral("Riscaldamento"));
    a.clicScheda(QStringLiteral("TabStrip1"), QStringLiteral("Scale"));
    // Codes A and B come back later: each unit picks one of them as its staircase, and the
    // allocation is made for A.
    scriviRiga(a, QStringLiteral("Lavori"), 1,
               {QStringLiteral("A"), QStringLiteral("Scala A"), QStringLiteral("40")});
    scriviRiga(a, QStringLiteral("Lavori"), 2,
               {QStringLiteral("B"), QStringLiteral("Scala B"), QStringLiteral("20")});
    a.fotografa(QStringLiteral("dati-generali"));
    // Reading a cell from the middle of the second row also shows that Enter moved through the
    // cells as scriviRiga expects.
    a.verifica(a.cella(QStringLiteral("Lavori"), 2, 2) == QStringLiteral("Scala B"),
               QStringLiteral("the staircase table: ") + a.cella(QStringLiteral("Lavori"), 2, 2));
    return salvaEChiudi(a);
}

// List 1 with two coded lines; every other list one plain line, so that no coefficient of the
// building reads as 0.
bool variabili(Autista& a) {
    a.passo(QStringLiteral("coefficient lists"));
    if (!a.clic(QStringLiteral("Variabili")) || !a.attendiModale(QStringLiteral("Variabili")))
        return false;
    // These two lines reappear in the room chooser as "[A] 1.00" and "[B] 0.50", the texts that
    // Edificio() uses. Changing a value here means changing it there too.
    scriviRiga(a, QStringLiteral("Lavori"), 1,
               {QStringLiteral("1.00"), QStringLiteral("A"), QStringLiteral("Abitazione")});
    scriviRiga(a, QStringLiteral("Lavori"), 2,
               {QStringLiteral("0.50"), QStringLiteral("B"), QStringLiteral("Cantina")});
    for (const char* scheda :
         {"Orientamento", "Prospetto", "Luminosit\u00e0", "Funzionalit\u00e0", "Piano riduttore"}) {
        // The accented captions are narrow strings, so they are decoded as UTF-8 before being
        // compared with the tabs.
        a.clicScheda(QStringLiteral("TabStrip1"), QString::fromUtf8(scheda));
        a.clicCella(QStringLiteral("Lavori"), 1, 1);
        a.scrivi(QStringLiteral("1.00"));
        // A single Enter commits the value; with one cell per list there is no need to move on.
        a.tasto(QStringLiteral("Return"));
    }
    a.fotografa(QStringLiteral("variabili"));
    // The loop ends on the last tab, so the first list is brought back before its picture is
    // taken.
    a.clicScheda(QStringLiteral("TabStrip1"), QStringLiteral("Destinazione"));
    a.ritratto(QStringLiteral("Variabili"), QStringLiteral("coefficient-lists.png"));
    return salvaEChiudi(a);
}

bool finestraEdificio(Autista& a) {
    a.passo(QStringLiteral("building window"));
    if (!a.clic(QStringLiteral("Parametri"))) return false;
    // The tree "Navig" becoming visible is the sign that the building window is open; the wait is
    // not for a modal window.
    return a.attendiWidget(QStringLiteral("Navig"));
}

// The same by keyboard alone: Tab along the main toolbar until "Parametri" has the focus, then
// Space.
bool finestraEdificioDaTastiera(Autista& a) {
    a.passo(QStringLiteral("building window, by keyboard"));
    // focusWidget is null when no widget of the program has the focus, which counts as not there
    // yet.
    const auto suParametri = [] {
        const QWidget* w = QApplication::focusWidget();
        return w && w->objectName() == u"Parametri";
    };
    // At most six Tabs, with the focus tested before each one. After a press it is polled up to 10
    // times at 50 ms, half a second in all, because a second Tab sent too early would carry the
    // focus past the button.
    for (int prova = 0; prova < 6 && !a.ui(suParametri); ++prova) {
        a.tasto(QStringLiteral("Tab"));
        // The key reaches the program on its own time.
        for (int i = 0; i < 10 && !a.ui(suParametri); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!a.verifica(a.ui(suParametri), QStringLiteral("Tab brings the focus to \"Parametri\"")))
        return false;
    a.tasto(QStringLiteral("space"));
    return a.attendiWidget(QStringLiteral("Navig"));
}

// The main window made as large as the screen, with a double click on its title bar; once more
// when the first click only brought the window to the front, as a person would.
void massimizza(Autista& a) {
    const auto massimizzata = [] {
        QWidget* m = Autista::trova(QStringLiteral("Main"));
        return m && m->isMaximized();
    };
    for (int prova = 1; prova <= 3 && !a.ui(massimizzata); ++prova) {
        // The title bar is drawn outside the widget, so the point lies 10 pixels above its top
        // edge and a third of the way along, converted to screen coordinates. For a width of 900
        // that is x = 300, y = -10.
        const QPoint barra = a.ui([] {
            QWidget* m = Autista::trova(QStringLiteral("Main"));
            return m ? m->mapToGlobal(QPoint(m->width() / 3, -10)) : QPoint(-1, -1);
        });
        a.clicGlobale(barra, 1, 2);
        // Waits up to 3 seconds (30 times 100 ms) for the window to grow. Trying again too soon
        // could undo the result, since a double click on the title bar of a maximised window
        // normally restores it.
        for (int attesa = 0; attesa < 30 && !a.ui(massimizzata); ++attesa)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    a.verifica(a.ui(massimizzata), QStringLiteral("the main window maximised"));
}

// The right-click menu of a grid over its current cell, and one of its items.
bool menuGriglia(Autista& a, const QString& griglia, int riga, const QString& voce) {
    // The left click makes the row current first; the second click, with button 3, opens the menu
    // on it.
    a.clicCella(griglia, riga, 1);
    a.clicCella(griglia, riga, 1, 3);
    return a.clicAzione(voce);
}

// Opens the chooser over a cell with a double click and picks an entry from its list.
bool scegli(Autista& a, const QString& griglia, int riga, int colonna, const QString& scelta,
            const QString& chooser) {
    // Three separate actions: the double click brings up the chooser over the cell, a click on it
    // drops its list, and the entry is then picked by its text. The text must match what the list
    // shows, such as "[B] 0.50" and not just "B".
    a.doppioClicCella(griglia, riga, colonna);
    if (!a.attendiWidget(chooser)) return false;
    a.clic(chooser);
    return a.scegliVoce(scelta);
}

// Values are kept as the text that is typed or picked. For destinazione that is the chooser's
// entry, of which the grid later shows just the code in brackets.
struct Vano {
    QString ambiente, consistenza, destinazione;
};

// Strings rather than numbers, because phase 2 compares them with the text of the cells. The two
// lists are two routes to the same membership: a flag ticked in the unit list or a box on the
// detail page.
struct Unita {
    QString riferimento, livello, scala, h;
    QList<int> tabelle;  // flag columns T1 .. T10 ticked in the unit list, counted from 1
    QList<int> caselle;  // membership boxes ticked on the detail page, counted from 1
    QList<Vano> vani;
};

// The small building whose thousandths the test holds worked out by hand.
const QList<Unita>& Edificio() {
    // Built once and kept, so callers can hold references to its elements. Consistenza times the
    // coefficient beside it adds up to 100, 50 + 50 = 100, 60 and 140, or 400 in all. Bianchi
    // covers two rooms and both membership routes, Neri a unit in no table.
    static const QList<Unita> e = {
        {QStringLiteral("Rossi"),
         QStringLiteral("1"),
         QStringLiteral("A"),
         QStringLiteral("3"),
         {1},
         {},
         {{QStringLiteral("Soggiorno"), QStringLiteral("100"), QStringLiteral("[A] 1.00")}}},
        {QStringLiteral("Bianchi"),
         QStringLiteral("2"),
         QStringLiteral("A"),
         QStringLiteral("6"),
         {1},
         {2},
         {{QStringLiteral("Cucina"), QStringLiteral("50"), QStringLiteral("[A] 1.00")},
          {QStringLiteral("Cantina"), QStringLiteral("100"), QStringLiteral("[B] 0.50")}}},
        {QStringLiteral("Verdi"),
         QStringLiteral("1"),
         QStringLiteral("B"),
         QStringLiteral("3"),
         {2},
         {},
         {{QStringLiteral("Camera"), QStringLiteral("60"), QStringLiteral("[A] 1.00")}}},
        {QStringLiteral("Neri"),
         QStringLiteral("2"),
         QStringLiteral("B"),
         QStringLiteral("6"),
         {},
         {},
         {{QStringLiteral("Salone"), QStringLiteral("140"), QStringLiteral("[A] 1.00")}}},
    };
    return e;
}

bool unita(Autista& a) {
    a.passo(QStringLiteral("units through the right-click menu"));
    a.clicScheda(QStringLiteral("tbsOptions"), QStringLiteral("Elenco"));
    // A new job holds its first unit; the menu adds the other three.
    for (int n = 2; n <= Edificio().size(); ++n)
        if (!menuGriglia(a, QStringLiteral("UI"), 1, QStringLiteral("DxMouse_0"))) return false;
    // The grid counts its heading row, so four units make five rows.
    if (!a.verifica(a.righe(QStringLiteral("UI")) == Edificio().size() + 1,
                    QStringLiteral("four units in the list")))
        return false;
    for (int r = 1; r <= Edificio().size(); ++r) {
        // Grid rows count from 1 below the heading, the list from 0.
        const Unita& u = Edificio()[r - 1];
        a.passo(QStringLiteral("unit ") + u.riferimento);
        // Columns 1 and 2 are typed in one run. Column 3 takes its value from a chooser, which
        // breaks the run, so column 4 has to be clicked separately.
        scriviRiga(a, QStringLiteral("UI"), r, {u.riferimento, u.livello});
        scegli(a, QStringLiteral("UI"), r, 3, u.scala, QStringLiteral("Combo2"));
        a.clicCella(QStringLiteral("UI"), r, 4);
        a.scrivi(u.h);
        a.tasto(QStringLiteral("Return"));
        // The flag columns follow the four data columns: table 1 is column 5, table 2 column 6.
        for (int t : u.tabelle)
            a.doppioClicCella(QStringLiteral("UI"), r, 4 + t);
    }
    a.ritratto(QStringLiteral("Parametri"), QStringLiteral("building-window-list.png"));
    return true;
}

bool vani(Autista& a) {
    for (int r = 1; r <= Edificio().size(); ++r) {
        const Unita& u = Edificio()[r - 1];
        a.passo(QStringLiteral("rooms of ") + u.riferimento);
        a.clicScheda(QStringLiteral("tbsOptions"), QStringLiteral("Elenco"));
        // The detail and room pages show the unit that is current in the list, so the list page is
        // opened and the row clicked before either of them.
        a.clicCella(QStringLiteral("UI"), r, 1);
        // True for Bianchi alone, so the detail picture is taken once. The boxes are numbered from
        // 0: table 2 is "Check1_1".
        if (!u.caselle.isEmpty()) {
            a.clicScheda(QStringLiteral("tbsOptions"), QStringLiteral("Dettaglio"));
            for (int t : u.caselle)
                a.clic(QStringLiteral("Check1_%1").arg(t - 1));
            a.ritratto(QStringLiteral("Parametri"), QStringLiteral("building-window-detail.png"));
        }
        a.clicScheda(QStringLiteral("tbsOptions"), QStringLiteral("Vani"));
        // A unit starts with one room, so the menu is needed from the second on: once for Bianchi,
        // not at all for the others.
        for (int v = 2; v <= u.vani.size(); ++v)
            if (!menuGriglia(a, QStringLiteral("TabFlex"), 1, QStringLiteral("DxMouse_0")))
                return false;
        for (int v = 1; v <= u.vani.size(); ++v) {
            const Vano& vano = u.vani[v - 1];
            scriviRiga(a, QStringLiteral("TabFlex"), v, {vano.ambiente, vano.consistenza});
            // Column 3 comes from the coded list, hence an entry like "[A] 1.00". Columns 4 to 8
            // use the five lists that hold one plain line each, shown as "1.00" without a code.
            scegli(a, QStringLiteral("TabFlex"), v, 3, vano.destinazione, QStringLiteral("Coeff"));
            for (int c = 4; c <= 8; ++c)
                scegli(a, QStringLiteral("TabFlex"), v, c, QStringLiteral("1.00"),
                       QStringLiteral("Coeff"));
        }
    }
    a.ritratto(QStringLiteral("Parametri"), QStringLiteral("building-window-rooms.png"));
    return true;
}

// The page counter of the preview, in the form "Pagina 1/7".
QString didascaliaPagine(Autista& a) {
    return a.testo(QStringLiteral("ScorriPagine_Caption"));
}

// From the building window's toolbar: every sheet previewed, stepped to the last page, printed
// whole into the PDF file that the program's printer writes.
bool millesimi(Autista& a) {
    a.passo(QStringLiteral("thousandths window"));
    if (!a.clic(QStringLiteral("Mill")) || !a.attendiModale(QStringLiteral("Millesimi")))
        return false;
    a.fotografa(QStringLiteral("millesimi"));
    a.ritratto(QStringLiteral("Millesimi"), QStringLiteral("thousandths-window.png"));
    if (!a.clic(QStringLiteral("Anteprima")) || !a.attendiModale(QStringLiteral("frmPreview")))
        return false;
    a.passo(QStringLiteral("preview"));
    // The caption is read next, so it has to be visible first.
    a.attendi(QStringLiteral("the first page"),
              [] { return Autista::trova(QStringLiteral("ScorriPagine_Caption")) != nullptr; });
    const QString prima = didascaliaPagine(a);
    a.verifica(prima.startsWith(QStringLiteral("Pagina 1/")),
               QStringLiteral("first page: ") + prima);
    // Keeps the total as text: "Pagina 1/7" gives "7", and the wait below then looks for "Pagina
    // 7/7".
    const QString totale = prima.mid(prima.indexOf(QLatin1Char('/')) + 1);
    a.clic(QStringLiteral("ScorriPagine_Ultima"));
    a.attendi(QStringLiteral("the last page"), [totale] {
        QWidget* w = Autista::trova(QStringLiteral("ScorriPagine_Caption"));
        auto* l = qobject_cast<QLabel*>(w);
        return l && l->text() == QStringLiteral("Pagina ") + totale + QLatin1Char('/') + totale;
    });
    a.fotografa(QStringLiteral("anteprima-ultima"));
    a.ritratto(QStringLiteral("frmPreview"), QStringLiteral("preview.png"));
    if (!a.clic(QStringLiteral("Stampa"))) return false;
    a.passo(QStringLiteral("print dialog"));
    if (!a.attendiModale(QStringLiteral("QPrintDialog"))) return false;
    a.fotografa(QStringLiteral("opzioni-di-stampa"));
    a.tasto(QStringLiteral("Return"));
    // Allows a minute for the printing. The preview and the thousandths window must be gone as
    // well, because the next step opens a menu of the main window.
    return a.attendiNessunaModale(60000);
}

// File > "Imposta stampante ...": the PDF file the next print writes, typed over the old one.
bool filePdf(Autista& a, const QString& nome) {
    // Runs between the two prints, so that the allocation goes to a file of its own instead of the
    // one just written.
    a.passo(QStringLiteral("printer set-up: ") + nome);
    if (!a.clicMenu(QStringLiteral("&File")) || !a.clicAzione(QStringLiteral("VoceFile_11")))
        return false;
    if (!a.attendiModale(QStringLiteral("QPrintDialog"))) return false;
    // The box is recognised by its content, a visible line edit whose text ends in ".pdf", so the
    // printer must already point to such a file. activeModalWidget is used without a null test
    // because the wait above has just found the dialog.
    const QPoint campo = a.ui([] {
        const auto campi = QApplication::activeModalWidget()->findChildren<QLineEdit*>();
        for (QLineEdit* e : campi)
            if (e->isVisible() && e->text().endsWith(QStringLiteral(".pdf")))
                return e->mapToGlobal(e->rect().center());
        // Marks "not found"; the check below tests for a negative x.
        return QPoint(-1, -1);
    });
    if (!a.verifica(campo.x() >= 0, QStringLiteral("the PDF file box"))) return false;
    a.clicGlobale(campo, 1, 1);
    // Selects the old name so that the typing replaces it instead of adding to it.
    a.tasto(QStringLiteral("ctrl+a"));
    a.scrivi(QString::fromLocal8Bit(qgetenv("HOME")) + QLatin1Char('/') + nome);
    a.tasto(QStringLiteral("Return"));
    return a.attendiNessunaModale();
}

// From the building window's toolbar: 1000,00 divided by the thousandths of staircase A, printed.
bool riparto(Autista& a) {
    a.passo(QStringLiteral("allocation window"));
    if (!a.clic(QStringLiteral("Rip")) || !a.attendiModale(QStringLiteral("Riparto"))) return false;
    a.clic(QStringLiteral("Dati_0"));
    a.scrivi(QStringLiteral("1000,00"));
    a.clic(QStringLiteral("TabSel_2"));
    a.clic(QStringLiteral("Scala"));
    a.scegliVoce(QStringLiteral("A"));
    a.ritratto(QStringLiteral("Riparto"), QStringLiteral("allocation-window.png"));
    a.fotografa(QStringLiteral("riparto"));
    // No print dialog is expected here, unlike in the preview: the wait is directly for the
    // allocation window to close.
    if (!a.clic(QStringLiteral("Stampa"))) return false;
    return a.attendiNessunaModale(60000);
}

// The program started again: the job from the recent list, and every value in the building
// window as it was typed.
bool ritrovaValori(Autista& a) {
    a.passo(QStringLiteral("the job from the recent list"));
    if (!a.clicMenu(QStringLiteral("&File")) || !a.clicAzione(QStringLiteral("VoceFile_13")))
        return false;
    // The title is still without the path until the job has loaded, so the building window is not
    // opened before it appears.
    if (!a.attendi(QStringLiteral("the job open"), [] {
            QWidget* m = Autista::trova(QStringLiteral("Main"));
            return m && m->windowTitle().contains(percorsoLavoro());
        }))
        return false;
    massimizza(a);
    if (!finestraEdificio(a)) return false;
    for (int r = 1; r <= Edificio().size(); ++r) {
        const Unita& u = Edificio()[r - 1];
        a.clicScheda(QStringLiteral("tbsOptions"), QStringLiteral("Elenco"));
        // Compared character for character with what phase 1 typed. A mismatch is recorded and the
        // loop goes on, so a single run reports each differing cell.
        const QStringList attese = {u.riferimento, u.livello, u.scala, u.h};
        for (int c = 1; c <= 4; ++c)
            a.verifica(a.cella(QStringLiteral("UI"), r, c) == attese[c - 1],
                       QStringLiteral("unit %1 column %2: %3")
                           .arg(r)
                           .arg(c)
                           .arg(a.cella(QStringLiteral("UI"), r, c)));
        // The building uses no table beyond the second, so two flag columns are enough.
        for (int t = 1; t <= 2; ++t) {
            // Either route counts. Rossi should show X and blank, Bianchi X and X, Verdi blank and
            // X, Neri two blanks.
            const bool membro = u.tabelle.contains(t) || u.caselle.contains(t);
            // The flag cell holds the flag's character: "X", or the blank of a unit outside.
            a.verifica(a.cella(QStringLiteral("UI"), r, 4 + t).trimmed() ==
                           (membro ? QStringLiteral("X") : QString()),
                       QStringLiteral("unit %1 table %2").arg(r).arg(t));
        }
        // Makes the unit current, without which the room page would still show the previous one.
        a.clicCella(QStringLiteral("UI"), r, 1);
        a.clicScheda(QStringLiteral("tbsOptions"), QStringLiteral("Vani"));
        // One more for the heading row: Bianchi, with two rooms, has three rows.
        a.verifica(a.righe(QStringLiteral("TabFlex")) == u.vani.size() + 1,
                   QStringLiteral("rooms of unit %1").arg(r));
        for (int v = 1; v <= u.vani.size(); ++v) {
            const Vano& vano = u.vani[v - 1];
            // Cuts the chooser text after the bracket: in "[B] 0.50" the bracket is at index 2, so
            // the first 3 characters, "[B]", are kept.
            const QString codice = vano.destinazione.left(vano.destinazione.indexOf(u']') + 1);
            const QStringList celle = {
                vano.ambiente,          vano.consistenza,       codice,
                QStringLiteral("1.00"), QStringLiteral("1.00"), QStringLiteral("1.00"),
                QStringLiteral("1.00"), QStringLiteral("1.00")};
            for (int c = 1; c <= 8; ++c)
                a.verifica(a.cella(QStringLiteral("TabFlex"), v, c) == celle[c - 1],
                           QStringLiteral("unit %1 room %2 column %3: %4")
                               .arg(r)
                               .arg(v)
                               .arg(c)
                               .arg(a.cella(QStringLiteral("TabFlex"), v, c)));
        }
    }
    // The leading spaces give the depth in the tree: none for the staircase, two for the unit,
    // four for the room.
    const QStringList albero = a.nodi(QStringLiteral("Navig"));
    a.verifica(albero.contains(QStringLiteral("Scala: A")) &&
                   albero.contains(QStringLiteral("  Rossi")) &&
                   albero.contains(QStringLiteral("    Cantina")),
               QStringLiteral("the tree: ") + albero.join(QLatin1Char('|')));
    // Reports the state of the whole run so far, not just of this step.
    return !a.fallito();
}

// The results of the clicks are ignored: the verdict is already on file, and the program may be
// closing during the last one.
void uscita(Autista& a) {
    a.passo(QStringLiteral("exit"));
    a.clicMenu(QStringLiteral("&File"));
    a.clicAzione(QStringLiteral("VoceFile_18"));
}

}  // namespace

void EseguiFase(Autista& a, const QString& fase) {
    if (fase == u"1") {
        if (avvio(a) && nuovoLavoro(a)) massimizza(a);
        // massimizza returns nothing, so fallito() is what carries its outcome to the next step.
        if (!a.fallito() && datiGenerali(a) && variabili(a) && finestraEdificioDaTastiera(a) && unita(a) &&
            vani(a) && millesimi(a) && filePdf(a, QStringLiteral("Riparto.pdf")))
            riparto(a);
    } else if (fase == u"2") {
        if (avvio(a)) ritrovaValori(a);
    } else {
        // Recorded as a failure, so a mistyped phase cannot pass as a run with nothing to report.
        a.verifica(false, QStringLiteral("unknown phase ") + fase);
    }
    // The driver runs on a thread inside the program and ends with it, so the result must be
    // completed before the exit is clicked. Both calls also follow a failed phase, so the program
    // is asked to close in that case too.
    a.fine();
    uscita(a);
}

}  // namespace e2e
