#pragma once

// The general-data window DatiGenerali ("Dati generali"): the job's descriptions, notes, date,
// report text, the names of the ten special tables and the staircase table, on three pages,
// held in boxes until the user saves them.

#include "entry/lists/GeneralData.h"
#include "entry/lists/qt/ListWindow.h"

#include <array>

class InputFieldFilter;
class QGroupBox;
class QLineEdit;
class QTabBar;

class DatiGenerali final : public ListWindow {
    Q_OBJECT

public:
    static constexpr int NumeroPagine = 3;

    explicit DatiGenerali(QWidget* parent = nullptr);
    ~DatiGenerali() override;

    // Reads the job's row into the boxes and the staircase grid, and the column widths.
    void Form_Load();
    void TabStrip1_Click();

    // The text of box i as stored: line breaks as CR LF.
    QString TestoCampo(int i) const;

    QTabBar* TabStrip1 = nullptr;
    std::array<QGroupBox*, NumeroPagine + 1> Frame{};  // Frame(1) .. Frame(3)
    std::array<QWidget*, NumeroCampiDatiGenerali> Dati{};

    int16_t UltimoCampo = NumeroCampiDatiGenerali - 1;

protected:
    bool SalvaCambiamenti() override;

private:
    void creaPaginaGenerale();
    void creaPaginaTabelle();
    void creaPaginaScale();
    QWidget* creaCampo(QWidget* pagina, int i, const QString& tag, int lunghezza, bool memo);
    void ImpostaTestoCampo(int i, const QString& testo);

    InputFieldFilter* filtro_ = nullptr;
};
