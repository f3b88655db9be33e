#pragma once

// What the thousandths and the allocation windows share: the job loaded into the calculation
// arrays as they open, the ticked documents recorded for the preview or drawn on the printer,
// and the window closing itself after either.

#include "jobdb/JobGlobals.h"

#include <QDialog>

#include <functional>

struct CalcData;

namespace printing {
class PageEngine;
}

namespace calc {

class FinestraDocumenti : public QDialog {
public:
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

    // CaricaDatiCalcolo on the open job, then `dopo`; false (error box shown) when either failed.
    bool caricaLavoro(const std::function<void()>& dopo = {});
    // The documents of a run, in their order, on the engine as it stands.
    virtual void documenti() = 0;
    // Records the documents and shows the preview, or prints them; the window closes after a
    // run that did not fail.
    void anteprima();
    void stampa();

    printing::PageEngine& e_;
    CalcData& dati_;

private:
    void scarica();
};

}  // namespace calc
