#pragma once

// What the general-data and coefficient-lists windows share: the buttons OK, Annulla and
// Applica, the changed state Modificato, the question "Vuoi salvare i cambiamenti?" on Apply and
// on closing with changes, Esc discarding, and the column widths of the grid kept in the
// settings file.

#include "common/WindowServices.h"

#include <QDialog>
#include <QString>

#include <cstdint>

namespace platform {
class FlexGrid;
}
class GridEditor;
struct ColonneGriglia;
class QLineEdit;
class QPushButton;
class QHBoxLayout;

class ListWindow : public QDialog {
    Q_OBJECT

public:
    // What became of a question to save.
    enum class Esito { NonSalvato, Salvato, Rifiutato };

    int16_t Modificato = 0;
    // The window sees keys before its controls; an overlay editor turns this off while it has
    // the focus.
    bool KeyPreview = true;

    QPushButton* BtOK = nullptr;
    QPushButton* BtAnnulla = nullptr;
    QPushButton* BtApplica = nullptr;

    // Modificato = 1 and BtApplica enabled.
    void SegnaModificato();
    Esito BtApplica_Click();
    void BtOK_Click();
    void BtAnnulla_Click();

protected:
    ListWindow(QWidget* parent, QString sezioneIni, QString chiaveIni);
    ~ListWindow() override;

    // Moves what the window holds into the job; false when the job refused it (the window then
    // stays modified, with nothing written).
    virtual bool SalvaCambiamenti() = 0;
    virtual platform::FlexGrid& griglia() = 0;

    // Lays `editor` over the cells of `grid` with the columns' settings: every key typed in it and
    // every changed cell mark the window changed, and the window's keys pass it by while it has
    // the focus.
    void CollegaEditor(platform::FlexGrid* grid, QLineEdit* editor, const ColonneGriglia& colonne);
    // A pending edit goes into the cell it was opened over.
    void ConcludiModifica();

    // The row of the three buttons, for the window's layout.
    QHBoxLayout* rigaPulsanti();
    // Column and heading alignments from one digit per column ("7711", "4444").
    static void ImpostaAllineamenti(platform::FlexGrid& g, const QString& colonne,
                                    const QString& intestazioni);
    // Rows `prima` to `ultima` numbered in column 0, the even ones shaded from column 1 on.
    static void NumeraRighe(platform::FlexGrid& g, int prima, int ultima);
    // The headings of row 0, one piece per column of `testo` cut at each "|".
    static void ScriviIntestazioni(platform::FlexGrid& g, const QString& testo);
    void LeggiLarghezzeColonne();
    void ScriviLarghezzeColonne();

    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Form_Unload: false keeps the window open.
    bool Form_Unload();

    GridEditor* editorGriglia_ = nullptr;
    QString sezioneIni_;
    QString chiaveIni_;
    bool chiusa_ = false;
};

// Opens a list window modally over `parent` once its data is loaded; a job that cannot be read
// shows the error box and no window.
template <typename Finestra>
void ApriFinestraModale(QWidget* parent) {
    Finestra finestra(parent);
    bool caricata = false;
    ConTrappola(Trap::BoxOnly, [&] {
        finestra.Form_Load();
        caricata = true;
    });
    if (caricata) finestra.exec();
}
