#pragma once

// The thousandths window Millesimi "Calcolo millesimi": which documents of the open job to
// produce (cover page, technical report, calculation sheets), which sheets and in which layout,
// the first page number; "Anteprima" records them for the preview, "Stampa" prints them.

#include "calc/Sheets.h"

#include <QDialog>

#include <array>

class QCheckBox;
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

class Millesimi : public QDialog {
    Q_OBJECT

public:
    // The window over the program's engine and calculation arrays, or over those given.
    explicit Millesimi(QWidget* parent = nullptr);
    Millesimi(printing::PageEngine& e, CalcData& dati, QWidget* parent = nullptr);

    // Opens the window modally over `parent` on the open job and returns once it has closed.
    // Nothing opens without a job; a job that cannot be loaded shows the error box instead.
    static void Mostra(QWidget* parent = nullptr);

    // Loads the open job; false (error box shown) when the load failed.
    bool Form_Load();
    void Anteprima_Click();
    void Stampa_Click();
    void Chiudi_Click();
    void TabSel_Click(int index);

    // The choices that StampaProspetto reads.
    SceltaProspetto Scelta() const;

private:
    void creaControlli();
    bool qualcheDocumento() const;
    void documenti();
    void scarica();

    printing::PageEngine& e_;
    CalcData& dati_;
    InputFieldFilter* filtro_ = nullptr;
    QTabWidget* tabStrip1_ = nullptr;
    QLabel* deslbl0_ = nullptr;
    QLineEdit* dati0_ = nullptr;
    QLabel* ombra0_ = nullptr;
    std::array<QCheckBox*, 5> tabSel_{};
    QGroupBox* frame3D1_ = nullptr;
    std::array<QRadioButton*, 2> opzSta_{};
    QGroupBox* frame2_ = nullptr;
    std::array<QCheckBox*, 3> sezione_{};
    QPushButton* anteprima_ = nullptr;
    QPushButton* stampa_ = nullptr;
    QPushButton* chiudi_ = nullptr;
};

}  // namespace calc
