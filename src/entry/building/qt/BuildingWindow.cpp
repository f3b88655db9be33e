#include "entry/building/qt/BuildingWindow.h"

#include "common/WindowServices.h"
#include "common/qt/HandlerTrap.h"
#include "entry/building/qt/BuildingGrids.h"
#include "entry/building/qt/DetailPanel.h"
#include "entry/building/qt/PanelControls.h"
#include "entry/building/qt/RoomsPanel.h"
#include "entry/building/qt/TreePanel.h"
#include "entry/building/qt/UnitListPanel.h"
#include "jobdb/JobGlobals.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/KeyedTree.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

using controlli::Colloca;
using controlli::EditorCella;
using controlli::Etichetta;
using controlli::Nome;
using controlli::SceltaNascosta;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

Parametri::Parametri(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Parametri"));
    setWindowTitle(QStringLiteral("Parametri per millesimi"));
    creaControlli();
    // Key preview: the window sees every key of its controls before they do; the same filter
    // sees the focus of the filters and the mouse on the splitter bar.
    qApp->installEventFilter(this);
    collegaPannelli();
}

Parametri::~Parametri() = default;

QLineEdit* Parametri::Dati(int i) const {
    return dettaglio_->Dati(i);
}

QCheckBox* Parametri::Check1(int i) const {
    return dettaglio_->Check1(i);
}

QComboBox* Parametri::Combo1() const {
    return dettaglio_->Combo1();
}

platform::KeyedTree* Parametri::Navig() const {
    return albero_->Navig();
}

platform::FlexGrid* Parametri::UI() const {
    return elenco_->UI();
}

QComboBox* Parametri::CodScala() const {
    return elenco_->CodScala();
}

QComboBox* Parametri::Livello() const {
    return elenco_->Livello();
}

QComboBox* Parametri::Combo2() const {
    return elenco_->Combo2();
}

platform::FlexGrid* Parametri::TabFlex() const {
    return vani_->TabFlex();
}

QComboBox* Parametri::Coeff() const {
    return vani_->Coeff();
}

const VociLista& Parametri::Scelte() const {
    return vani_->Scelte();
}

void Parametri::creaControlli() {
    creaToolbar();

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    for (int n = 1; n <= 2; ++n) {
        auto* l = new QLabel(statusBar_);
        l->setObjectName(Nome("Panels", n));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        statusBar_->addWidget(l, 1);
        pannelli_[static_cast<size_t>(n - 1)] = l;
    }

    albero_ = new TreePanel(this, [this] { Navig_Click(); });

    // The splitter bar; the tree starts 2000 twips wide.
    fr_ = new QFrame(this);
    fr_->setObjectName(QStringLiteral("FR"));
    fr_->setCursor(Qt::SplitHCursor);
    fr_->setAutoFillBackground(true);
    fr_->setBackgroundRole(QPalette::Button);
    Colloca(fr_, 2030, 0, 30, 0);

    tbsOptions_ = new QTabWidget(this);
    tbsOptions_->setObjectName(QStringLiteral("tbsOptions"));
    const char16_t* const schede[] = {u"Elenco", u"Dettaglio", u"Vani"};
    for (const char16_t* s : schede) {
        // The strip draws the tabs and the frame; the pages lie over it.
        tbsOptions_->addTab(new QWidget, QString::fromUtf16(s));
    }
    connect(tbsOptions_, &QTabWidget::currentChanged, this,
            Gestore([this] { tbsOptions_Click(); }));

    for (int i = 0; i < 3; ++i) {
        auto* p = new QWidget(this);
        p->setObjectName(Nome("picOptions", i));
        p->setAutoFillBackground(true);
        picOptions_[static_cast<size_t>(i)] = p;
    }
    elenco_ = new UnitListPanel(picOptions(0), riempimento_);
    DetailPanel::Azioni dettaglio;
    dettaglio.memorizza = [this](int colonna, const QString& testo) {
        return memorizzaDettaglio(colonna, testo);
    };
    dettaglio.scalaAmmessa = [](const QString& codice) {
        return UnitListPanel::CodiceScalaAmmesso(codice);
    };
    dettaglio.scalaMemorizzata = [this](const QString& codice) {
        if (const std::optional<int> numero = vani_->UnitaMostrata())
            albero_->SpostaUnita(*numero, codice);
    };
    dettaglio_ = new DetailPanel(picOptions(1), riempimento_, std::move(dettaglio));
    vani_ = new RoomsPanel(picOptions(2), riempimento_);
}

void Parametri::Form_Load() {
    riempimento_.imposta(1);
    elenco_->ImpostaGriglia(font());
    vani_->ImpostaGriglia(font());
    // A damaged job stops the step that fails; the window opens with what the others loaded.
    EseguiGestore([this] { LeggiDatiGenerali(); });
    EseguiGestore([this] { elenco_->Riempi(vani_->UnitaMostrata()); });
    // The tree, and the first unit of the list shown.
    EseguiGestore([this] {
        QStringList codici;
        for (int i = 1; i < Combo1()->count(); ++i)
            codici << Combo1()->itemText(i);
        albero_->Riempi(LavoroAperto(), codici);
        if (UI()->Rows() > 1) {
            UI()->setRow(1);
            UI_Click();
        }
    });
    riempimento_.imposta(0);
}

void Parametri::Form_Unload() {
    if (scaricata_) return;
    scaricata_ = true;
    vani_->SalvaLarghezze();
    elenco_->SalvaLarghezze();
}

void Parametri::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

bool Parametri::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            // Only its first delivery: a key the control leaves goes on to its parents.
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || (w != this && !isAncestorOf(w))) break;
            if (!keyPreview_) break;
            const QWidget* fuoco = QApplication::focusWidget();
            if (fuoco && fuoco != w && w->isAncestorOf(fuoco)) break;
            const auto* k = static_cast<QKeyEvent*>(event);
            const int codice =
                k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ? 9 : k->key();
            const int shift = platform::StatoShift(k->modifiers());
            Form_KeyDown(codice, shift);
            // Qt's own controls would take Ctrl+Tab once more (the MDI area to the next window,
            // the tab strip to the next tab).
            if (codice == 9 && shift == 2) return true;
            break;
        }
        case QEvent::FocusIn: {
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
            elenco_->FiltroHaFuoco(watched);
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            if (watched != fr_) break;
            FR_Mouse(*static_cast<QMouseEvent*>(event));
            return true;
        }
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

namespace {

// The main window grows until its client area holds `necessaria`, as far as the screen's
// available area allows (a smaller screen: the whole of it), and stays inside that area.
void FaiSpazio(QMdiArea* area, const QSize& necessaria) {
    QWidget* cornice = area->window();
    if (cornice == area || cornice->isMaximized() || cornice->isFullScreen()) return;
    const QSize vista = area->viewport()->size();
    const QSize manca(std::max(0, necessaria.width() - vista.width()),
                      std::max(0, necessaria.height() - vista.height()));
    if (manca.isNull()) return;
    const QScreen* schermo = cornice->screen();
    if (!schermo) return;
    const QRect disponibile = schermo->availableGeometry();
    // What the window manager draws around the window: its title bar and borders.
    const QRect fuori = cornice->frameGeometry();
    const QRect dentro = cornice->geometry();
    const QMargins bordo(dentro.left() - fuori.left(), dentro.top() - fuori.top(),
                         fuori.right() - dentro.right(), fuori.bottom() - dentro.bottom());
    const QSize massima = disponibile.size().shrunkBy(bordo);
    const QSize voluta = (cornice->size() + manca).boundedTo(massima);
    QRect esterno(fuori.topLeft(), voluta.grownBy(bordo));
    if (esterno.right() > disponibile.right()) esterno.moveRight(disponibile.right());
    if (esterno.bottom() > disponibile.bottom()) esterno.moveBottom(disponibile.bottom());
    if (esterno.left() < disponibile.left()) esterno.moveLeft(disponibile.left());
    if (esterno.top() < disponibile.top()) esterno.moveTop(disponibile.top());
    cornice->setGeometry(QRect(esterno.topLeft() + QPoint(bordo.left(), bordo.top()), voluta));
}

}  // namespace

Parametri* MostraParametri(QMdiArea* area) {
    for (QMdiSubWindow* sub : area->subWindowList()) {
        if (auto* p = qobject_cast<Parametri*>(sub->widget())) {
            sub->showNormal();
            area->setActiveSubWindow(sub);
            return p;
        }
    }
    // A client area smaller than the window's minimum scrolls to the rest of it.
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* p = new Parametri;
    QMdiSubWindow* sub = area->addSubWindow(p);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    p->Form_Load();
    // The layout gives the window its minimum size, which the main window then makes room for.
    p->Form_Resize();
    FaiSpazio(area, sub->minimumSize());
    // It fills the main window's client area, or takes its minimum size where that is larger.
    sub->setGeometry(QRect(QPoint(0, 0), area->viewport()->size()));
    sub->show();
    return p;
}
