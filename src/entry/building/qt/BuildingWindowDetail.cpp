// The detail page of the building window: the four boxes and the ten membership boxes of the
// unit on show, each change stored at once in that unit, and the staircase chooser over the
// staircase box.

#include "entry/building/qt/BuildingWindow.h"

#include "common/InputField.h"
#include "common/qt/HandlerTrap.h"
#include "common/qt/InputFieldFilter.h"
#include "entry/building/UnitRecords.h"
#include "entry/qt/ControlEvents.h"
#include "platform/qt/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

void Parametri::collegaDettaglio() {
    auto* filtro = new InputFieldFilter;
    filtroDati_.reset(filtro);
    auto* eventi = new EventiControllo;
    eventiDettaglio_.reset(eventi);
    for (int i = 0; i < 4; ++i) {
        // The staircase box takes no key: its code is chosen.
        filtro->attach(Dati(i), RegoleCampo::DettaglioEdificio(i == 2));
        eventi->segui(Dati(i), {[this, i] { Dati_GotFocus(i); },
                                [this, i] { Dati_LostFocus(i); },
                                [this, i] { Dati_DblClick(i); },
                                {}});
    }
    // Closing the window keeps what was typed and not yet committed.
    eventi->segui(this, {{}, {}, {}, {}, [this] { ConcludiModifiche(); }});
    for (int k = 0; k < 10; ++k)
        connect(Check1(k), &QCheckBox::toggled, this, Gestore([this, k] { Check1_Click(k); }));

    eventi->segui(combo1_, {[this] { Combo1_GotFocus(); },
                            [this] { Combo1_LostFocus(); },
                            {},
                            [this] { Combo1_LostFocus(); }});
    connect(combo1_, &QComboBox::activated, this, Gestore([this] { Combo1_Click(); }));
    eventi->segui(combo2_, {[this] { Combo2_GotFocus(); },
                            [this] { Combo2_LostFocus(); },
                            {},
                            [this] {
                                ui_->setFocus(Qt::OtherFocusReason);
                                Combo2_LostFocus();
                            }});
    eventi->segui(coeff_, {[this] { Coeff_GotFocus(); },
                           [this] { Coeff_LostFocus(); },
                           {},
                           [this] {
                               tabFlex_->setFocus(Qt::OtherFocusReason);
                               Coeff_LostFocus();
                           }});
}

// ---- the boxes

void Parametri::ConcludiModifiche() {
    for (int i = 0; i < 4; ++i)
        if (QApplication::focusWidget() == Dati(i)) Dati_LostFocus(i);
    editorUI_->ConcludiModifica();
    editorVani_->ConcludiModifica();
}

void Parametri::mostraDato(int i, const QString& testo) {
    Dati(i)->setText(testo);
    ValorePrecedente[static_cast<size_t>(i)] = testo;
}

void Parametri::Dati_GotFocus(int index) {
    ValorePrecedente[static_cast<size_t>(index)] = Dati(index)->text();
}

void Parametri::Dati_LostFocus(int index) {
    if (Aggiornamento == 1) return;
    QString& precedente = ValorePrecedente[static_cast<size_t>(index)];
    const QString testo = Dati(index)->text();
    if (testo == precedente) return;
    const QString prima = precedente;
    precedente = testo;
    if (!memorizzaDettaglio(index + 1, testo)) mostraDato(index, prima);
}

void Parametri::Check1_Click(int index) {
    if (Aggiornamento == 1) return;
    const bool spuntata = Check1(index)->isChecked();
    if (!memorizzaDettaglio(index + 5, spuntata ? QStringLiteral("X") : QString())) {
        Aggiornamento = 1;
        Check1(index)->setChecked(!spuntata);
        Aggiornamento = 0;
    }
}

// The row of the unit on show as the unit list would hold it, from what the page shows.
QStringList Parametri::rigaDettaglio(int numero) const {
    QStringList riga{QString::number(numero)};
    for (int i = 0; i < 4; ++i)
        riga << Dati(i)->text();
    for (int k = 0; k < 10; ++k)
        riga << (Check1(k)->isChecked() ? QStringLiteral("X") : QString());
    return riga;
}

// Every change of the page goes to the unit on show, through its row of the unit list when the
// list shows it (the row becomes the current one), straight into its record when a filter hides
// it; never into the unit of another row.
bool Parametri::memorizzaDettaglio(int colonna, const QString& testo) {
    const std::optional<int> numero = unitaMostrata();
    if (!numero) return true;
    const int r = rigaUnita(*numero);
    if (r < 0) {
        QStringList riga = rigaDettaglio(*numero);
        riga[colonna] = testo;
        return memorizzaUnita(*numero, colonna, riga);
    }
    if (ui_->Row() != r) ui_->setRow(r);
    ui_->setCol(colonna);
    const QString prima = ui_->Text();
    ui_->setText(testo);
    if (MemorizzaUI()) return true;
    ui_->setText(prima);
    return false;
}

// ---- the staircase chooser

void Parametri::Dati_DblClick(int index) {
    if (index != 2) return;
    Aggiornamento = 1;
    const QRect casella = Dati(2)->geometry();
    combo1_->setGeometry(casella.x(), casella.y(), casella.width(), combo1_->sizeHint().height());
    combo1_->show();
    combo1_->raise();
    combo1_->setFocus(Qt::OtherFocusReason);
    Dati(2)->hide();
    if (!combo1_->hasFocus()) Combo1_GotFocus();
}

void Parametri::Combo1_GotFocus() {
    combo1_->setCurrentIndex(0);
    const int i = combo1_->findText(Dati(2)->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) combo1_->setCurrentIndex(i);
    Aggiornamento = 0;
}

void Parametri::Combo1_Click() {
    if (Aggiornamento == 1) return;
    const QString codice = combo1_->currentText().trimmed();
    if (codiceScalaAmmesso(codice)) {
        const QString prima = Dati(2)->text();
        Dati(2)->setText(codice);
        if (memorizzaDettaglio(3, codice)) {
            if (const std::optional<int> numero = unitaMostrata()) spostaNodoUI(*numero, codice);
        } else {
            Dati(2)->setText(prima);
        }
    }
    Dati(2)->show();
    Dati(2)->setFocus(Qt::OtherFocusReason);
    combo1_->hide();
}

void Parametri::Combo1_LostFocus() {
    chiudiCombo1();
    Aggiornamento = 0;
}

void Parametri::chiudiCombo1() {
    Dati(2)->show();
    combo1_->hide();
}
