#pragma once

// The controls that the thousandths and the allocation windows share: named check boxes and
// buttons, the tab strip "Generale" with the labelled input box Dati(0), and the row of the
// three buttons.

#include <QString>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class InputFieldFilter;
struct RegoleCampo;

namespace calc {

// A control keeps the place it takes in its layout while hidden, so the window does not jump.
void TieniPosto(QWidget* w);

QCheckBox* Casella(const QString& caption, const QString& nome, bool spuntata, QWidget* parent);
QRadioButton* Opzione(const QString& caption, const QString& nome, bool scelta, QWidget* parent);
// A drop-down list wide enough for a long entry, announced as `descrizione`.
QComboBox* Elenco(const QString& nome, const QString& descrizione, QWidget* parent);

struct PaginaGenerale {
    QTabWidget* tabStrip1;
    QVBoxLayout* contenuto;  // the tab's page, below the input box
    QLabel* deslbl0;
    QLineEdit* dati0;
    QLabel* ombra0;
};

// TabStrip1 with its tab "Generale" on `finestra`'s layout `colonna`, and Deslbl(0) with
// Dati(0) (Tag `tag`, at most `lunghezza` characters) under `filtro`'s rules.
PaginaGenerale CreaPaginaGenerale(QDialog* finestra, QBoxLayout* colonna, const QString& etichetta,
                                  const QString& tag, int lunghezza, InputFieldFilter* filtro,
                                  const RegoleCampo& regole);

struct Pulsanti {
    QPushButton* anteprima;
    QPushButton* stampa;
    QPushButton* chiudi;
};
Pulsanti CreaPulsanti(QDialog* finestra, QBoxLayout* colonna);

// Ombra(0) gets a transparent background.
void RendiTrasparente(QLabel* ombra);

// A fixed window without minimise and maximise buttons, captioned `caption`; it is never left
// minimised, maximised or full screen.
void FinestraFissa(QDialog* finestra, const QString& caption);

}  // namespace calc
