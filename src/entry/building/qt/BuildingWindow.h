#pragma once

// The building window Parametri: the tree of staircases, units and rooms on the left, the
// splitter bar, and the tab strip with the pages "Elenco" (unit list and its filters),
// "Dettaglio" (the shown unit) and "Vani" (its rooms), under a toolbar of its own. Every
// control carries its given name as object name.

#include "calc/CalcData.h"
#include "entry/building/BuildingTree.h"
#include "entry/qt/GridEditor.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QStatusBar;
class QTabWidget;
class QToolBar;

namespace dao {
class Database;
}

namespace platform {
class FlexGrid;
class KeyedTree;
}  // namespace platform

class Parametri final : public QWidget {
    Q_OBJECT

public:
    static constexpr int ColonneUI = 15;
    static constexpr int ColonneVani = 9;

    explicit Parametri(QWidget* parent = nullptr);
    ~Parametri() override;

    // Opening: grids, lookup lists, unit list, tree, first unit shown.
    void Form_Load();
    // Closing: the column widths of both grids into the settings file.
    void Form_Unload();
    void Form_Resize();
    void Form_KeyDown(int keyCode, int shift);
    void tbsOptions_Click();
    void Toolbar1_ButtonClick(const QString& key);

    // The two store operations: the current cell of UI into its unit, of TabFlex into its room
    // (the tree's node text kept in step); false when the store failed (error box shown).
    bool MemorizzaUI();
    bool MemorizzaVano();
    // The detail page.
    void Dati_GotFocus(int index);
    void Dati_LostFocus(int index);
    void Dati_DblClick(int index);
    void Check1_Click(int index);
    void Combo1_GotFocus();
    void Combo1_Click();
    void Combo1_LostFocus();
    // The choosers over the grids' cells and the flag columns.
    void Combo2_GotFocus();
    void Combo2_Click();
    void Combo2_LostFocus();
    void Coeff_GotFocus();
    void Coeff_Click();
    void Coeff_LostFocus();
    // A changed detail box that has the focus and a pending cell edit are stored.
    void ConcludiModifiche();
    GridEditor* EditorUI() const { return editorUI_.get(); }
    GridEditor* EditorVani() const { return editorVani_.get(); }

    void AggiornaAlbero2();
    void CercaUI(const RamoAlbero& ramo);
    void DatiVani();
    void ElencoUI();
    void LeggiDatiGenerali();

    void Navig_Click();
    void UI_Click();
    void CodScala_GotFocus();
    void CodScala_Click();
    void Livello_GotFocus();
    void Livello_Click();

    // Add, delete and duplicate of units and rooms, each answering false when it failed; the
    // right-click menus of the two grids that run them.
    bool AggiungiUI();
    bool EliminaUI(int numero);
    bool DuplicaUI(int numero);
    bool AggiungiVano();
    bool EliminaVano(int posizione);
    bool DuplicaVano(int posizione);
    void UI_MouseDown(int button, int shift, int x, int y);
    void TabFlex_MouseDown(int button, int shift, int x, int y);
    // The same menus opened with the Menu key or Shift+F10.
    void MenuDaTastiera(platform::FlexGrid& griglia);

    void FR_MouseDown();
    // x: the pointer's distance from the bar's left edge, in twips.
    void FR_MouseMove(int button, int x);
    void FR_MouseUp();

    // 1 while the window's own code fills its controls: the change handlers then do nothing.
    int16_t Aggiornamento = 0;
    // The list index a filter chooser had when it got the focus.
    int16_t IndicePrecedente = 0;
    // The entries of the six coefficient lists.
    VociLista Scelte;
    // Per detail box, the text it had when it got the focus or was last filled from the job or
    // stored: what the job holds for it. One per box, since the focus handlers of the next box
    // may run while the error box of a failed store is up.
    std::array<QString, 4> ValorePrecedente;
    // "UI" or "TabFlex": the grid that last got the focus.
    QString GrigliaAttiva;
    // The window's own key handler sees keys first; off while a cell editor has the focus.
    bool KeyPreview = true;

    platform::KeyedTree* Navig() const { return navig_; }
    platform::FlexGrid* UI() const { return ui_; }
    platform::FlexGrid* TabFlex() const { return tabFlex_; }
    QTabWidget* tbsOptions() const { return tbsOptions_; }
    QWidget* picOptions(int i) const { return picOptions_[static_cast<size_t>(i)]; }
    QFrame* FR() const { return fr_; }
    QToolBar* Toolbar1() const { return toolbar1_; }
    QComboBox* CodScala() const { return codScala_; }
    QComboBox* Livello() const { return livello_; }
    QComboBox* Combo1() const { return combo1_; }
    QComboBox* Combo2() const { return combo2_; }
    QComboBox* Coeff() const { return coeff_; }
    QLineEdit* Dati(int i) const { return dati_[static_cast<size_t>(i)]; }
    QCheckBox* Check1(int i) const { return check1_[static_cast<size_t>(i)]; }

    // The window's outer size (with the frame of its sub-window) in twips.
    int outerWidthTwips() const;
    int outerHeightTwips() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void creaControlli();
    void creaToolbar();
    void creaElenco(QWidget* pagina);
    void creaDettaglio(QWidget* pagina);
    void creaVani(QWidget* pagina);
    void creaSplitter();
    void collegaMenuDx();
    void ImpostaGriglia(platform::FlexGrid& griglia, int colonne, const QString& allineamenti,
                        const QString& intestazioni, const QString& chiave);
    void SalvaLarghezze(platform::FlexGrid& griglia, const QString& chiave);
    // Widens the numbering column to its widest number.
    void AdattaNumerazione(platform::FlexGrid& griglia);
    void RiempiVani(const QStringList& righe);
    // Makes row `riga` of a refilled grid its current row, on a data column.
    static void PrimaCellaDati(platform::FlexGrid& griglia, int riga);
    void SvuotaUnita();
    // Box i shows `testo` as what the job holds.
    void mostraDato(int i, const QString& testo);
    void ApplicaMinimo(int minLarghezza, int minAltezza);
    QWidget* finestra() const;
    void collegaModifica();
    void collegaDettaglio();
    void apriScelta(QComboBox* scelta, platform::FlexGrid* griglia);
    void ApriCombo2();
    void ApriCoeff(int colonna);
    void CommutaFlag(int colonna);
    void chiudiCombo1();
    std::optional<int> unitaMostrata() const;
    int rigaUnita(int numero) const;
    bool memorizzaUnita(int numero, int colonna, const QStringList& riga);
    bool memorizzaDettaglio(int colonna, const QString& testo);
    void spostaNodoUI(int numero, const QString& codice);
    QStringList rigaDettaglio(int numero) const;
    static bool codiceScalaAmmesso(const QString& codice);

    platform::KeyedTree* navig_ = nullptr;
    platform::FlexGrid* ui_ = nullptr;
    platform::FlexGrid* tabFlex_ = nullptr;
    QTabWidget* tbsOptions_ = nullptr;
    std::array<QWidget*, 3> picOptions_{};
    QFrame* fr_ = nullptr;
    QToolBar* toolbar1_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::array<QLabel*, 2> pannelli_{};
    QComboBox* codScala_ = nullptr;
    QComboBox* livello_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* coeff_ = nullptr;
    QLineEdit* txtEdit_ = nullptr;
    QLineEdit* txtEdit1_ = nullptr;
    std::array<QLineEdit*, 4> dati_{};
    std::array<QLabel*, 4> deslbl_{};
    std::array<QCheckBox*, 10> check1_{};
    QFrame* line2_ = nullptr;
    // Destroyed before the controls they watch.
    std::unique_ptr<GridEditor> editorUI_;
    std::unique_ptr<GridEditor> editorVani_;
    std::unique_ptr<QObject> filtroDati_;
    std::unique_ptr<QObject> eventiDettaglio_;
    bool inLayout_ = false;
    bool scaricata_ = false;
};

// Shows the building window in `area`: the one open instance brought forward, or a new one
// loaded from the open job.
Parametri* MostraParametri(QMdiArea* area);
