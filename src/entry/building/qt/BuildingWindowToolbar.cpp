// The toolbar of the building window: the calculator, the thousandths window and the
// allocation window.

#include "entry/building/qt/BuildingWindow.h"

#include "calc/qt/AllocationWindow.h"
#include "calc/qt/ThousandthsWindow.h"

#include "common/Settings.h"
#include "common/WindowServices.h"
#include "common/qt/HandlerTrap.h"
#include "platform/qt/ToolbarButtons.h"

#include <QAction>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

namespace {

// A button image: a glyph on a small tile.
QIcon Immagine(const QString& glifo, const QColor& colore) {
    QPixmap pm(24, 24);
    // A new pixmap holds undefined pixels; without this fill the corners outside the rounded tile
    // would show them.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(colore.darker(160));
    p.setBrush(colore);
    // The one-pixel pen is centred on the edge, so an edge at 1.5 covers exactly the pixels from 1
    // to 2. The far edge at 22.5 covers 22 to 23, which leaves one clear pixel on each side of the
    // 24.
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 3, 3);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, glifo);
    return QIcon(pm);
}

}  // namespace

// The bar gets no geometry here: Form_Resize reads its size hint and spans it across the window,
// so it must neither move nor float.
void Parametri::creaToolbar() {
    toolbar1_ = new QToolBar(this);
    toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar1_->setMovable(false);
    toolbar1_->setFloatable(false);
    toolbar1_->setIconSize(QSize(24, 24));
    struct Bottone {
        const char16_t* key;
        const char16_t* tooltip;
        const char16_t* glifo;
        QColor colore;
    };
    const Bottone bottoni[] = {
        {u"Calc", u"Calcolatrice", u"+-", QColor(0x5a, 0x6e, 0x8c)},
        {u"Mill", u"Calcolo millesimi", u"‰", QColor(0x2e, 0x7d, 0x32)},
        {u"Rip", u"Riparto importo", u"÷", QColor(0xb2, 0x6a, 0x00)},
    };
    for (const Bottone& b : bottoni) {
        // The handler keeps its own copy of the key, since `b` is gone by the time a button is
        // clicked.
        const QString key = QString::fromUtf16(b.key);
        QAction* a = platform::AggiungiBottone(toolbar1_, key,
                                               Immagine(QString::fromUtf16(b.glifo), b.colore),
                                               QString::fromUtf16(b.tooltip));
        connect(a, &QAction::triggered, this, Gestore([this, key] { Toolbar1_ButtonClick(key); }));
    }
    platform::BottoniDaTastiera(toolbar1_);
}

// `key` is one of the strings given to the buttons in creaToolbar; a key without a branch here
// does nothing.
void Parametri::Toolbar1_ButtonClick(const QString& key) {
    if (key == u"Calc") {
        EseguiGestore([] { ApriDocumento(QStringLiteral("calc.exe")); }, Trap::BoxOnly);
    } else if (key == u"Mill") {
        calc::Millesimi::Mostra(this);
    } else if (key == u"Rip") {
        calc::Riparto::Mostra(this);
    }
}
