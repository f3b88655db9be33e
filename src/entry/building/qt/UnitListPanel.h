#pragma once

// The page "Elenco" of the building window: the two filters CodScala and Livello over the unit
// list UI, its cell editor TxtEdit1, the staircase chooser Combo2 over a staircase cell, and the
// store of a unit's cell. What a store changes beyond the list (the tree, the detail page) the
// frame does, told through the actions it gives.

#include "entry/building/qt/FillingState.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class GridEditor;
class QComboBox;
class QFont;
class QLineEdit;
class QWidget;

namespace platform {
class FlexGrid;
}

class UnitListPanel final : public QObject {
public:
    static constexpr int Colonne = 15;

    struct Azioni {
        // The window's KeyPreview: off while the cell editor has the focus.
        std::function<void(bool)> anteprimaTasti;
        // A click on a data row of the list: the frame shows its unit.
        std::function<void()> rigaCliccata;
        // Column `colonna` of unit `numero` has been stored with row `riga`.
        std::function<void(int numero, int colonna, const QStringList& riga)> unitaMemorizzata;
        // Unit `numero` has been given staircase `codice` with Combo2.
        std::function<void(int numero, const QString& codice)> scalaMemorizzata;
        // The unit on show, whose row a refill makes the current one.
        std::function<std::optional<int>()> unitaMostrata;
        // A flag column T1 .. T10 toggled with the keyboard or a double click.
        std::function<void(int colonna)> commutaFlag;
    };

    UnitListPanel(QWidget* pagina, FillingState& riempimento);
    ~UnitListPanel() override;

    platform::FlexGrid* UI() const { return ui_; }
    QComboBox* CodScala() const { return codScala_; }
    QComboBox* Livello() const { return livello_; }
    QComboBox* Combo2() const { return combo2_; }

    // The unit's field holds one character: a longer code of the staircase table is refused
    // with a message.
    static bool CodiceScalaAmmesso(const QString& codice);

    // The editor, the chooser and their handlers, from now on.
    void collega(Azioni azioni);
    void ImpostaGriglia(const QFont& carattere);
    void SalvaLarghezze();
    // The units the two filters let through; the current row that of unit `mostrata` where the
    // list shows it.
    void Riempi(std::optional<int> mostrata);
    // The row of unit `numero`; -1 when the list does not show it.
    int RigaUnita(int numero) const;
    // The current cell into its unit; false when the store failed (error box shown).
    bool MemorizzaUI();
    // Column `colonna` of unit `numero` from `riga`, whether the list shows the unit or not.
    bool MemorizzaUnita(int numero, int colonna, const QStringList& riga);
    // A pending cell edit is stored.
    void ConcludiModifica();
    // One of the filters got the focus: the index it had is what a choice is compared with.
    void FiltroHaFuoco(const QObject* filtro);

private:
    void UI_Click();
    // A choice of CodScala or Livello: the list is refilled when the index changed.
    void FiltroCambiato(const QComboBox* filtro);
    void ApriCombo2();
    void Combo2_GotFocus();
    void Combo2_Click();
    void Combo2_LostFocus();

    FillingState& riempimento_;
    Azioni azioni_;
    QComboBox* codScala_ = nullptr;
    QComboBox* livello_ = nullptr;
    platform::FlexGrid* ui_ = nullptr;
    QLineEdit* txtEdit1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    // The list index a filter had when it got the focus.
    int16_t indicePrecedente_ = 0;
    // Destroyed before the controls they watch.
    std::unique_ptr<GridEditor> editor_;
    std::unique_ptr<QObject> eventi_;
};
