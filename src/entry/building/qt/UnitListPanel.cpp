// The unit list page of the building window: the filters, the list, the store of a unit's cell
// and the staircase chooser over a staircase cell.

#include "entry/building/qt/UnitListPanel.h"

#include "common/qt/HandlerTrap.h"
#include "entry/GridEditColumns.h"
#include "entry/building/UnitList.h"
#include "entry/building/UnitRecords.h"
#include "entry/building/qt/BuildingGrids.h"
#include "entry/building/qt/BuildingRecords.h"
#include "entry/building/qt/PanelControls.h"
#include "entry/qt/GridEditor.h"
#include "jobdb/JobGlobals.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using controlli::Colloca;
using lavoro::NumeroCella;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

UnitListPanel::UnitListPanel(QWidget* pagina, FillingState& riempimento)
    : QObject(pagina), riempimento_(riempimento) {
    auto* scala = new QLabel(QStringLiteral(" Scala"), pagina);
    scala->setObjectName(QStringLiteral("Label_2"));
    Colloca(scala, 0, 60, 2415, 375);
    auto* livello = new QLabel(QStringLiteral(" Livello"), pagina);
    livello->setObjectName(QStringLiteral("Label_3"));
    Colloca(livello, 1560, 60, 2535, 375);
    codScala_ = new QComboBox(pagina);
    codScala_->setObjectName(QStringLiteral("CodScala"));
    livello_ = new QComboBox(pagina);
    livello_->setObjectName(QStringLiteral("Livello"));
    const int altezza = codScala_->sizeHint().height();
    // Each chooser stands at its designed place, or further right where the text of its label
    // needs more room (another font than the design's); a label ends where its chooser begins.
    const int margine = 4;
    const int sinistraScala =
        std::max(TwipsToPixelsX(600), scala->x() + scala->sizeHint().width() + margine);
    codScala_->setGeometry(sinistraScala, 0, TwipsToPixelsX(855), altezza);
    livello->move(std::max(livello->x(), codScala_->geometry().right() + 1 + margine),
                  livello->y());
    const int sinistraLivello =
        std::max(TwipsToPixelsX(2160), livello->x() + livello->sizeHint().width() + margine);
    livello_->setGeometry(sinistraLivello, 0, TwipsToPixelsX(2055), altezza);
    // Nor does a label run under the list below it.
    const int sopraElenco = TwipsToPixelsY(360) - scala->y();
    scala->resize(codScala_->x() - scala->x(), std::min(scala->height(), sopraElenco));
    livello->resize(livello_->x() - livello->x(), std::min(livello->height(), sopraElenco));
    controlli::Etichetta(scala, codScala_);
    controlli::Etichetta(livello, livello_);
    for (QComboBox* filtro : {codScala_, livello_})
        connect(filtro, &QComboBox::currentIndexChanged, this,
                Gestore([this, filtro] { FiltroCambiato(filtro); }));

    ui_ = new platform::FlexGrid(pagina);
    ui_->setObjectName(QStringLiteral("UI"));
    connect(ui_, &platform::FlexGrid::Click, this, Gestore([this] { UI_Click(); }));
    txtEdit1_ = controlli::EditorCella(pagina, QStringLiteral("TxtEdit1"));
    combo2_ = controlli::SceltaNascosta(pagina, QStringLiteral("Combo2"));
}

UnitListPanel::~UnitListPanel() = default;

void UnitListPanel::collega(Azioni azioni) {
    azioni_ = std::move(azioni);
    GridEditor::Azioni unita;
    unita.sospeso = [this] { return riempimento_.attivo(); };
    unita.registra = [this] { return MemorizzaUI(); };
    unita.anteprimaTasti = [this](bool attiva) { azioni_.anteprimaTasti(attiva); };
    unita.apriScelta = [this](int) { ApriCombo2(); };
    unita.commutaFlag = [this](int colonna) { azioni_.commutaFlag(colonna); };
    editor_ = std::make_unique<GridEditor>(ui_, txtEdit1_, ::ColonneUI(), std::move(unita));

    eventi_ = controlli::CollegaScelta(
        this, combo2_, ui_, [this] { Combo2_Click(); }, [this] { Combo2_GotFocus(); },
        [this] { Combo2_LostFocus(); });
}

void UnitListPanel::ImpostaGriglia(const QFont& carattere) {
    griglie::ImpostaGriglia(
        *ui_, carattere, Colonne, QStringLiteral("711174444444444"),
        QStringLiteral("|Riferimento|Livello|Scala|H|T1|T2|T3|T4|T5|T6|T7|T8|T9|T10|"),
        QStringLiteral("TabUI"));
}

void UnitListPanel::SalvaLarghezze() {
    griglie::SalvaLarghezze(*ui_, QStringLiteral("TabUI"));
}

void UnitListPanel::ConcludiModifica() {
    editor_->ConcludiModifica();
}

int UnitListPanel::RigaUnita(int numero) const {
    return RigaDelNumero(*ui_, numero);
}

void UnitListPanel::UI_Click() {
    if (ui_->Row() == 0) return;
    azioni_.rigaCliccata();
}

// ---- the list and its filters

void UnitListPanel::Riempi(std::optional<int> mostrata) {
    const QStringList righe = RigheElencoUI(
        LavoroAperto(), TestoFiltro(codScala_->currentIndex(), codScala_->currentText()),
        TestoFiltro(livello_->currentIndex(), livello_->currentText()));
    griglie::Riempi(*ui_, righe);
    // The right-click menu acts on the current row: a refill leaves it on a data row, the row
    // of the unit on show where the list shows it.
    const int r = mostrata ? RigaUnita(*mostrata) : -1;
    griglie::PrimaCellaDati(*ui_, r > 0 ? r : 1);
}

void UnitListPanel::FiltroHaFuoco(const QObject* filtro) {
    if (filtro == codScala_) indicePrecedente_ = static_cast<int16_t>(codScala_->currentIndex());
    if (filtro == livello_) indicePrecedente_ = static_cast<int16_t>(livello_->currentIndex());
}

void UnitListPanel::FiltroCambiato(const QComboBox* filtro) {
    if (riempimento_.attivo()) return;
    if (filtro->currentIndex() == indicePrecedente_) return;
    indicePrecedente_ = static_cast<int16_t>(filtro->currentIndex());
    Riempi(azioni_.unitaMostrata());
}

// ---- the store of a cell

bool UnitListPanel::MemorizzaUI() {
    const int r = ui_->Row();
    QStringList riga;
    for (int c = 0; c < ui_->Cols(); ++c)
        riga << ui_->TextMatrix(r, c);
    return MemorizzaUnita(NumeroCella(riga.value(0)), ui_->Col(), riga);
}

bool UnitListPanel::MemorizzaUnita(int numero, int colonna, const QStringList& riga) {
    const bool ok =
        EseguiGestore([&] { lavoro::MemorizzaUI(LavoroAperto(), numero, colonna, riga); });
    if (!ok) return false;
    azioni_.unitaMemorizzata(numero, colonna, riga);
    return true;
}

// ---- the staircase chooser

void UnitListPanel::ApriCombo2() {
    riempimento_.imposta(1);
    controlli::ApriScelta(combo2_, ui_);
    // Where the focus cannot come at once (the window is not the active one), the chooser is
    // preselected all the same, so that the window never stays in its filling state.
    if (!combo2_->hasFocus()) Combo2_GotFocus();
}

void UnitListPanel::Combo2_GotFocus() {
    combo2_->setCurrentIndex(0);
    const int i = combo2_->findText(ui_->Text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) combo2_->setCurrentIndex(i);
    riempimento_.imposta(0);
}

void UnitListPanel::Combo2_Click() {
    if (riempimento_.attivo()) return;
    const QString codice = combo2_->currentText().trimmed();
    ui_->setFocus(Qt::OtherFocusReason);
    combo2_->hide();
    if (!CodiceScalaAmmesso(codice)) return;
    const QString prima = ui_->Text();
    const int numero = NumeroCella(ui_->TextMatrix(ui_->Row(), 0));
    ui_->setText(codice);
    if (!MemorizzaUI()) {
        ui_->setText(prima);
        return;
    }
    azioni_.scalaMemorizzata(numero, codice);
}

void UnitListPanel::Combo2_LostFocus() {
    combo2_->hide();
}

// A longer code is never cut.
bool UnitListPanel::CodiceScalaAmmesso(const QString& codice) {
    if (codice.size() <= 1) return true;
    platform::MsgBox(QStringLiteral("Il codice scala \"%1\" non può essere assegnato: il codice "
                                    "scala di un'unità è di un solo carattere.")
                         .arg(codice),
                     platform::mb::Exclamation);
    return false;
}
