/*
 * Builds a dialog of three overlaid pages and moves a job's general data between the job's row and
 * the boxes on them. Dati is the shared state: the page builders fill it with boxes, Form_Load
 * puts one field of the row in each, and SalvaCambiamenti reads them back in the same index order.
 * The staircase table takes a detour, since its text lives in a hidden box and is unpacked into
 * the grid on loading and packed again on saving. The buttons, the changed state and the question
 * to save come from ListWindow, which calls SalvaCambiamenti.
 */
#include "entry/lists/qt/GeneralDataWindow.h"

#include "common/GridText.h"
#include "common/qt/HandlerTrap.h"
#include "common/qt/InputFieldFilter.h"
#include "entry/GridEditColumns.h"
#include "jobdb/JobGlobals.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int LunghezzaNote = 400;
// Twips; a width saved in the settings takes their place.
constexpr std::array<int, 4> LarghezzeProgetto = {500, 800, 5200, 1000};

// The length of the text as stored, a line break counting as CR LF.
int lunghezzaMemorizzata(const QPlainTextEdit* box) {
    // toPlainText gives one '\n' for a line break, so adding their number makes each count as two:
    // "ab", a break and "cd" are 5 characters here and 6 as stored.
    const QString t = box->toPlainText();
    return static_cast<int>(t.size() + t.count(u'\n'));
}

// A multi-line box takes no more than `massimo` characters: what a key, a paste or a drop would
// add past it is dropped, from the end of what came in, which ends at the caret. It goes in one
// edit, so that the handler does not run again half-way through and take more.
void limitaLunghezza(QPlainTextEdit* box, int massimo) {
    // Removing the surplus changes the text and runs this handler again; that second run finds
    // nothing over the limit and returns at once.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, massimo] {
        int eccesso = lunghezzaMemorizzata(box) - massimo;
        if (eccesso <= 0) return;
        QTextCursor c = box->textCursor();
        // Dropping any selection puts the anchor at the caret, so that the selection grown below
        // holds the surplus and nothing else.
        c.clearSelection();
        // The caret walks left and each character passed pays off the surplus, a line break paying
        // 2. With a limit of 400 and a stored length of 401, a break before the caret leaves 399,
        // one under the limit. The walk also ends at the start of the text, so with the caret
        // there nothing is removed.
        while (eccesso > 0 && c.position() > 0) {
            c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
            const QChar tolto = box->document()->characterAt(c.position());
            eccesso -= tolto == QChar::ParagraphSeparator ? 2 : 1;
        }
        c.removeSelectedText();
        // The cursor c is a copy of the box's own, so it has to be handed back for the caret to
        // follow.
        box->setTextCursor(c);
    });
}

QLabel* etichetta(QWidget* pagina, const QString& testo) {
    auto* l = new QLabel(testo, pagina);
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

// The order of the steps matters: filtro_ exists before creaCampo attaches boxes to it, the frames
// before the pages are built in them, and Dati[0] before it is named as the first field.
DatiGenerali::DatiGenerali(QWidget* parent)
    : ListWindow(parent, QStringLiteral("DatiGenerali"), QStringLiteral("colonna")) {
    setObjectName(QStringLiteral("DatiGenerali"));
    setWindowTitle(QStringLiteral("Dati generali"));
    filtro_ = new InputFieldFilter(this);
    connect(filtro_, &InputFieldFilter::modificato, this, [this] { SegnaModificato(); });

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    for (const char* pagina : {"Generale", "Tabelle", "Scale"})
        TabStrip1->addTab(QString::fromLatin1(pagina));

    auto* pagine = new QGridLayout;
    for (int k = 1; k <= NumeroPagine; ++k) {
        auto* f = new QGroupBox(QStringLiteral("Misure"), this);
        f->setObjectName(QStringLiteral("Frame_%1").arg(k));
        Frame[static_cast<size_t>(k)] = f;
        // All the frames share cell (0, 0) and so lie on top of each other; Form_Load and
        // TabStrip1_Click keep one visible. Frame is indexed from 1, and its element 0 stays null.
        pagine->addWidget(f, 0, 0);
    }
    creaPaginaGenerale();
    creaPaginaTabelle();
    creaPaginaScale();
    // This box is not attached to filtro_: its text comes from Form_Load and SalvaCambiamenti, and
    // the user's changes are noticed through the grid instead.
    QLineEdit* codici = CasellaNascosta(QStringLiteral("Dati_15"));
    InputFieldFilter::setTag(codici, QStringLiteral("MOL"));
    Dati[CampoTabellaCodici] = codici;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addLayout(pagine, 1);
    layout->addLayout(rigaPulsanti());
    resize(platform::TwipsToPixelsX(9600), platform::TwipsToPixelsY(7200));
    ImpostaPrimoCampo(Dati[0]);

    // Connected last because QTabBar already reports a current tab when the first one is added,
    // and TabStrip1_Click would then use frames that do not exist yet.
    connect(TabStrip1, &QTabBar::currentChanged, this, Gestore([this] { TabStrip1_Click(); }));
}

DatiGenerali::~DatiGenerali() = default;

// Makes box i of Dati, multi-line when `memo` is true. A `lunghezza` of 0 sets no limit, as for
// the report text.
QWidget* DatiGenerali::creaCampo(QWidget* pagina, int i, const QString& tag, int lunghezza,
                                 bool memo) {
    QWidget* box = nullptr;
    if (memo) {
        auto* p = new QPlainTextEdit(pagina);
        // Tab moves on to the next field instead of being typed into the text.
        p->setTabChangesFocus(true);
        if (lunghezza > 0) limitaLunghezza(p, lunghezza);
        box = p;
    } else {
        auto* l = new QLineEdit(pagina);
        if (lunghezza > 0) l->setMaxLength(lunghezza);
        box = l;
    }
    box->setObjectName(QStringLiteral("Dati_%1").arg(i));
    InputFieldFilter::setTag(box, tag);
    filtro_->attach(box, RegoleCampo::DatiGenerali());
    Dati[static_cast<size_t>(i)] = box;
    return box;
}

void DatiGenerali::creaPaginaGenerale() {
    QGroupBox* f = Frame[1];
    auto* g = new QGridLayout(f);
    g->addWidget(etichetta(f, QStringLiteral(" Descrizione")), 0, 0);
    g->addWidget(creaCampo(f, 0, QStringLiteral("MOL"), 30, false), 0, 1);
    g->addWidget(creaCampo(f, 1, QStringLiteral("MOL"), 30, false), 1, 1);
    g->addWidget(etichetta(f, QStringLiteral(" Note")), 2, 0, Qt::AlignTop);
    g->addWidget(creaCampo(f, 2, QStringLiteral("MOL"), LunghezzaNote, true), 2, 1);
    g->addWidget(etichetta(f, QStringLiteral(" Data")), 3, 0);
    QWidget* data = creaCampo(f, CampoData, QStringLiteral("TOLD+"), 10, false);
    data->setMaximumWidth(platform::TwipsToPixelsX(1400));
    g->addWidget(data, 3, 1, Qt::AlignLeft);
    g->addWidget(etichetta(f, QStringLiteral(" Relazione")), 4, 0, Qt::AlignTop);
    g->addWidget(creaCampo(f, 4, QStringLiteral("MOL"), 0, true), 4, 1);
    // Spare height is shared 1 to 2 between the notes and the report text.
    g->setRowStretch(2, 1);
    g->setRowStretch(4, 2);
    // A screen reader announces a box by the label beside it, not by the frame around it; the
    // two description lines share theirs.
    const char* const nomi[] = {"Descrizione", "Descrizione", "Note", "Data", "Relazione"};
    // The loop reaches Dati[0] to Dati[4], so CampoData has to be 3 for each of them to hold a box
    // by now.
    for (int i = 0; i < 5; ++i)
        Dati[static_cast<size_t>(i)]->setAccessibleName(QString::fromLatin1(nomi[i]));
}

void DatiGenerali::creaPaginaTabelle() {
    QGroupBox* f = Frame[2];
    auto* g = new QGridLayout(f);
    for (int t = 1; t <= 10; ++t) {
        g->addWidget(etichetta(f, QStringLiteral(" Tabella %1").arg(t)), t - 1, 0);
        // Table t is kept in Dati[4 + t], after the first page's fields: table 1 in Dati[5], table
        // 10 in Dati[14].
        QWidget* box = creaCampo(f, 4 + t, QStringLiteral("AOL"), 50, false);
        box->setAccessibleName(QStringLiteral("Tabella %1").arg(t));
        g->addWidget(box, t - 1, 1);
    }
    // Row 10 is empty and takes the spare height, which keeps the ten fields together at the top.
    g->setRowStretch(10, 1);
}

void DatiGenerali::creaPaginaScale() {
    QGroupBox* f = Frame[3];
    // Sets Lavori and TxtEdit, which Form_Load relies on. TxtEdit stays out of the layout, as
    // GridEditor places it over the cell being edited.
    CreaGriglia(f, LarghezzeProgetto, ColonneDatiGenerali());
    auto* v = new QVBoxLayout(f);
    v->addWidget(Lavori);
}

QString DatiGenerali::TestoCampo(int i) const {
    const QWidget* box = Dati[static_cast<size_t>(i)];
    if (auto* p = qobject_cast<const QPlainTextEdit*>(box))
        return p->toPlainText().replace(u'\n', CrLf);
    return InputFieldFilter::testo(box);
}

void DatiGenerali::ImpostaTestoCampo(int i, const QString& testo) {
    InputFieldFilter::impostaTesto(Dati[static_cast<size_t>(i)], testo);
}

void DatiGenerali::Form_Load() {
    for (int k = 2; k <= NumeroPagine; ++k)
        Frame[static_cast<size_t>(k)]->hide();
    Frame[1]->show();
    UltimoCampo = NumeroCampiDatiGenerali - 1;
    Modificato = 0;
    const CampiDatiGenerali campi = LeggiCampiDatiGenerali(LavoroAperto());
    for (int i = 0; i <= UltimoCampo; ++i)
        ImpostaTestoCampo(i, campi[static_cast<size_t>(i)]);

    // Every line the job holds is shown, so that saving writes them all back.
    const QString codici = TestoCampo(CampoTabellaCodici);
    // With 30 lines to show the grid gets 31 rows, row 0 being the headings. The rows must be set
    // before the numbering and the text, as TestoInGriglia fills up to the last row there is.
    const int righe = std::max(RigheScale, DimensioniTesto(codici).first);
    PreparaGriglia(QStringLiteral("7007"));
    Lavori->setRows(righe + 1);
    NumeraRighe(1, righe);
    TestoInGriglia(codici);
    CompletaGriglia(QStringLiteral("n.|Cod.|Descrizione|%"));
}

void DatiGenerali::TabStrip1_Click() {
    // Tabs count from 0 and frames from 1; with no current tab the index is -1, which gives 0 and
    // hides every page.
    const int selezionata = TabStrip1->currentIndex() + 1;
    for (int k = 1; k <= NumeroPagine; ++k)
        Frame[static_cast<size_t>(k)]->setVisible(k == selezionata);
}

bool DatiGenerali::SalvaCambiamenti() {
    // The grid goes into its hidden box first, so that the loop below collects the staircase table
    // like any other field.
    ImpostaTestoCampo(CampoTabellaCodici, GrigliaInTesto());
    CampiDatiGenerali campi;
    for (int i = 0; i <= UltimoCampo; ++i)
        campi[static_cast<size_t>(i)] = TestoCampo(i);
    if (ScriviCampiDatiGenerali(LavoroAperto(), campi)) return true;
    platform::MsgBox(QStringLiteral("La data \"%1\" non è valida: i dati generali non sono stati "
                                    "salvati.")
                         .arg(campi[CampoData]),
                     platform::mb::OKOnly | platform::mb::Exclamation, platform::AppTitle());
    // False makes BtApplica_Click answer Rifiutato, so the window stays open and still marked as
    // changed.
    return false;
}
