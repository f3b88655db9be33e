#pragma once

// The page "Vani" of the building window: the rooms grid TabFlex of the unit on show (its tag
// names the unit), its cell editor TxtEdit, the coefficient chooser Coeff over a coefficient
// column, and the entries of the six coefficient lists that the chooser offers.

#include "calc/CalcData.h"
#include "entry/building/qt/FillingState.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace dao {
class Database;
}
namespace platform {
class FlexGrid;
}

class GridEditor;
class QComboBox;
class QFont;
class QLineEdit;
class QWidget;

class RoomsPanel final : public QObject {
public:
    static constexpr int Colonne = 9;

    struct Azioni {
        // The window's KeyPreview: off while the cell editor has the focus.
        std::function<void(bool)> anteprimaTasti;
        // Room `posizione` of unit `unita` has a new name in the job: its node follows.
        std::function<void(int unita, int posizione, const QString& nome)> vanoRinominato;
    };

    RoomsPanel(QWidget* pagina, FillingState& riempimento);
    ~RoomsPanel() override;

    platform::FlexGrid* TabFlex() const { return tabFlex_; }
    QComboBox* Coeff() const { return coeff_; }
    const VociLista& Scelte() const { return scelte_; }

    // The editor, the chooser and their handlers, from now on.
    void collega(Azioni azioni);
    // Columns and headings at load, the widths saved in the settings file.
    void ImpostaGriglia(const QFont& carattere);
    void SalvaLarghezze();
    void CaricaScelte(dao::Database& db);

    // The rooms of unit `numero`, one row per room as RigheVani gives them.
    void Mostra(int numero, const QStringList& righe);
    // The rooms grid of no unit.
    void Svuota();
    // The unit on show; none while the grid shows no unit.
    std::optional<int> UnitaMostrata() const;
    // The current cell into its room (the node's text kept in step); false when the store
    // failed (error box shown).
    bool MemorizzaVano();
    // A pending cell edit is stored.
    void ConcludiModifica();

private:
    void Riempi(const QStringList& righe);
    void ApriCoeff(int colonna);
    void Coeff_GotFocus();
    void Coeff_Click();
    void Coeff_LostFocus();

    FillingState& riempimento_;
    Azioni azioni_;
    platform::FlexGrid* tabFlex_ = nullptr;
    QLineEdit* txtEdit_ = nullptr;
    QComboBox* coeff_ = nullptr;
    VociLista scelte_;
    // Destroyed before the controls they watch.
    std::unique_ptr<GridEditor> editor_;
    std::unique_ptr<QObject> eventi_;
};
