#pragma once

// The allocation window Riparto "Riparto importo": an amount of the open job divided among its
// units by the general thousandths, one special table or one staircase, with the cover page and
// the report before the allocation sheet; "Anteprima" records them for the preview, "Stampa"
// prints them.

#include "calc/Allocation.h"
#include "calc/qt/DocumentWindow.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace calc {

class Riparto : public FinestraDocumenti {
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
    void Anteprima_Click() override;
    void Stampa_Click() override;
    void TabSel_Click(int index);

    // The choices that StampaRiparto reads.
    SceltaRiparto Scelta() const;

private:
    void creaControlli();
    void riempiTabella();
    void riempiScala();
    bool importoAccettato();
    void documenti() override;

    std::array<QRadioButton*, 3> tabSel_{};
    QComboBox* tabella_ = nullptr;
    QComboBox* scala_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    std::array<QCheckBox*, 4> sezione_{};
};

}  // namespace calc
