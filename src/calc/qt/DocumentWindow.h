#pragma once

// What the thousandths and the allocation windows share: the job loaded into the calculation
// arrays as they open, the ticked documents recorded for the preview or drawn on the printer,
// and the window closing itself after either.

#include "calc/qt/WindowParts.h"
#include "jobdb/JobGlobals.h"

#include <QDialog>

#include <functional>

class QVBoxLayout;
class InputFieldFilter;
struct CalcData;
struct RegoleCampo;

namespace printing {
class PageEngine;
}

namespace calc {

class FinestraDocumenti : public QDialog {
public:
    virtual void Anteprima_Click() = 0;
    virtual void Stampa_Click() = 0;
    void Chiudi_Click();

    // Opens a window of type W modally over `parent` on the open job and returns once it has
    // closed. Nothing opens without a job; a job that cannot be loaded shows the error box.
    template <typename W>
    static void MostraSulLavoro(QWidget* parent) {
        if (PathLavoro.isEmpty() || !DbLavoro) return;
        W finestra(parent);
        if (!finestra.Form_Load()) return;
        finestra.exec();
    }

protected:
    FinestraDocumenti(printing::PageEngine& e, CalcData& dati, QWidget* parent);

    // TabStrip1 with Deslbl(0) and Dati(0) at the top of the window; returns the tab's layout
    // below them.
    QVBoxLayout* creaPaginaGenerale(const QString& etichetta, const QString& tag, int lunghezza,
                                    const RegoleCampo& regole);
    // Anteprima, Stampa and Chiudi at the bottom, wired to their handlers.
    void creaPulsanti();
    QWidget* paginaGenerale() const;

    // Ombra(0) made transparent, CaricaDatiCalcolo on the open job, then `dopo`; false (error box
    // shown) when either failed.
    bool caricaLavoro(const std::function<void()>& dopo = {});
    // The documents of a run, in their order, on the engine as it stands.
    virtual void documenti() = 0;
    // Records the documents and shows the preview, or prints them; the window closes after a
    // run that did not fail.
    void anteprima();
    void stampa();

    printing::PageEngine& e_;
    CalcData& dati_;
    PaginaGenerale generale_{};
    Pulsanti pulsanti_{};

private:
    QVBoxLayout* colonna_ = nullptr;
    InputFieldFilter* filtro_ = nullptr;

    void scarica();
};

}  // namespace calc
