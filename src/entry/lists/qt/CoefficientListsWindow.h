#pragma once

// The coefficient-lists window Variabili ("Dettaglio variabili"): the six lists of the open job,
// one at a time in the grid, with the description of the list shown; the seven fields of the
// job's row held in hidden boxes until the user saves them.

#include "entry/lists/CoefficientLists.h"
#include "entry/lists/qt/ListWindow.h"

#include <array>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;

class Variabili final : public ListWindow {
    Q_OBJECT

public:
    explicit Variabili(QWidget* parent = nullptr);
    ~Variabili() override;

    // Reads the descriptions, the job's lists and the column widths; shows list 1.
    void Form_Load();
    void TabStrip1_Click();

    QTabBar* TabStrip1 = nullptr;
    QGroupBox* Frame = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    std::array<QLineEdit*, NumeroCampiVariabili> Dati{};

    DescrizioniListe Descrizioni;
    int16_t UltimoCampo = NumeroCampiVariabili - 1;

protected:
    bool SalvaCambiamenti() override;

private:
    void MostraLista(int k);
    // The grid's cells back into the box of the list shown.
    void RiponiLista();
};
