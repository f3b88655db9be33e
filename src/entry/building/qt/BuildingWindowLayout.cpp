// Layout of the building window: minimum size, tree, splitter bar, tab strip and pages,
// Ctrl+Tab.

#include "entry/building/qt/BuildingWindow.h"

#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyedTree.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

namespace {

// How narrow the splitter may make the tree and the tab strip (the tab strip keeps room for the
// widest box of the detail page).
constexpr int LarghezzaMinimaAlbero = 900;
constexpr int LarghezzaMinimaSchede = 4500;

void colloca(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(std::max(0, width)),
                   TwipsToPixelsY(std::max(0, height)));
}

int leftTwips(const QWidget* w) {
    return PixelsToTwipsX(w->x());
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

void Parametri::ApplicaMinimo(int minLarghezza, int minAltezza) {
    QWidget* f = finestra();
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

void Parametri::Form_Resize() {
    if (finestra()->isMinimized() || inLayout_) return;
    inLayout_ = true;

    const int altezzaToolbar = PixelsToTwipsY(toolbar1_->sizeHint().height());
    const int altezzaStato = PixelsToTwipsY(statusBar_->sizeHint().height());
    const int alberoLeft = 30;
    const int alberoTop = altezzaToolbar + 30;
    const int schedeLeftNuovo = leftTwips(fr_) + 30;
    const QLineEdit* dati1 = Dati(1);
    ApplicaMinimo(schedeLeftNuovo + leftTwips(dati1) + PixelsToTwipsX(dati1->width()) + 400,
                  alberoTop + 360 + PixelsToTwipsY(line2_->y()) + 1300);

    const int larghezza = PixelsToTwipsX(width());
    const int altezza = PixelsToTwipsY(height());
    colloca(toolbar1_, 0, 0, larghezza, altezzaToolbar);
    colloca(statusBar_, 0, altezza - altezzaStato, larghezza, altezzaStato);

    const int alberoW = std::max(0, leftTwips(fr_) - alberoLeft);
    const int alberoH = std::max(0, altezza - 60 - altezzaToolbar - altezzaStato);
    colloca(navig_, alberoLeft, alberoTop, alberoW, alberoH);

    const int schedeLeft = alberoW + 2 * alberoLeft;
    const int schedeW = std::max(0, larghezza - (alberoW + 3 * alberoLeft));
    colloca(tbsOptions_, schedeLeft, alberoTop, schedeW, alberoH);
    colloca(fr_, alberoLeft + alberoW, alberoTop, 30, alberoH);

    const int paginaW = std::max(0, schedeW - 120);
    const int paginaH = std::max(0, alberoH - 420);
    for (QWidget* p : picOptions_)
        colloca(p, schedeLeft + 60, alberoTop + 360, paginaW, paginaH);
    colloca(tabFlex_, 60, 60, paginaW - 120, paginaH - 120);
    colloca(ui_, 60, 360, paginaW - 120, paginaH - 420);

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

void Parametri::FR_MouseDown() {
    fr_->setBackgroundRole(QPalette::Dark);
}

void Parametri::FR_MouseMove(int button, int x) {
    if (button != 1) return;
    const int larghezza = PixelsToTwipsX(width());
    const int minimo = 30 + LarghezzaMinimaAlbero;
    const int massimo = std::max(minimo, larghezza - 60 - LarghezzaMinimaSchede);
    const int left = std::clamp(leftTwips(fr_) + x, minimo, massimo);
    fr_->move(TwipsToPixelsX(left), fr_->y());
    fr_->raise();
}

void Parametri::FR_MouseUp() {
    fr_->setBackgroundRole(QPalette::Button);
    Form_Resize();
}
