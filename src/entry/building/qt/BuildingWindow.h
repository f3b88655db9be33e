#pragma once

// The building window Parametri: the tree of staircases, units and rooms on the left, the
// splitter bar, and the tab strip with the pages "Elenco" (unit list and its filters),
// "Dettaglio" (the shown unit) and "Vani" (its rooms), under a toolbar of its own. Every
// control carries its given name as object name.
//
// Parametri is the frame: it lays out the toolbar, the status bar, the splitter FR and the tab
// strip, runs the toolbar, and coordinates four panels, each owning its controls and its state:
//   TreePanel      Navig: filling, node texts, moving a unit's node, the selected unit;
//   UnitListPanel  "Elenco": the filters CodScala and Livello, UI with TxtEdit1 and Combo2, the
//                  store of a unit's cell (UnitListPanel::MemorizzaUI);
//   DetailPanel    "Dettaglio": Dati(0..3), their labels, Check1(0..9), Combo1, what each box
//                  holds in the job;
//   RoomsPanel     "Vani": TabFlex with TxtEdit and Coeff, the coefficient lists, the store of
//                  a room's cell, the unit on show (its tag).
// The panels speak to the frame through the actions it gives them; the frame shows a unit in
// the detail and rooms pages (DatiVani), routes a detail change through the unit's list row
// (memorizzaDettaglio), keeps the tree and the detail page in step with a stored cell
// (unitaMemorizzata, CommutaFlag) and runs the right-click menus (BuildingWindowCoordination.cpp,
// RecordEdificio). FillingState, shared by all, is 1 while the window fills its controls.

#include "calc/CalcData.h"
#include "entry/building/qt/FillingState.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>

class DetailPanel;
class RecordEdificio;
struct ComandiMenuDx;
class RoomsPanel;
class UnitListPanel;
class TreePanel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMouseEvent;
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

    // The unit of the tree's selected node is shown; a pending edit of the list is stored first.
    void Navig_Click();

    // Deletes unit `numero` (RecordEdificio) and empties the pages when it was the unit on
    // show; false when it failed. The right-click menus of the two grids run the record
    // operations of RecordEdificio.
    bool EliminaUI(int numero);
    void UI_MouseDown(int button, int shift, int x, int y);
    void TabFlex_MouseDown(int button, int shift, int x, int y);

    // 1 while the window's own code fills its controls: the change handlers then do nothing.
    int16_t Aggiornamento() const { return riempimento_.stato(); }
    // The entries of the six coefficient lists.
    const VociLista& Scelte() const;
    // The window's own key handler sees keys first; off while a cell editor has the focus.
    bool KeyPreview() const { return keyPreview_; }

    platform::KeyedTree* Navig() const;
    platform::FlexGrid* UI() const;
    platform::FlexGrid* TabFlex() const;
    QTabWidget* tbsOptions() const { return tbsOptions_; }
    QWidget* picOptions(int i) const { return picOptions_[static_cast<size_t>(i)]; }
    QFrame* FR() const { return fr_; }
    QToolBar* Toolbar1() const { return toolbar1_; }
    QComboBox* CodScala() const;
    QComboBox* Livello() const;
    QComboBox* Combo1() const;
    QComboBox* Combo2() const;
    QComboBox* Coeff() const;
    QLineEdit* Dati(int i) const;
    QCheckBox* Check1(int i) const;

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
    QWidget* finestra() const;
    // The mouse on the splitter bar FR.
    void FR_Mouse(const QMouseEvent& evento);
    // The table names, the staircase codes and levels of the choosers, the coefficient lists.
    void LeggiDatiGenerali();
    // The unit of the tree's selected node in the detail and rooms pages.
    void DatiVani();
    // A changed detail box that has the focus and a pending cell edit are stored.
    void ConcludiModifiche();
    // The panels' actions, the grids' menus.
    void collegaPannelli();
    void CommutaFlag(int colonna);
    ComandiMenuDx comandiUI(RecordEdificio& record);
    void menuDx(platform::FlexGrid& griglia,
                const std::function<void(const ComandiMenuDx&)>& mostra);
    // A list row was clicked: its unit is shown and selected in the tree.
    void UI_Click();
    void unitaMemorizzata(int numero, int colonna, const QStringList& riga);
    bool memorizzaDettaglio(int colonna, const QString& testo);

    QTabWidget* tbsOptions_ = nullptr;
    std::array<QWidget*, 3> picOptions_{};
    QFrame* fr_ = nullptr;
    QToolBar* toolbar1_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::array<QLabel*, 2> pannelli_{};
    // Each owned by its page (the tree's by the window), and destroyed before its controls.
    DetailPanel* dettaglio_ = nullptr;
    RoomsPanel* vani_ = nullptr;
    UnitListPanel* elenco_ = nullptr;
    TreePanel* albero_ = nullptr;
    FillingState riempimento_;
    bool keyPreview_ = true;
    bool inLayout_ = false;
    bool scaricata_ = false;
};

// Shows the building window in `area`: the one open instance brought forward, or a new one
// loaded from the open job.
Parametri* MostraParametri(QMdiArea* area);
