#pragma once

// The allocation window Riparto "Riparto importo": an amount of the open job divided among its
// units by the general thousandths, one special table or one staircase, with the cover page and
// the report before the allocation sheet; "Anteprima" records them for the preview, "Stampa"
// prints them.

#include "calc/Allocation.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class InputFieldFilter;
struct CalcData;

namespace printing {
class PageEngine;
}

namespace calc {

class Riparto : public QDialog {
    Q_OBJECT

public:
    // The window over the program's engine and calculation arrays, or over those given.
    explicit Riparto(QWidget* parent = nullptr);
    Riparto(printing::PageEngine& e, CalcData& dati, QWidget* parent = nullptr);

    // Opens the window modally over `parent` on the open job and returns once it has closed.
    // Nothing opens without a job; a job that cannot be loaded shows the error box instead.
    static void Mostra(QWidget* parent = nullptr);

    // Loads the open job and fills the two lists; false (error box shown) when the load failed.
    bool Form_Load();
    void Anteprima_Click();
    void Stampa_Click();
    void Chiudi_Click();
    void TabSel_Click(int index);

    // The choices that StampaRiparto reads.
    SceltaRiparto Scelta() const;

private:
    void creaControlli();
    void riempiTabella();
    void riempiScala();
    bool importoAccettato();
    void documenti();
    void scarica();

    printing::PageEngine& e_;
    CalcData& dati_;
    InputFieldFilter* filtro_ = nullptr;
    QTabWidget* tabStrip1_ = nullptr;
    QLabel* deslbl0_ = nullptr;
    QLineEdit* dati0_ = nullptr;
    QLabel* ombra0_ = nullptr;
    std::array<QRadioButton*, 3> tabSel_{};
    QComboBox* tabella_ = nullptr;
    QComboBox* scala_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    std::array<QCheckBox*, 4> sezione_{};
    QPushButton* anteprima_ = nullptr;
    QPushButton* stampa_ = nullptr;
    QPushButton* chiudi_ = nullptr;
};

}  // namespace calc
