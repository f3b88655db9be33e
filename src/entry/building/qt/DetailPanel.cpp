// The detail page of the building window: the four boxes and the ten membership boxes of the
// unit on show, each change stored at once in that unit, and the staircase chooser over the
// staircase box.

#include "entry/building/qt/DetailPanel.h"

#include "common/InputField.h"
#include "common/qt/HandlerTrap.h"
#include "common/qt/InputFieldFilter.h"
#include "entry/building/UnitDetail.h"
#include "entry/building/qt/PanelControls.h"
#include "entry/qt/ControlEvents.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using controlli::Colloca;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

// Builds the controls as children of `pagina` and leaves the boxes disabled. No handler is
// connected until collega, so nothing done here can store.
DetailPanel::DetailPanel(QWidget* pagina, FillingState& riempimento, Azioni azioni)
    : QObject(pagina), riempimento_(riempimento), azioni_(std::move(azioni)) {
    const char16_t* const etichette[] = {u" Riferimento", u" Codice scala", u" Livello",
                                         u" H piano"};
    const int topEtichette[] = {120, 840, 480, 1200};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf16(etichette[i]), pagina);
        l->setObjectName(controlli::Nome("Deslbl", i));
        Colloca(l, 120, topEtichette[i], 4095, 285);
        deslbl_[static_cast<size_t>(i)] = l;
    }
    struct Casella {
        int left, top, width, maxLength;
    };
    // Left, top and width are in twips. The boxes share one right edge at 4215: 1320 + 2895, 3480
    // + 735 and 2640 + 1575.
    const Casella caselle[] = {
        {1320, 120, 2895, 23}, {1320, 480, 2895, 20}, {3480, 840, 735, 4}, {2640, 1200, 1575, 10}};
    for (int i = 0; i < 4; ++i) {
        auto* d = new QLineEdit(pagina);
        d->setObjectName(controlli::Nome("Dati", i));
        d->setMaxLength(caselle[i].maxLength);
        // "H piano" takes the number filter of the unit list's column "H".
        d->setProperty("Tag", i == 3 ? QStringLiteral("SOL") : QStringLiteral("AOL"));
        Colloca(d, caselle[i].left, caselle[i].top, caselle[i].width, 285);
        dati_[static_cast<size_t>(i)] = d;
    }
    for (int k = 0; k < 10; ++k) {
        auto* c = new QCheckBox(QStringLiteral("Tabella %1").arg(k + 1), pagina);
        c->setObjectName(controlli::Nome("Check1", k));
        const bool stretta = k == 0 || k == 2 || k == 8 || k == 9;
        Colloca(c, 120, 1560 + 240 * k, stretta ? 4095 : 4215, 255);
        check1_[static_cast<size_t>(k)] = c;
    }
    // The labels in the order of their boxes: " Livello" stands beside Dati(1), " Codice scala"
    // beside Dati(2).
    const int etichettaDi[] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = deslbl_[static_cast<size_t>(etichettaDi[i])];
        l->resize(dati_[static_cast<size_t>(i)]->x() - l->x(), l->height());
        controlli::Etichetta(l, dati_[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < 3; ++i)
        QWidget::setTabOrder(dati_[static_cast<size_t>(i)], dati_[static_cast<size_t>(i + 1)]);
    QWidget::setTabOrder(dati_[3], check1_[0]);
    for (int k = 0; k < 9; ++k)
        QWidget::setTabOrder(check1_[static_cast<size_t>(k)], check1_[static_cast<size_t>(k + 1)]);

    AbilitaCaselle(false);

    line2_ = new QFrame(pagina);
    line2_->setObjectName(QStringLiteral("Line2"));
    line2_->setAutoFillBackground(true);
    QPalette pal = line2_->palette();
    pal.setColor(QPalette::Window, platform::ColoreDaBGR(0x00FF8080));
    line2_->setPalette(pal);
    // Subtracting two converted positions puts the right end on the pixel that 4200 itself
    // converts to; converting the difference could round one pixel away.
    line2_->setGeometry(TwipsToPixelsX(120), TwipsToPixelsY(4080),
                        TwipsToPixelsX(4200) - TwipsToPixelsX(120), 1);
    combo1_ = controlli::SceltaNascosta(pagina, QStringLiteral("Combo1"));
    // It takes the place of Dati(2) while a code is chosen.
    combo1_->setAccessibleName(dati_[2]->accessibleName());
}

DetailPanel::~DetailPanel() = default;

void DetailPanel::collega(QWidget* finestra, std::function<void()> chiusura) {
    auto* filtro = new InputFieldFilter;
    filtroDati_.reset(filtro);
    auto* eventi = new EventiControllo;
    eventi_.reset(eventi);
    for (int i = 0; i < 4; ++i) {
        // The staircase box takes no key: its code is chosen.
        filtro->attach(Dati(i), RegoleCampo::DettaglioEdificio(i == 2));
        eventi->segui(Dati(i), {[this, i] { Dati_GotFocus(i); },
                                [this, i] { Dati_LostFocus(i); },
                                [this, i] { Dati_DblClick(i); },
                                {},
                                {}});
    }
    // Closing the window keeps what was typed and not yet committed.
    eventi->segui(finestra, {{}, {}, {}, {}, std::move(chiusura)});
    // toggled also fires when code calls setChecked, so Check1_Click relies on riempimento_ to
    // tell a filling from a click.
    for (int k = 0; k < 10; ++k)
        connect(Check1(k), &QCheckBox::toggled, this, Gestore([this, k] { Check1_Click(k); }));

    eventi->segui(combo1_, {[this] { Combo1_GotFocus(); },
                            [this] { Combo1_LostFocus(); },
                            {},
                            [this] { Combo1_LostFocus(); },
                            {}});
    // activated reports only a choice made by the user, so the setCurrentIndex calls in
    // Combo1_GotFocus do not come back as a chosen code.
    connect(combo1_, &QComboBox::activated, this, Gestore([this] { Combo1_Click(); }));
}

// ---- the boxes

void DetailPanel::ConcludiModifica() {
    // Takes the same path as leaving the box. The real loss of focus that follows finds the text
    // equal to valorePrecedente_ and stores nothing more.
    for (int i = 0; i < 4; ++i)
        if (QApplication::focusWidget() == Dati(i)) Dati_LostFocus(i);
}

void DetailPanel::MostraDato(int i, const QString& testo) {
    Dati(i)->setText(testo);
    valorePrecedente_[static_cast<size_t>(i)] = testo;
}

// The caller must have riempimento_ at 1: setChecked fires toggled for each box whose state
// changes, and Check1_Click would store those values back.
void DetailPanel::Mostra(const SchedaUnita& scheda) {
    for (int i = 0; i < 4; ++i)
        MostraDato(i, scheda.dati[static_cast<size_t>(i)]);
    for (int k = 0; k < 10; ++k)
        Check1(k)->setChecked(scheda.tabelle[static_cast<size_t>(k)]);
    AbilitaCaselle(true);
}

void DetailPanel::Svuota() {
    for (int i = 0; i < 4; ++i)
        MostraDato(i, QString());
    for (QCheckBox* c : check1_)
        c->setChecked(false);
    AbilitaCaselle(false);
}

// With no unit on show there is nowhere to store an edit: the page takes none.
void DetailPanel::AbilitaCaselle(bool abilita) {
    for (QLineEdit* d : dati_)
        d->setEnabled(abilita);
    for (QCheckBox* c : check1_)
        c->setEnabled(abilita);
}

void DetailPanel::Dati_GotFocus(int index) {
    valorePrecedente_[static_cast<size_t>(index)] = Dati(index)->text();
}

void DetailPanel::Dati_LostFocus(int index) {
    if (riempimento_.attivo()) return;
    QString& precedente = valorePrecedente_[static_cast<size_t>(index)];
    const QString testo = Dati(index)->text();
    if (testo == precedente) return;
    const QString prima = precedente;
    // Set before the store, because an error box raised by it can take the focus and run this
    // handler again; the repeated run then sees no change. `prima` keeps the old text for a
    // refused store.
    precedente = testo;
    if (!azioni_.memorizza(index + 1, testo)) MostraDato(index, prima);
}

void DetailPanel::Check1_Click(int index) {
    if (riempimento_.attivo()) return;
    const bool spuntata = Check1(index)->isChecked();
    // Column 0 is the unit's number and 1 to 4 are the text boxes, so Check1(0) goes to column 5
    // and Check1(9) to 14. A refused store turns the tick back with riempimento_ at 1, otherwise
    // that setChecked would itself ask for a store.
    if (!azioni_.memorizza(index + 5, spuntata ? QStringLiteral("X") : QString())) {
        riempimento_.imposta(1);
        Check1(index)->setChecked(!spuntata);
        riempimento_.imposta(0);
    }
}

// The cells follow the column numbers passed to memorizza: the number at 0, the text boxes at 1 to
// 4, the marks at 5 to 14.
QStringList DetailPanel::Riga(int numero) const {
    QStringList riga{QString::number(numero)};
    for (int i = 0; i < 4; ++i)
        riga << Dati(i)->text();
    for (int k = 0; k < 10; ++k)
        riga << (Check1(k)->isChecked() ? QStringLiteral("X") : QString());
    return riga;
}

// ---- the staircase chooser

void DetailPanel::Dati_DblClick(int index) {
    if (index != 2) return;
    // From here to Combo1_GotFocus the panel counts as filling, so the staircase box losing the
    // focus to the chooser stores nothing.
    riempimento_.imposta(1);
    const QRect casella = Dati(2)->geometry();
    combo1_->setGeometry(casella.x(), casella.y(), casella.width(), combo1_->sizeHint().height());
    combo1_->show();
    combo1_->raise();
    combo1_->setFocus(Qt::OtherFocusReason);
    Dati(2)->hide();
    // In a window that is not active setFocus delivers no focus event. The handler is then run by
    // hand, or riempimento_ would stay at 1 and edits would go unstored.
    if (!combo1_->hasFocus()) Combo1_GotFocus();
}

void DetailPanel::Combo1_GotFocus() {
    // Entry 0 is the blank one put in by Riempi; it stays chosen when the box's text is not in the
    // list.
    combo1_->setCurrentIndex(0);
    const int i = combo1_->findText(Dati(2)->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0) combo1_->setCurrentIndex(i);
    riempimento_.imposta(0);
}

void DetailPanel::Combo1_Click() {
    if (riempimento_.attivo()) return;
    // Trimming turns the blank entry " " into an empty code, so choosing it asks to clear the
    // staircase.
    const QString codice = combo1_->currentText().trimmed();
    if (azioni_.scalaAmmessa(codice)) {
        const QString prima = Dati(2)->text();
        Dati(2)->setText(codice);
        if (azioni_.memorizza(3, codice))
            azioni_.scalaMemorizzata(codice);
        else
            Dati(2)->setText(prima);
    }
    Dati(2)->show();
    // The box must be visible to take the focus. Getting it runs Dati_GotFocus, which records the
    // new code as the previous text, so leaving the box does not store it again.
    Dati(2)->setFocus(Qt::OtherFocusReason);
    combo1_->hide();
}

// Ends the choice without storing: Dati(2) comes back with the text it has.
void DetailPanel::Combo1_LostFocus() {
    Dati(2)->show();
    combo1_->hide();
    riempimento_.imposta(0);
}
