/*
 * Creates the widgets that the calculation windows have in common and gives a dialog its fixed
 * frame. Each widget is created with a Qt parent that deletes it, so the pointers returned, alone
 * or in a struct, are only for access and last no longer than the window. The page and the button
 * row are added to the column layout passed in, in the order of the calls. FinestraFissa needs the
 * dialog to have its layout already.
 */
#include "calc/qt/WindowParts.h"

#include "common/qt/InputFieldFilter.h"
#include "platform/qt/EventFilter.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace calc {

namespace {

// Some window managers put minimise and maximise buttons on every window whatever its hints: a
// fixed window that one of them minimised, maximised or made full screen comes straight back.
constexpr Qt::WindowStates StatiVietati =
    Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

// Watches without consuming: it returns false in every case, so the window still handles its own
// state change.
bool statoNormale(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::WindowStateChange) return false;
    auto* finestra = static_cast<QWidget*>(watched);
    // The correction waits for the event loop, so that the state change under way is finished
    // before another is asked for. With the window as context object, the call is dropped if the
    // window is destroyed first.
    if (finestra->windowState() & StatiVietati)
        QTimer::singleShot(0, finestra, [finestra] {
            // Only the forbidden bits are cleared; others, such as Qt::WindowActive, stay as they
            // are.
            finestra->setWindowState(finestra->windowState() & ~StatiVietati);
            finestra->activateWindow();
        });
    return false;
}

}  // namespace

void TieniPosto(QWidget* w) {
    // sizePolicy() returns a copy, so the changed policy has to be set back on the widget.
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

QCheckBox* Casella(const QString& caption, const QString& nome, bool spuntata, QWidget* parent) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(nome);
    c->setChecked(spuntata);
    return c;
}

QRadioButton* Opzione(const QString& caption, const QString& nome, bool scelta, QWidget* parent) {
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(nome);
    o->setChecked(scelta);
    return o;
}

QComboBox* Elenco(const QString& nome, const QString& descrizione, QWidget* parent) {
    auto* e = new QComboBox(parent);
    e->setObjectName(nome);
    e->setAccessibleName(descrizione);
    e->setMinimumContentsLength(24);
    return e;
}

PaginaGenerale CreaPaginaGenerale(QDialog* finestra, QBoxLayout* colonna, const QString& etichetta,
                                  const QString& tag, int lunghezza, InputFieldFilter* filtro,
                                  const RegoleCampo& regole) {
    PaginaGenerale p{};
    p.tabStrip1 = new QTabWidget(finestra);
    p.tabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    auto* pagina = new QWidget(p.tabStrip1);
    p.tabStrip1->addTab(pagina, QStringLiteral("Generale"));
    colonna->addWidget(p.tabStrip1);

    p.contenuto = new QVBoxLayout(pagina);
    auto* campo = new QGridLayout;
    p.deslbl0 = new QLabel(etichetta, pagina);
    p.deslbl0->setObjectName(QStringLiteral("Deslbl_0"));
    // The shadow lies behind the box, one cell with it, and takes no click.
    p.ombra0 = new QLabel(pagina);
    p.ombra0->setObjectName(QStringLiteral("Ombra_0"));
    p.ombra0->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Created after ombra0 under the same parent, the box is stacked above the shadow, although
    // both are put in cell (0, 1) of the grid.
    p.dati0 = new QLineEdit(pagina);
    p.dati0->setObjectName(QStringLiteral("Dati_0"));
    p.dati0->setMaxLength(lunghezza);
    p.dati0->setAccessibleName(etichetta.trimmed());
    p.deslbl0->setBuddy(p.dati0);
    InputFieldFilter::setTag(p.dati0, tag);
    filtro->attach(p.dati0, regole);
    campo->addWidget(p.deslbl0, 0, 0);
    campo->addWidget(p.ombra0, 0, 1);
    campo->addWidget(p.dati0, 0, 1);
    // The empty third column takes the spare width, which keeps the label and the box together at
    // the left.
    campo->setColumnStretch(2, 1);
    p.contenuto->addLayout(campo);
    return p;
}

Pulsanti CreaPulsanti(QDialog* finestra, QBoxLayout* colonna) {
    auto crea = [finestra](const QString& caption) {
        auto* b = new QPushButton(caption, finestra);
        b->setObjectName(caption);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in the input
        // box could then press one of them. Switched off, Enter is left to the field rules.
        b->setAutoDefault(false);
        return b;
    };
    // The order of the three values must follow the members of Pulsanti: preview, print, close.
    Pulsanti p{crea(QStringLiteral("Anteprima")), crea(QStringLiteral("Stampa")),
               crea(QStringLiteral("Chiudi"))};
    auto* riga = new QHBoxLayout;
    riga->addStretch(1);
    riga->addWidget(p.anteprima);
    riga->addWidget(p.stampa);
    riga->addWidget(p.chiudi);
    colonna->addLayout(riga);
    return p;
}

void RendiTrasparente(QLabel* ombra) {
    ombra->setAutoFillBackground(false);
    ombra->setAttribute(Qt::WA_TranslucentBackground, true);
    ombra->setStyleSheet(QStringLiteral("background: transparent;"));
}

void FinestraFissa(QDialog* finestra, const QString& caption) {
    finestra->setWindowTitle(caption);
    // CustomizeWindowHint turns off the default title bar hints, so only the title and the close
    // button named here remain. Changing the flags hides a window already on screen, so this
    // belongs before it is shown.
    finestra->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
    // The window now follows its layout's size hint and cannot be resized by hand. It would shrink
    // or grow whenever a control is hidden or shown, which is what TieniPosto prevents.
    finestra->layout()->setSizeConstraint(QLayout::SetFixedSize);
    finestra->installEventFilter(new platform::FiltroEventi(statoNormale, finestra));
}

}  // namespace calc
