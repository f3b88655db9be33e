#pragma once

// The building window's controls as its frame and its panels build them: names with an index,
// places in twips, the hidden editors and choosers over a grid's cell, the labels that name a box.

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class FlexGrid;
}

namespace controlli {

// "base_indice", the object name of one of a set of controls.
QString Nome(const char* base, int indice);
// Left, top, width, height in twips; a negative width or height counts as 0.
void Colloca(QWidget* w, int left, int top, int width, int height);
// The hidden cell editor of a grid on `pagina`.
QLineEdit* EditorCella(QWidget* pagina, const QString& nome);
// A hidden chooser over a grid's cell or a box.
QComboBox* SceltaNascosta(QWidget* pagina, const QString& nome);
// Opens `scelta` over the current cell of `griglia`, with the focus.
void ApriScelta(QComboBox* scelta, platform::FlexGrid* griglia);
// A screen reader announces `box` with the text of the label beside it.
void Etichetta(QLabel* label, QWidget* box);

}  // namespace controlli
