#pragma once

// The page "Dettaglio" of the building window: the four boxes Dati(0..3) with their labels, the
// ten membership boxes Check1(0..9) and the staircase chooser Combo1 over Dati(2). It shows the
// unit on show and hands each change to the frame, which stores it in that unit.

#include "entry/building/qt/FillingState.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QWidget;
struct SchedaUnita;

class DetailPanel final : public QObject {
public:
    struct Azioni {
        // Stores `testo` in column `colonna` of the unit list's row of the unit on show; false
        // when the store failed (error box shown).
        std::function<bool(int colonna, const QString& testo)> memorizza;
        // A staircase code chosen with Combo1 has been stored: the unit's node follows it.
        std::function<void(const QString& codice)> scalaMemorizzata;
        // Whether a chosen code fits the unit's field (a message tells when not).
        std::function<bool(const QString& codice)> scalaAmmessa;
    };

    DetailPanel(QWidget* pagina, FillingState& riempimento, Azioni azioni);
    ~DetailPanel() override;

    QLineEdit* Dati(int i) const { return dati_[static_cast<size_t>(i)]; }
    QCheckBox* Check1(int i) const { return check1_[static_cast<size_t>(i)]; }
    QComboBox* Combo1() const { return combo1_; }
    QFrame* Line2() const { return line2_; }

    // Box i shows `testo` as what the job holds.
    void MostraDato(int i, const QString& testo);
    void Mostra(const SchedaUnita& scheda);
    void Svuota();
    // The row of unit `numero` as the unit list would hold it, from what the page shows.
    QStringList Riga(int numero) const;
    // A changed box that has the focus is stored.
    void ConcludiModifica();
    // Follows the focus and the keys of the boxes and the chooser from now on.
    void collega(QWidget* finestra, std::function<void()> chiusura);

private:
    void Dati_GotFocus(int index);
    void Dati_LostFocus(int index);
    void Dati_DblClick(int index);
    void Check1_Click(int index);
    void Combo1_GotFocus();
    void Combo1_Click();
    void Combo1_LostFocus();
    void AbilitaCaselle(bool abilita);

    FillingState& riempimento_;
    Azioni azioni_;
    std::array<QLineEdit*, 4> dati_{};
    std::array<QLabel*, 4> deslbl_{};
    std::array<QCheckBox*, 10> check1_{};
    QFrame* line2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    // Per box, the text it had when it got the focus or was last filled from the job or stored:
    // what the job holds for it. One per box, since the focus handlers of the next box may run
    // while the error box of a failed store is up.
    std::array<QString, 4> valorePrecedente_;
    std::unique_ptr<QObject> filtroDati_;
    std::unique_ptr<QObject> eventi_;
};
