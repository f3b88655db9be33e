/*
 * Edits the coefficient lists one at a time in a single grid, while hidden boxes hold the text of
 * each list. MostraLista unpacks a box into the grid and RiponiLista packs the grid back into its
 * box. The grid's tag says which list it holds, so the grid must be put back before another list
 * is shown or the lists are saved. The database is read at load and written in SalvaCambiamenti.
 */
#include "entry/lists/qt/CoefficientListsWindow.h"

#include "common/GridText.h"
#include "common/qt/HandlerTrap.h"
#include "entry/GridEditColumns.h"
#include "jobdb/JobGlobals.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"

#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The order is binding: the tab at index i shows list i + 1, so Destinazione is Dati[1]. Dati[0]
// has no tab and is written back as it was read.
const char16_t* const NomiListe[] = {u"Destinazione", u"Orientamento", u"Prospetto",
                                     u"Luminosità",   u"Funzionalità", u"Piano riduttore"};
// Twips; a width saved in the settings takes their place.
constexpr std::array<int, 4> LarghezzeProgetto = {500, 1300, 1300, 4400};

}  // namespace

Variabili::Variabili(QWidget* parent)
    : ListWindow(parent, QStringLiteral("Variabili"), QStringLiteral("Colonna")) {
    setObjectName(QStringLiteral("Variabili"));
    setWindowTitle(QStringLiteral("Dettaglio variabili"));

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    TabStrip1->setUsesScrollButtons(false);
    for (const char16_t* nome : NomiListe)
        TabStrip1->addTab(QString::fromUtf16(nome));

    Frame = new QGroupBox(QStringLiteral("Misure"), this);
    Frame->setObjectName(QStringLiteral("Frame"));
    CreaGriglia(Frame, LarghezzeProgetto, ColonneVariabili());
    Text1 = new QPlainTextEdit(Frame);
    Text1->setObjectName(QStringLiteral("Text1"));
    QFont courier(QStringLiteral("Courier New"), 10);
    courier.setBold(true);
    Text1->setFont(courier);
    Text1->setFixedHeight(platform::TwipsToPixelsY(900));

    for (int i = 0; i < NumeroCampiVariabili; ++i) {
        Dati[static_cast<size_t>(i)] = CasellaNascosta(QStringLiteral("Dati_%1").arg(i));
    }

    auto* frameLayout = new QVBoxLayout(Frame);
    frameLayout->addWidget(Lavori, 1);
    frameLayout->addWidget(Text1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(Frame, 1);
    layout->addLayout(rigaPulsanti());
    resize(platform::TwipsToPixelsX(10500), platform::TwipsToPixelsY(6600));
    // The lists' boxes are hidden: the grid is the first field.
    ImpostaPrimoCampo(Lavori);

    connect(TabStrip1, &QTabBar::currentChanged, this, Gestore([this] { TabStrip1_Click(); }));
}

Variabili::~Variabili() = default;

void Variabili::Form_Load() {
    // Without its base database (it failed to open at start-up) the window still edits the
    // lists, with no descriptions.
    if (DbBase) Descrizioni = LeggiDescrizioni(*DbBase);
    UltimoCampo = NumeroCampiVariabili - 1;
    Modificato = 0;
    const CampiVariabili campi = LeggiCampiVariabili(LavoroAperto());
    for (int i = 0; i <= UltimoCampo; ++i)
        Dati[static_cast<size_t>(i)]->setText(campi[static_cast<size_t>(i)]);

    PreparaGriglia(QStringLiteral("7711"));
    {
        // A tab change signalled here would run TabStrip1_Click, which puts the grid back into a
        // box before the first list has been shown.
        const QSignalBlocker fermo(TabStrip1);
        TabStrip1->setCurrentIndex(0);
    }
    MostraLista(1);
    CompletaGriglia(QStringLiteral("n.|Valore|Variabile|Descrizione|"));
}

void Variabili::MostraLista(int k) {
    Text1->setPlainText(Descrizioni[static_cast<size_t>(k)]);
    QLineEdit* box = Dati[static_cast<size_t>(k)];
    // An empty list still gets one data row to type in.
    const int n = std::max(1, DimensioniTesto(box->text()).first);
    // Cutting the grid down to its heading row first drops the cells of the previous list.
    Lavori->setRows(1);
    Lavori->setRows(n + 1);
    NumeraRighe(1, n);
    TestoInGriglia(box->text());
    Lavori->setTag(QString::number(k));
}

void Variabili::RiponiLista() {
    const int k = Lavori->Tag().toInt();
    // A tag that is not a number reads as 0, so a grid that holds no list yet overwrites no box.
    if (k < 1 || k > UltimoCampo) return;
    Dati[static_cast<size_t>(k)]->setText(GrigliaInTesto());
}

// The tab bar already stands on the new tab here, but the tag still names the old list. Going from
// the first tab to the third, k is 3 while the tag is 1: the grid goes back to Dati[1], then
// Dati[3] is shown. The pending cell edit is concluded first so that it is packed with the old
// list.
void Variabili::TabStrip1_Click() {
    const int k = TabStrip1->currentIndex() + 1;
    ConcludiModifica();
    Lavori->setRedraw(false);
    RiponiLista();
    MostraLista(k);
    Lavori->setRow(1);
    Lavori->setCol(1);
    Lavori->setRedraw(true);
}

bool Variabili::SalvaCambiamenti() {
    // Changes to the list on show exist only in the grid until this call; the boxes of the other
    // lists are already up to date.
    RiponiLista();
    CampiVariabili campi;
    for (int i = 0; i <= UltimoCampo; ++i)
        campi[static_cast<size_t>(i)] = Dati[static_cast<size_t>(i)]->text();
    ScriviCampiVariabili(LavoroAperto(), campi);
    return true;
}
