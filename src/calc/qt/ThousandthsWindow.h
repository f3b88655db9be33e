#pragma once

// The thousandths window Millesimi "Calcolo millesimi": which documents of the open job to
// produce (cover page, technical report, calculation sheets), which sheets and in which layout,
// the first page number; "Anteprima" records them for the preview, "Stampa" prints them.

#include "calc/Sheets.h"
#include "calc/qt/DocumentWindow.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace calc {

class Millesimi : public FinestraDocumenti {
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
    void Anteprima_Click() override;
    void Stampa_Click() override;
    void TabSel_Click(int index);

    // The choices that StampaProspetto reads.
    SceltaProspetto Scelta() const;

private:
    void creaControlli();
    bool qualcheDocumento() const;
    void documenti() override;

    std::array<QCheckBox*, 5> tabSel_{};
    QGroupBox* frame3D1_ = nullptr;
    std::array<QRadioButton*, 2> opzSta_{};
    QGroupBox* frame2_ = nullptr;
    std::array<QCheckBox*, 3> sezione_{};
};

}  // namespace calc
