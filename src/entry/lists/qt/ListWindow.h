#pragma once

// What the general-data and coefficient-lists windows share: the buttons OK, Annulla and
// Applica, the changed state Modificato, the question "Vuoi salvare i cambiamenti?" on Apply and
// on closing with changes, Esc discarding, and the grid Lavori edited in place, numbered and
// shaded, with its column widths kept in the settings file.

#include "common/WindowServices.h"

#include <QDialog>
#include <QString>

#include <array>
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

    platform::FlexGrid* Lavori = nullptr;
    QLineEdit* TxtEdit = nullptr;  // the grid's overlay editor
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

    // Lavori in `contenitore` with four columns of the given widths (twips), and its overlay
    // editor TxtEdit with the columns' settings: every key typed in it and every changed cell mark
    // the window changed, and the window's keys pass it by while it has the focus.
    void CreaGriglia(QWidget* contenitore, const std::array<int, 4>& larghezze,
                     const ColonneGriglia& colonne);
    // A pending edit goes into the cell it was opened over.
    void ConcludiModifica();
    // The grid's editor is open, or was left open, over a cell whose text it no longer holds.
    bool ModificaInSospeso() const;

    // The row of the three buttons, for the window's layout.
    QHBoxLayout* rigaPulsanti();
    // The grid made ready for its rows: redrawing off, no fixed rows or columns, four columns
    // aligned by one digit each ("7711"), headings centred.
    void PreparaGriglia(const QString& allineamenti);
    // Rows `prima` to `ultima` numbered in column 0, the even ones shaded from column 1 on.
    void NumeraRighe(int prima, int ultima);
    // The editor hidden, the headings (pieces of `intestazioni` cut at each "|"), the saved
    // column widths, one fixed row and column, the current cell (1, 1), redrawing on.
    void CompletaGriglia(const QString& intestazioni);
    // The data rows and columns of the grid and their grid text.
    void TestoInGriglia(const QString& testo);
    QString GrigliaInTesto();
    // A hidden box that holds a field's text, however long, while the window is open.
    QLineEdit* CasellaNascosta(const QString& nome);
    void LeggiLarghezzeColonne();
    void ScriviLarghezzeColonne();

    // The control that has the focus when the window opens.
    void ImpostaPrimoCampo(QWidget* campo) { primoCampo_ = campo; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asked on closing: false keeps the window open.
    bool Form_Unload();

    GridEditor* editorGriglia_ = nullptr;
    QWidget* primoCampo_ = nullptr;
    bool mostrata_ = false;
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
