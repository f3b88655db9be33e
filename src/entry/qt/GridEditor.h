#pragma once

// The overlay editor of the data-entry grids: a text box laid over the grid's current cell,
// opened by a double click, a typed key or F2, and written back into the cell when the grid gets
// the focus again or leaves the cell. One GridEditor serves one grid with its text box; the
// window gives the column table and says what a committed cell, a key and the key preview do
// for it, and plugs in its own choosers and flag toggles.
//
// The window whose callbacks the editor runs is its parent: once that parent begins to be
// destroyed the editor does nothing more. An editor without a parent is destroyed before its
// grid and box.
//
// The text box must not be attached to another InputFieldFilter: the editor filters its keys
// itself by the column's Tag. Handlers that the editor runs on the grid's events trap errors
// raised by the window's callbacks (error box); the public calls leave them to the caller.

#include "entry/GridEditColumns.h"
#include "platform/qt/FlexGrid.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class InputFieldFilter;

class GridEditor : public QObject {
    Q_OBJECT

public:
    struct Azioni {
        // True while the window fills its controls (Aggiornamento = 1): the grid's GotFocus and
        // LeaveCell then do nothing at all. Unset: never.
        std::function<bool()> sospeso;
        // The grid got the focus, before a pending edit is committed (GrigliaAttiva).
        std::function<void()> grigliaAttiva;
        // A changed text was written into the grid's current cell (MemorizzaUI, MemorizzaVano,
        // Modificato = 1); false when it could not be stored: the cell then gets back the text
        // it had, so that it shows what the job holds.
        std::function<bool()> registra;
        // A key opened the editor or went down in it, in a grid whose keys mark the window
        // changed (Modificato = 1 and BtApplica enabled).
        std::function<void()> tastoModifica;
        // The window's KeyPreview: off while the editor has the focus, on again when it loses it.
        std::function<void(bool)> anteprimaTasti;
        // A column whose action is a chooser (Combo2, Coeff) or a flag toggle (T1 .. T10); the
        // argument is the column.
        std::function<void(int)> apriScelta;
        std::function<void(int)> commutaFlag;
    };

    GridEditor(platform::FlexGrid* grid, QLineEdit* editor, const ColonneGriglia& colonne,
               Azioni azioni, QObject* parent = nullptr);
    ~GridEditor() override;

    // Opens the editor over the current cell; `keyAscii` is the key that started the edit, 32 for
    // a double click, 0 for F2.
    void MsFlexGridEdit(int keyAscii);
    // A key going down in the editor; true when it was one of the editor's own keys (Enter, Esc,
    // Up, Down) and must go no further.
    bool EditKeyCode(int keyCode, int shift);

    // Call before the grid is rebuilt for other data: a pending edit is committed into the cell
    // it was opened over (and stored through `registra` when changed). A grid whose rows are
    // replaced while an edit is still pending drops the edit instead, so that it never lands in
    // another record.
    void ConcludiModifica();
    // Drops a pending edit; the cell keeps its text.
    void AnnullaModifica();
    // Open with the focus, or pending after the editor lost it.
    bool inCorso() const;

    platform::FlexGrid* grid() const { return grid_; }
    QLineEdit* editor() const { return editor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void griglia_GotFocus();
    void griglia_LeaveCell();
    void griglia_KeyPress(int keyAscii);
    void griglia_KeyUp(int keyCode, int shift);
    void griglia_KeyDown(int keyCode, int shift);
    void incollaNellaCella();
    void griglia_DblClick();
    void azioneColonna(int keyAscii);
    void avanza();
    void registraCella();
    void fuocoAllaGriglia();
    void maiuscole();
    void nascondi();
    // Lets go of the grid and the box: no event of theirs reaches the editor any more.
    void stacca();

    QPointer<platform::FlexGrid> grid_;
    QPointer<QLineEdit> editor_;
    QObject* scatola_ = nullptr;  // the box watched, null once let go
    const ColonneGriglia& colonne_;
    Azioni azioni_;
    std::unique_ptr<InputFieldFilter> filtro_;
    class Limite;
    Limite* limite_ = nullptr;  // owned by the editor box
    bool aperto_ = false;
    bool maiuscolo_ = false;
};
