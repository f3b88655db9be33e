#pragma once

// The building window's controls as its frame and its panels build them: names with an index,
// places in twips, the hidden editors and choosers over a grid's cell, the labels that name a box.

#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QObject;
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
// The handlers of `scelta`, a chooser over a cell of `griglia`, each run through the handler trap:
// `scelto` on a choice, `entrata` and `uscita` as it gets and loses the focus; Esc gives the focus
// back to the grid and counts as leaving. The choice is connected in `contesto`; the watcher of the
// focus and of Esc is returned, to be destroyed before the controls it watches.
std::unique_ptr<QObject> CollegaScelta(QObject* contesto, QComboBox* scelta,
                                       platform::FlexGrid* griglia, std::function<void()> scelto,
                                       std::function<void()> entrata, std::function<void()> uscita);
// A screen reader announces `box` with the text of the label beside it.
void Etichetta(QLabel* label, QWidget* box);

}  // namespace controlli
