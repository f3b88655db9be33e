#include "printing/qt/PreviewWindow.h"

#include "common/WindowServices.h"
#include "jobdb/JobGlobals.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"
#include "printing/PreviewLayout.h"
#include "printing/qt/DocumentRun.h"
#include "printing/qt/PageScroller.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include <cmath>

namespace printing {

namespace {

// Design values of the window, in twips.
constexpr double LarghezzaProgetto = 7440;
constexpr double AltezzaProgetto = 5670;
constexpr double AltezzaBarra = 375;
constexpr double AltezzaHScroll = 255;
constexpr double LarghezzaVScroll = 255;
// Scroll values run from 0 to 1000 and stand for a fraction of the page; at Centro, 500, the
// fraction is 0.5 and the page is not shifted.
constexpr int FondoScorrimento = 1000;
constexpr int Centro = 500;
// No choice of the selection, copies left to the driver, printing to a file disabled and hidden.
constexpr int FlagsOpzioniStampa = 0x1C0004;

// Rounds to the nearest pixel: at 15 twips per pixel, 7440 twips become 496 pixels.
int pxX(double twips) {
    return int(std::lround(twips / platform::TwipsPerPixelX()));
}
int pxY(double twips) {
    return int(std::lround(twips / platform::TwipsPerPixelY()));
}
double twX(int pixel) {
    return pixel * platform::TwipsPerPixelX();
}
double twY(int pixel) {
    return pixel * platform::TwipsPerPixelY();
}

QScrollBar* barraScorrimento(Qt::Orientation o, const char* nome, QWidget* parent) {
    auto* b = new QScrollBar(o, parent);
    b->setObjectName(QString::fromLatin1(nome));
    b->setRange(0, FondoScorrimento);
    b->setSingleStep(10);
    b->setPageStep(100);
    // Set before the caller connects valueChanged, so building a bar does not start a layout
    // handler.
    b->setValue(Centro);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

}  // namespace

PaginaAnteprima::PaginaAnteprima(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Pic"));
    // Qt no longer clears the background with this attribute, so paintEvent must cover the whole
    // rectangle itself; it fills it white before drawing an image that may be smaller.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
}

void PaginaAnteprima::setImmagine(const QImage& immagine) {
    immagine_ = immagine;
    update();
}

void PaginaAnteprima::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.drawImage(QPoint(0, 0), immagine_);
}

void PaginaAnteprima::mouseReleaseEvent(QMouseEvent* event) {
    // The size test keeps the divisions below from a zero divisor. A release dragged off the page
    // gives fractions below 0 or above 1, which are passed on as they are.
    if (event->button() != Qt::LeftButton || width() <= 0 || height() <= 0) return;
    const QPointF p = event->position();
    emit rilasciato(p.x() / width(), p.y() / height());
}

frmPreview::frmPreview(PageEngine& e, QWidget* parent) : QDialog(parent), e_(e) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("Anteprima di Stampa"));
    // A sizable frame: the page follows the window's size, maximised or not.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    creaControlli();
    // Key presses go to the focused child first, so the filter sits on the application to see them
    // before any widget does. The destructor takes it off again.
    qApp->installEventFilter(this);
    ConTrappola(Trap::BoxOnly, [this] { Form_Load(); });
}

frmPreview::~frmPreview() {
    qApp->removeEventFilter(this);
    // Covers a window destroyed without passing through done, which would otherwise leave its page
    // files behind.
    if (!scaricato_) Form_Unload();
    // The picture goes with the window: nothing may draw on it afterwards.
    if (e_.DestAnteprima == &superficie_) e_.DestAnteprima = nullptr;
}

void frmPreview::Mostra(PageEngine& e, QWidget* parent) {
    frmPreview anteprima(e, parent);
    anteprima.setWindowState(Qt::WindowMaximized);
    anteprima.exec();
}

void frmPreview::creaControlli() {
    // The page first, so that the tool band and the scroll bars stay above a magnified page.
    pic_ = new PaginaAnteprima(this);
    connect(pic_, &PaginaAnteprima::rilasciato, this, [this](double x, double y) {
        // The order matters: Pic_MouseUp stores the clicked point, and Pic_Click lays the page out
        // again around it.
        ConTrappola(Trap::BoxOnly, [&] {
            Pic_MouseUp(x, y);
            Pic_Click();
        });
    });

    coolBar1_ = new QFrame(this);
    coolBar1_->setObjectName(QStringLiteral("CoolBar1"));
    coolBar1_->setFrameShape(QFrame::StyledPanel);
    coolBar1_->setAutoFillBackground(true);
    barra_ = new QFrame(coolBar1_);
    barra_->setObjectName(QStringLiteral("Barra"));
    auto* riga = new QHBoxLayout(barra_);
    riga->setContentsMargins(4, 1, 4, 1);
    scorriPagine_ = new PageScroller(barra_);
    scorriPagine_->setObjectName(QStringLiteral("ScorriPagine"));
    connect(scorriPagine_, &PageScroller::azione, this, [this](int azione, bool salva) {
        ConTrappola(Trap::BoxOnly, [&] { ScorriPagine_Azione(azione, salva); });
    });
    riga->addWidget(scorriPagine_);
    stampa_ = new QPushButton(QStringLiteral("&Stampa ..."), barra_);
    stampa_->setObjectName(QStringLiteral("Stampa"));
    // QDialog would otherwise make this its default button, and Enter would open the print dialog.
    stampa_->setAutoDefault(false);
    connect(stampa_, &QPushButton::clicked, this, [this] { Stampa_Click(); });
    riga->addWidget(stampa_);
    riga->addStretch(1);

    hScroll1_ = barraScorrimento(Qt::Horizontal, "HScroll1", this);
    vScroll1_ = barraScorrimento(Qt::Vertical, "VScroll1", this);
    connect(hScroll1_, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(vScroll1_, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });

    tappo_ = new QWidget(this);
    tappo_->setObjectName(QStringLiteral("Tappo"));
    tappo_->setAutoFillBackground(true);
    QPalette grigio = tappo_->palette();
    grigio.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    tappo_->setPalette(grigio);

    bmp_ = new QLabel(this);
    bmp_->setObjectName(QStringLiteral("BMP"));
    bmp_->hide();
}

// NumPagina is the last page's index, so 4 means five pages and -1 means none. The current page
// starts at 0 so that the Prima action counts as a change to page 1. With a single page that
// action returns at once: the current page stays 0, the scroller keeps its initial caption, and
// the show event draws the page.
void frmPreview::Form_Load() {
    centra();
    paginaCorrente_ = 0;
    ingrandimento_ = 1;
    pagine_ = int16_t(e_.NumPagina + 1);
    // The table only mirrors the pages: when it cannot be written the pages show all the same.
    ConTrappola(Trap::BoxOnly, [this] { riempiTabellaStampa(); });
    stampa_->setEnabled(pagine_ > 0);
    if (pagine_ < 1) scorriPagine_->setCaption(QStringLiteral("Nessuna pagina"));
    ScorriPagine_Azione(PageScroller::Prima);
}

void frmPreview::centra() {
    resize(pxX(LarghezzaProgetto), pxY(AltezzaProgetto));
    const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schermo) return;
    const QRect s = schermo->geometry();
    const QSize esterno = frameGeometry().size();
    int left = (s.width() - esterno.width()) / 2;
    int top = (s.height() - esterno.height()) / 2;
    // A window larger than the screen ends at the left and top edges, where its title bar can be
    // reached; a smaller one keeps the centred position, such as (1920 - 500) / 2 = 710.
    if (left + esterno.width() > s.width()) left = s.width() - esterno.width();
    if (left < 0) left = 0;
    if (top + esterno.height() > s.height()) top = s.height() - esterno.height();
    if (top < 0) top = 0;
    move(s.left() + left, s.top() + top);
}

// The page scroller counts its pages in this table: one row per page. A base
// database that failed to open at start-up leaves the pages without it.
void frmPreview::riempiTabellaStampa() {
    if (!DbBase || !DbBase->isOpen()) return;
    DbBase->Execute(QStringLiteral("DELETE * FROM STAMPA;"));
    dao::Transaction t(*DbBase);
    auto rs = DbBase->OpenRecordset(QStringLiteral("Stampa"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryKey"));
    for (int p = 1; p <= pagine_; ++p) {
        rs->AddNew();
        rs->SetField(1, p);
        rs->Update();
    }
    rs->Close();
    t.commit();
}

// Serves the scroller's buttons as well as PageUp and PageDown. Turning a page skips Form_Resize,
// so magnification and scroll position carry over to the new page.
void frmPreview::ScorriPagine_Azione(int azione, bool) {
    if (pagine_ <= 1 || azione < PageScroller::Prima || azione > PageScroller::Ultima) return;
    int16_t pagina = paginaCorrente_;
    switch (azione) {
        case PageScroller::Prima:
            pagina = 1;
            break;
        case PageScroller::Precedente:
            if (pagina != 1) --pagina;
            break;
        case PageScroller::Successiva:
            if (pagina != pagine_) ++pagina;
            break;
        case PageScroller::Ultima:
            pagina = pagine_;
            break;
    }
    // Previous on the first page and next on the last page end here, without a replay.
    if (pagina == paginaCorrente_) return;
    paginaCorrente_ = pagina;
    scorriPagine_->setCaption(QStringLiteral("Pagina ") + QString::number(paginaCorrente_) + u'/' +
                              QString::number(pagine_));
    // RiproduciPagina receives just the engine, so the zero-based index has to be in place before
    // drawing: page 3 is stored as 2.
    e_.NumPagina = int16_t(paginaCorrente_ - 1);
    impostaAnteprima();
    disegnaPagina();
}

// Fits the surface to the window's outer frame at the current magnification and keeps the
// resulting size in twips. Positions are computed from these fields, so this must run before them.
void frmPreview::impostaAnteprima() {
    const QRect esterno = frameGeometry();
    const QSizeF s = ImpostaAnteprima(e_, superficie_,
                                      {twX(esterno.width()), twY(esterno.height()), AltezzaBarra},
                                      ingrandimento_);
    picLarghezza_ = s.width();
    picAltezza_ = s.height();
    pic_->resize(pxX(picLarghezza_), pxY(picAltezza_));
}

// With no page recorded the picture stays an empty page: there is no page file to replay.
void frmPreview::disegnaPagina() {
    if (pagine_ >= 1) RiproduciPagina(e_);
    pic_->setImmagine(superficie_.immagine());
}

// Places the bars, redraws the page for the new size and then positions it. The page is hidden
// meanwhile so that its intermediate positions do not show.
void frmPreview::Form_Resize() {
    pic_->hide();
    const double interna = twX(width()), internaA = twY(height());
    coolBar1_->setGeometry(0, 0, width(), pxY(AltezzaBarra));
    barra_->setGeometry(0, 0, width(), pxY(AltezzaBarra));
    const double vLeft = interna - LarghezzaVScroll;
    const double vTop = AltezzaBarra + 60;
    vScroll1_->setGeometry(pxX(vLeft), pxY(vTop), pxX(LarghezzaVScroll),
                           pxY(internaA - AltezzaHScroll - AltezzaBarra - 60));
    const double hTop = internaA - AltezzaHScroll;
    hScroll1_->setGeometry(0, pxY(hTop), pxX(interna - LarghezzaVScroll), pxY(AltezzaHScroll));
    tappo_->setGeometry(pxX(vLeft), pxY(hTop), pxX(LarghezzaVScroll), pxY(AltezzaHScroll));

    impostaAnteprima();
    disegnaPagina();

    const QRect esterno = frameGeometry();
    // This is the left edge with the scroll bar at its middle: a frame of 12000 twips and a page
    // of 6000 give (12000 - 6000 - 255) / 2 = 2872.5.
    picLeft_ = (twX(esterno.width()) - picLarghezza_ - LarghezzaVScroll) / 2;
    picTop_ = (twY(esterno.height()) - picAltezza_ - AltezzaHScroll - AltezzaBarra - 400) / 2 +
              AltezzaBarra;
    // Signals are held back and both handlers called below instead, because setValue emits nothing
    // when the value is unchanged, while the page's base position may have moved.
    const QSignalBlocker h(hScroll1_), v(vScroll1_);
    if (ingrandimento_ == 1) {
        hScroll1_->setValue(Centro);
        vScroll1_->setValue(Centro);
    } else {
        // Brings the clicked point to the middle: a click at a quarter of the width gives 250, and
        // HScroll1_Change then shifts the page right by 0.25 of its width. A resize while
        // magnified returns to this point, dropping any scrolling done since.
        hScroll1_->setValue(int(std::lround(clickX_ / e_.LarghezzaPagina * FondoScorrimento)));
        vScroll1_->setValue(int(std::lround(clickY_ / e_.AltezzaPagina * FondoScorrimento)));
    }
    HScroll1_Change();
    VScroll1_Change();
    pic_->show();
}

// Moves the page against the bar: value 0 puts it half a page width to the right of picLeft_, 1000
// half a width to the left.
void frmPreview::HScroll1_Change() {
    const double left =
        picLeft_ + (0.5 - hScroll1_->value() / double(FondoScorrimento)) * picLarghezza_;
    pic_->move(pxX(left), pic_->y());
}

void frmPreview::VScroll1_Change() {
    const double top =
        picTop_ + (0.5 - vScroll1_->value() / double(FondoScorrimento)) * picAltezza_;
    pic_->move(pic_->x(), pxY(top));
}

// Stored in the engine's page units, not in pixels, so the point stays valid when the picture
// changes size.
void frmPreview::Pic_MouseUp(double x, double y) {
    clickX_ = float(x * e_.LarghezzaPagina);
    clickY_ = float(y * e_.AltezzaPagina);
}

void frmPreview::Pic_Click() {
    ++ingrandimento_;
    if (ingrandimento_ > 2) ingrandimento_ = 1;
    Form_Resize();
}

// Three endings: printed closes the window, cancelled leaves it as it is, and failed restores the
// preview. The flags tell them apart after the trap, because cancelling also returns from it
// normally.
void frmPreview::Stampa_Click() {
    bool stampato = false, annullato = false;
    const bool riuscito = ConTrappola(Trap::BoxOnly, [&] {
        platform::PrinterDialogRequest r;
        r.setupOnly = false;
        r.title = QStringLiteral("Opzioni di stampa");
        r.flags = FlagsOpzioniStampa;
        r.minPage = 1;
        r.maxPage = pagine_;
        r.fromPage = 1;
        r.toPage = pagine_;
        const platform::PrinterDialogResult scelta = platform::Dialogs::current().printerDialog(r);
        if (!scelta.accepted) {
            annullato = true;
            return;
        }
        // A range starting at 0 or below counts as no range, and all pages are printed.
        if (scelta.fromPage > 0)
            StampaPagine(e_, int16_t(scelta.fromPage), int16_t(scelta.toPage));
        else
            StampaPagine(e_, 1, pagine_);
        stampato = true;
    });
    if (stampato) {
        done(QDialog::Accepted);
        return;
    }
    if (!riuscito && !annullato) ripristinaDopoErrore();
}

// The preview stays open on the page it showed, with its page files, and the printer holds no
// document.
void frmPreview::ripristinaDopoErrore() {
    ConTrappola(Trap::BoxOnly, [this] {
        AnnullaDocumento(e_);
        e_.FilePagina = 0;
        // A single page never sets paginaCorrente_, so 0 maps to index 0 just as page 1 does.
        // Form_Resize then prepares the surface again and redraws that page.
        e_.NumPagina = int16_t(paginaCorrente_ > 0 ? paginaCorrente_ - 1 : 0);
        Form_Resize();
    });
}

bool frmPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // Keys meant for another window, such as a dialog opened over the preview, pass through
    // untouched.
    if (!w || w->window() != this) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    // Tested before the modifiers, so Escape closes the window even with Shift, Ctrl or Alt held.
    if (k->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    const auto modificatori = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (k->modifiers() & modificatori) return false;
    if (k->key() == Qt::Key_PageDown || k->key() == Qt::Key_PageUp) {
        const int azione =
            k->key() == Qt::Key_PageDown ? PageScroller::Successiva : PageScroller::Precedente;
        ConTrappola(Trap::BoxOnly, [&] { ScorriPagine_Azione(azione); });
        return true;
    }
    return false;
}

void frmPreview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ConTrappola(Trap::BoxOnly, [this] { Form_Resize(); });
}

void frmPreview::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Resizes before the window is visible, such as the one in centra, are left to showEvent.
    if (isVisible()) ConTrappola(Trap::BoxOnly, [this] { Form_Resize(); });
}

void frmPreview::done(int result) {
    // Escape, the close box and a finished print all come through here; the flag keeps the
    // destructor from unloading a second time.
    if (!scaricato_) ConTrappola(Trap::BoxOnly, [this] { Form_Unload(); });
    QDialog::done(result);
}

// The first page file is made when missing, so that the deletion always finds one.
void frmPreview::Form_Unload() {
    // Set first, so that an exception below does not make the destructor try again.
    scaricato_ = true;
    QFile prima(NomeFilePagina(0));
    // Append creates a missing file and leaves the contents of an existing one alone.
    if (prima.open(QIODevice::Append)) prima.close();
    CancellaFilePagina();
}

}  // namespace printing
