// Layout of the building window: minimum size, tree, splitter bar, tab strip and pages,
// Ctrl+Tab.

#include "entry/building/qt/BuildingWindow.h"

#include "entry/building/qt/DetailPanel.h"
#include "entry/building/qt/PanelControls.h"
#include "entry/building/qt/RoomsPanel.h"
#include "entry/building/qt/UnitListPanel.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

using controlli::Colloca;
using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

namespace {

// How narrow the splitter may make the tree and the tab strip (the tab strip keeps room for the
// widest box of the detail page).
constexpr int LarghezzaMinimaAlbero = 900;
constexpr int LarghezzaMinimaSchede = 4500;

int leftTwips(const QWidget* w) {
    return PixelsToTwipsX(w->x());
}

// The least size of the window `f` (its sub-window), which grows to it when smaller.
void ApplicaMinimo(QWidget* f, int minLarghezza, int minAltezza) {
    if (f->isMaximized()) {
        // Its size is the main window's then; the minimum cannot hold.
        f->setMinimumSize(0, 0);
        return;
    }
    const QSize minimo(TwipsToPixelsX(minLarghezza), TwipsToPixelsY(minAltezza));
    f->setMinimumSize(minimo);
    if (f->width() < minimo.width() || f->height() < minimo.height())
        f->resize(std::max(f->width(), minimo.width()), std::max(f->height(), minimo.height()));
}

}  // namespace

QWidget* Parametri::finestra() const {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return const_cast<Parametri*>(this);
}

int Parametri::outerWidthTwips() const {
    return PixelsToTwipsX(finestra()->width());
}

int Parametri::outerHeightTwips() const {
    return PixelsToTwipsY(finestra()->height());
}

void Parametri::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void Parametri::Form_Resize() {
    if (finestra()->isMinimized() || inLayout_) return;
    inLayout_ = true;

    const int altezzaToolbar = PixelsToTwipsY(toolbar1_->sizeHint().height());
    const int altezzaStato = PixelsToTwipsY(statusBar_->sizeHint().height());
    const int alberoLeft = 30;
    const int alberoTop = altezzaToolbar + 30;
    const int schedeLeftNuovo = leftTwips(fr_) + 30;
    const QLineEdit* dati1 = Dati(1);
    ApplicaMinimo(finestra(),
                  schedeLeftNuovo + leftTwips(dati1) + PixelsToTwipsX(dati1->width()) + 400,
                  alberoTop + 360 + PixelsToTwipsY(dettaglio_->Line2()->y()) + 1300);

    const int larghezza = PixelsToTwipsX(width());
    const int altezza = PixelsToTwipsY(height());
    Colloca(toolbar1_, 0, 0, larghezza, altezzaToolbar);
    Colloca(statusBar_, 0, altezza - altezzaStato, larghezza, altezzaStato);

    const int alberoW = std::max(0, leftTwips(fr_) - alberoLeft);
    const int alberoH = std::max(0, altezza - 60 - altezzaToolbar - altezzaStato);
    Colloca(Navig(), alberoLeft, alberoTop, alberoW, alberoH);

    const int schedeLeft = alberoW + 2 * alberoLeft;
    const int schedeW = std::max(0, larghezza - (alberoW + 3 * alberoLeft));
    Colloca(tbsOptions_, schedeLeft, alberoTop, schedeW, alberoH);
    Colloca(fr_, alberoLeft + alberoW, alberoTop, 30, alberoH);

    const int paginaW = std::max(0, schedeW - 120);
    const int paginaH = std::max(0, alberoH - 420);
    for (QWidget* p : picOptions_)
        Colloca(p, schedeLeft + 60, alberoTop + 360, paginaW, paginaH);
    Colloca(vani_->TabFlex(), 60, 60, paginaW - 120, paginaH - 120);
    Colloca(UI(), 60, 360, paginaW - 120, paginaH - 420);

    for (QLabel* l : pannelli_)
        l->setMinimumWidth(TwipsToPixelsX(larghezza / 2) - 8);

    inLayout_ = false;
    tbsOptions_Click();
}

void Parametri::tbsOptions_Click() {
    const int scelta = tbsOptions_->currentIndex();
    for (int i = 0; i < static_cast<int>(picOptions_.size()); ++i) {
        QWidget* p = picOptions(i);
        if (i == scelta) {
            p->move(tbsOptions_->x() + TwipsToPixelsX(60), p->y());
            p->show();
            p->raise();
        } else {
            // Out of sight but kept, with whatever its controls hold.
            p->hide();
        }
    }
}

void Parametri::Form_KeyDown(int keyCode, int shift) {
    if (keyCode != 9 || shift != 2) return;
    const int n = tbsOptions_->count();
    tbsOptions_->setCurrentIndex((tbsOptions_->currentIndex() + 1) % n);
}

// The bar darkens while the left button holds it, follows the pointer within the least widths of
// the tree and the tab strip, and the layout follows the bar when the button is let go.
void Parametri::FR_Mouse(const QMouseEvent& m) {
    if (m.type() == QEvent::MouseButtonPress && m.button() == Qt::LeftButton) {
        fr_->setBackgroundRole(QPalette::Dark);
    } else if (m.type() == QEvent::MouseMove) {
        if (!(m.buttons() & Qt::LeftButton)) return;
        // The pointer's distance from the bar's left edge.
        const int x = PixelsToTwipsX(qRound(m.position().x()));
        const int larghezza = PixelsToTwipsX(width());
        const int minimo = 30 + LarghezzaMinimaAlbero;
        const int massimo = std::max(minimo, larghezza - 60 - LarghezzaMinimaSchede);
        const int left = std::clamp(leftTwips(fr_) + x, minimo, massimo);
        fr_->move(TwipsToPixelsX(left), fr_->y());
        fr_->raise();
    } else if (m.type() == QEvent::MouseButtonRelease && m.button() == Qt::LeftButton) {
        fr_->setBackgroundRole(QPalette::Button);
        Form_Resize();
    }
}
