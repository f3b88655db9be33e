#include "entry/building/qt/BuildingWindow.h"

#include "common/WindowServices.h"
#include "jobdb/JobGlobals.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"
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

using platform::TwipsToPixelsX;
using platform::TwipsToPixelsY;

namespace {

QString nome(const char* base, int indice) {
    return QString::fromLatin1(base) + u'_' + QString::number(indice);
}

// Left, top, width, height in twips.
void colloca(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width),
                   TwipsToPixelsY(height));
}

QLineEdit* editorCella(QWidget* pagina, const QString& nomeEditor) {
    auto* e = new QLineEdit(pagina);
    e->setObjectName(nomeEditor);
    e->setFont(QFont(QStringLiteral("Arial"), 9));
    e->hide();
    return e;
}

QComboBox* sceltaNascosta(QWidget* pagina, const QString& nomeScelta) {
    auto* c = new QComboBox(pagina);
    c->setObjectName(nomeScelta);
    c->hide();
    return c;
}

// A screen reader announces `box` with the text of the label beside it.
void etichetta(QLabel* label, QWidget* box) {
    label->setBuddy(box);
    box->setAccessibleName(label->text().trimmed());
}

// The shift state as the key events report it: 1 Shift, 2 Ctrl, 4 Alt.
int statoMaiuscole(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}

}  // namespace

Parametri::Parametri(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Parametri"));
    setWindowTitle(QStringLiteral("Parametri per millesimi"));
    creaControlli();
    collegaMenuDx();
    // Key preview: the window sees every key of its controls before they do; the same filter
    // sees the focus of the filters and the mouse on the splitter bar.
    qApp->installEventFilter(this);
    collegaModifica();
}

Parametri::~Parametri() = default;

void Parametri::creaControlli() {
    creaToolbar();

    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    for (int n = 1; n <= 2; ++n) {
        auto* l = new QLabel(statusBar_);
        l->setObjectName(nome("Panels", n));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        statusBar_->addWidget(l, 1);
        pannelli_[static_cast<size_t>(n - 1)] = l;
    }

    navig_ = new platform::KeyedTree(this);
    navig_->setObjectName(QStringLiteral("Navig"));
    navig_->setHeaderHidden(true);
    connect(navig_, &platform::KeyedTree::Click, this,
            [this] { ConTrappola(Trap::Full, [this] { Navig_Click(); }); });

    creaSplitter();

    tbsOptions_ = new QTabWidget(this);
    tbsOptions_->setObjectName(QStringLiteral("tbsOptions"));
    const char16_t* const schede[] = {u"Elenco", u"Dettaglio", u"Vani"};
    for (const char16_t* s : schede) {
        // The strip draws the tabs and the frame; the pages lie over it.
        tbsOptions_->addTab(new QWidget, QString::fromUtf16(s));
    }
    connect(tbsOptions_, &QTabWidget::currentChanged, this, [this] { tbsOptions_Click(); });

    for (int i = 0; i < 3; ++i) {
        auto* p = new QWidget(this);
        p->setObjectName(nome("picOptions", i));
        p->setAutoFillBackground(true);
        picOptions_[static_cast<size_t>(i)] = p;
    }
    creaElenco(picOptions(0));
    creaDettaglio(picOptions(1));
    creaVani(picOptions(2));
}

void Parametri::creaSplitter() {
    fr_ = new QFrame(this);
    fr_->setObjectName(QStringLiteral("FR"));
    fr_->setCursor(Qt::SplitHCursor);
    fr_->setAutoFillBackground(true);
    fr_->setBackgroundRole(QPalette::Button);
    // The tree starts 2000 twips wide.
    colloca(fr_, 2030, 0, 30, 0);
}

void Parametri::creaElenco(QWidget* pagina) {
    auto* scala = new QLabel(QStringLiteral(" Scala"), pagina);
    scala->setObjectName(QStringLiteral("Label_2"));
    colloca(scala, 0, 60, 2415, 375);
    auto* livello = new QLabel(QStringLiteral(" Livello"), pagina);
    livello->setObjectName(QStringLiteral("Label_3"));
    colloca(livello, 1560, 60, 2535, 375);
    codScala_ = new QComboBox(pagina);
    codScala_->setObjectName(QStringLiteral("CodScala"));
    livello_ = new QComboBox(pagina);
    livello_->setObjectName(QStringLiteral("Livello"));
    const int altezza = codScala_->sizeHint().height();
    // Each chooser stands at its designed place, or further right where the text of its label
    // needs more room (another font than the design's); a label ends where its chooser begins.
    const int margine = 4;
    const int sinistraScala =
        std::max(TwipsToPixelsX(600), scala->x() + scala->sizeHint().width() + margine);
    codScala_->setGeometry(sinistraScala, 0, TwipsToPixelsX(855), altezza);
    livello->move(std::max(livello->x(), codScala_->geometry().right() + 1 + margine),
                  livello->y());
    const int sinistraLivello =
        std::max(TwipsToPixelsX(2160), livello->x() + livello->sizeHint().width() + margine);
    livello_->setGeometry(sinistraLivello, 0, TwipsToPixelsX(2055), altezza);
    // Nor does a label run under the list below it.
    const int sopraElenco = TwipsToPixelsY(360) - scala->y();
    scala->resize(codScala_->x() - scala->x(), std::min(scala->height(), sopraElenco));
    livello->resize(livello_->x() - livello->x(), std::min(livello->height(), sopraElenco));
    etichetta(scala, codScala_);
    etichetta(livello, livello_);
    connect(codScala_, &QComboBox::currentIndexChanged, this,
            [this] { ConTrappola(Trap::Full, [this] { CodScala_Click(); }); });
    connect(livello_, &QComboBox::currentIndexChanged, this,
            [this] { ConTrappola(Trap::Full, [this] { Livello_Click(); }); });

    ui_ = new platform::FlexGrid(pagina);
    ui_->setObjectName(QStringLiteral("UI"));
    connect(ui_, &platform::FlexGrid::Click, this,
            [this] { ConTrappola(Trap::Full, [this] { UI_Click(); }); });
    txtEdit1_ = editorCella(pagina, QStringLiteral("TxtEdit1"));
    combo2_ = sceltaNascosta(pagina, QStringLiteral("Combo2"));
}

void Parametri::creaDettaglio(QWidget* pagina) {
    const char16_t* const etichette[] = {u" Riferimento", u" Codice scala", u" Livello",
                                         u" H piano"};
    const int topEtichette[] = {120, 840, 480, 1200};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf16(etichette[i]), pagina);
        l->setObjectName(nome("Deslbl", i));
        colloca(l, 120, topEtichette[i], 4095, 285);
        deslbl_[static_cast<size_t>(i)] = l;
    }
    struct Casella {
        int left, top, width, maxLength;
    };
    const Casella caselle[] = {
        {1320, 120, 2895, 23}, {1320, 480, 2895, 20}, {3480, 840, 735, 4}, {2640, 1200, 1575, 10}};
    for (int i = 0; i < 4; ++i) {
        auto* d = new QLineEdit(pagina);
        d->setObjectName(nome("Dati", i));
        d->setMaxLength(caselle[i].maxLength);
        // "H piano" takes the number filter of the unit list's column "H".
        d->setProperty("Tag", i == 3 ? QStringLiteral("SOL") : QStringLiteral("AOL"));
        colloca(d, caselle[i].left, caselle[i].top, caselle[i].width, 285);
        dati_[static_cast<size_t>(i)] = d;
    }
    for (int k = 0; k < 10; ++k) {
        auto* c = new QCheckBox(QStringLiteral("Tabella %1").arg(k + 1), pagina);
        c->setObjectName(nome("Check1", k));
        const bool stretta = k == 0 || k == 2 || k == 8 || k == 9;
        colloca(c, 120, 1560 + 240 * k, stretta ? 4095 : 4215, 255);
        check1_[static_cast<size_t>(k)] = c;
    }
    // The labels in the order of their boxes: " Livello" stands beside Dati(1), " Codice scala"
    // beside Dati(2).
    const int etichettaDi[] = {0, 2, 1, 3};
    for (int i = 0; i < 4; ++i) {
        QLabel* l = deslbl_[static_cast<size_t>(etichettaDi[i])];
        l->resize(dati_[static_cast<size_t>(i)]->x() - l->x(), l->height());
        etichetta(l, dati_[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < 3; ++i)
        setTabOrder(dati_[static_cast<size_t>(i)], dati_[static_cast<size_t>(i + 1)]);
    setTabOrder(dati_[3], check1_[0]);
    for (int k = 0; k < 9; ++k)
        setTabOrder(check1_[static_cast<size_t>(k)], check1_[static_cast<size_t>(k + 1)]);

    line2_ = new QFrame(pagina);
    line2_->setObjectName(QStringLiteral("Line2"));
    line2_->setAutoFillBackground(true);
    QPalette pal = line2_->palette();
    pal.setColor(QPalette::Window, platform::ColoreDaBGR(0x00FF8080));
    line2_->setPalette(pal);
    line2_->setGeometry(TwipsToPixelsX(120), TwipsToPixelsY(4080),
                        TwipsToPixelsX(4200) - TwipsToPixelsX(120), 1);
    combo1_ = sceltaNascosta(pagina, QStringLiteral("Combo1"));
    // It takes the place of Dati(2) while a code is chosen.
    combo1_->setAccessibleName(dati_[2]->accessibleName());
}

void Parametri::creaVani(QWidget* pagina) {
    tabFlex_ = new platform::FlexGrid(pagina);
    tabFlex_->setObjectName(QStringLiteral("TabFlex"));
    tabFlex_->setTag(QStringLiteral("TabFlex"));
    txtEdit_ = editorCella(pagina, QStringLiteral("TxtEdit"));
    coeff_ = sceltaNascosta(pagina, QStringLiteral("Coeff"));
}

void Parametri::Form_Load() {
    Aggiornamento = 1;
    ImpostaGriglia(*ui_, ColonneUI, QStringLiteral("711174444444444"),
                   QStringLiteral("|Riferimento|Livello|Scala|H|T1|T2|T3|T4|T5|T6|T7|T8|T9|T10|"),
                   QStringLiteral("TabUI"));
    ImpostaGriglia(
        *tabFlex_, ColonneVani, QStringLiteral("717777777"),
        QStringLiteral("|Ambiente|Consistenza|Destinazione|Orientamento|Prospetto|Luminosità|"
                       "Funzionalità|Piano riduttore|"),
        QStringLiteral("TabFlex"));
    // A damaged job stops the step that fails; the window opens with what the others loaded.
    ConTrappola(Trap::Full, [this] { LeggiDatiGenerali(); });
    ConTrappola(Trap::Full, [this] { ElencoUI(); });
    ConTrappola(Trap::Full, [this] { AggiornaAlbero2(); });
    Aggiornamento = 0;
}

void Parametri::Form_Unload() {
    if (scaricata_) return;
    scaricata_ = true;
    SalvaLarghezze(*tabFlex_, QStringLiteral("TabFlex"));
    SalvaLarghezze(*ui_, QStringLiteral("TabUI"));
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
            if (!KeyPreview) break;
            const QWidget* fuoco = QApplication::focusWidget();
            if (fuoco && fuoco != w && w->isAncestorOf(fuoco)) break;
            const auto* k = static_cast<QKeyEvent*>(event);
            const int codice =
                k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab ? 9 : k->key();
            const int shift = statoMaiuscole(k->modifiers());
            Form_KeyDown(codice, shift);
            // Qt's own controls would take Ctrl+Tab once more (the MDI area to the next window,
            // the tab strip to the next tab).
            if (codice == 9 && shift == 2) return true;
            break;
        }
        case QEvent::FocusIn: {
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
            if (watched == codScala_) CodScala_GotFocus();
            if (watched == livello_) Livello_GotFocus();
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease: {
            if (watched != fr_) break;
            const auto* m = static_cast<QMouseEvent*>(event);
            const int x = platform::PixelsToTwipsX(qRound(m->position().x()));
            if (event->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
                FR_MouseDown();
            } else if (event->type() == QEvent::MouseMove) {
                FR_MouseMove(m->buttons() & Qt::LeftButton ? 1 : 0, x);
            } else if (event->type() == QEvent::MouseButtonRelease &&
                       m->button() == Qt::LeftButton) {
                FR_MouseUp();
            }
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
