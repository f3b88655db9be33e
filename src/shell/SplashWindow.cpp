/*
 * The constructor does the whole set-up: it builds the labels, fills in their texts, places the
 * window and starts the timer, so a caller only has to show the dialog. From then on either the
 * timeout or Esc ends it, and both go through accept(), so the result is the same whichever comes
 * first.
 */
#include "shell/SplashWindow.h"

#include "common/qt/HandlerTrap.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "shell/MainWindow.h"

#include <qdrawutil.h>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Plain text format keeps a title or version that holds markup characters from being read as rich
// text. The size is a double because some labels use fractions of a point, such as 32.25.
QLabel* etichetta(QWidget* parent, const char* name, double points, bool bold) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    l->setTextFormat(Qt::PlainText);
    return l;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setModal(true);
    setWindowTitle(QString());
    // Twips are 1/1440 inch; at 96 dots per inch 15 of them make a pixel, which gives 487 by 280
    // pixels.
    setFixedSize(platform::TwipsToPixelsX(7305), platform::TwipsToPixelsY(4200));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);

    lblCompanyProduct_ = etichetta(frame, "lblCompanyProduct", 18, true);
    lblProductName_ = etichetta(frame, "lblProductName", 32.25, true);
    lblPlatform_ = etichetta(frame, "lblPlatform", 12, true);
    lblVersion_ = etichetta(frame, "lblVersion", 12, true);
    lblCopyright_ = etichetta(frame, "lblCopyright", 8.25, false);
    lblWarning_ = etichetta(frame, "lblWarning", 8.25, false);
    lblWarning_->setWordWrap(true);
    lblPlatform_->setAlignment(Qt::AlignRight);
    lblVersion_->setAlignment(Qt::AlignRight);

    lblCompanyProduct_->setText(QStringLiteral("****"));
    lblPlatform_->setText(QStringLiteral("Piattaforma: Linux"));
    lblWarning_->setText(QStringLiteral(
        "Attenzione: questo programma \u00e8 tutelato dalle leggi sul diritto d'autore. "
        "La riproduzione o la distribuzione non autorizzata di questo programma, o di parte di "
        "esso, sar\u00e0 perseguita civilmente e penalmente nella misura massima consentita "
        "dalla legge."));

    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(lblCompanyProduct_);
    inner->addWidget(lblProductName_);
    inner->addStretch(1);
    inner->addWidget(lblPlatform_);
    inner->addWidget(lblVersion_);
    inner->addStretch(1);
    inner->addWidget(lblCopyright_);
    inner->addWidget(lblWarning_);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(IntervalloTimer);
    // A coarse timer may fire up to 5% early; the splash stays its full time.
    timer1_->setTimerType(Qt::PreciseTimer);
    connect(timer1_, &QTimer::timeout, this, Gestore([this] { Timer1_Timer(); }));

    // The labels must exist before Form_Load writes to them, and centra() relies on the fixed size
    // set above. The timer starts here, so its interval counts from construction and not from the
    // moment the dialog is shown.
    Form_Load();
    centra();
    timer1_->start();
}

// A dialog stands over its parent unless it was placed: the splash stands in the middle of the
// screen.
void frmSplash::centra() {
    // The parent's screen is preferred, so with several monitors the splash opens on the one that
    // holds the main window.
    const QScreen* schermo = parentWidget() ? parentWidget()->screen() : screen();
    if (!schermo) return;
    move(schermo->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}

void frmSplash::Form_Load() {
    lblVersion_->setText(QStringLiteral("Versione ") + VersioneProgramma());
    lblProductName_->setText(platform::AppTitle());
    lblCopyright_->setText(QStringLiteral("Copyright \u00a9 2011. Tutti i diritti riservati."));
}

void frmSplash::Form_KeyPress(int keyAscii) {
    if (keyAscii == 27) accept();
}

// A QTimer repeats by default; stopping it first keeps a second timeout from calling accept()
// again while the object still lives.
void frmSplash::Timer1_Timer() {
    timer1_->stop();
    accept();
}

// Without a title bar the window draws its own fixed dialog border.
void frmSplash::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this);
    qDrawWinPanel(&p, rect(), palette(), false);
}

// The base handler is not called, so Esc closes with accept() where QDialog would reject, and
// Enter has no default button to press. Accepting each event also keeps the keys from travelling
// on to the parent.
void frmSplash::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) Form_KeyPress(27);
    event->accept();
}
