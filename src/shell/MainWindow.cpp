/*
 * Builds the main window and routes its menu, toolbar and status bar to the job operations, the
 * entry windows and the dialogs. The constructor creates the actions, then the bars that use them,
 * and installs the window as the current MainServices; MDIForm_Load then opens the base database,
 * fills the recent list and shows the window. File menu items are known by their position, which
 * ties together the captions, the click dispatch and the recent slots 13 to 16. The job operations
 * see this window as a JobFrame, and the global PathLavoro tells the toolbar whether a job is
 * open. The recent list lives in the menu actions themselves: read from the ini file at start,
 * reordered by AggiornaRecent, written back on closing.
 */
#include "shell/MainWindow.h"

#include "entry/building/qt/BuildingWindow.h"

#include "common/Globals.h"
#include "common/NumberText.h"
#include "common/Settings.h"
#include "common/qt/HandlerTrap.h"
#include "entry/lists/qt/CoefficientListsWindow.h"
#include "entry/lists/qt/GeneralDataWindow.h"
#include "jobdb/JobGlobals.h"
#include "jobdb/JobSchema.h"
#include "platform/Dialogs.h"
#include "platform/Twips.h"
#include "platform/qt/ToolbarButtons.h"
#include "shell/ProgramIcon.h"
#include "shell/SplashWindow.h"
#include "shell/StatusPanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDate>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The first title of the window; MDIForm_Load appends the version to it.
const QString CaptionProgetto = QStringLiteral("Zenfa 2011");

// Lets pending paints and input through in the middle of a handler, so other handlers can run
// before it returns.
void doEvents() {
    QCoreApplication::processEvents();
}

// Object names for lookup by name: nomeVoce("VoceFile", 3) gives "VoceFile_3".
QString nomeVoce(const char* name, int index) {
    return QString::fromLatin1(name) + QLatin1Char('_') + QString::number(index);
}

// A recent item shows its path exactly: an "&" of the path is no accelerator, only the number is.
void impostaRecente(QAction* voce, int n, const QString& path) {
    // The data keeps the raw path because the text can't be read back as one: "/a&b.znf" in slot 1
    // shows as "&1 /a&&b.znf".
    voce->setData(path);
    voce->setText(QLatin1Char('&') + QString::number(n) + QLatin1Char(' ') +
                  QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
}

// A slot that was never filled has no data and gives an empty string.
QString percorsoRecente(const QAction* voce) {
    return voce->data().toString();
}

// Pictures of our own for the toolbar, used where the desktop theme has none: each drawn by its
// painter on a clear 32-pixel canvas.
QIcon icona(void (*disegna)(QPainter&)) {
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    disegna(p);
    // The painter is ended before the pixmap goes into the icon, so the drawing is complete and no
    // painter is still active on it.
    p.end();
    return QIcon(pm);
}

void disegnaDatiGenerali(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 3.5, 19, 25));
    p.setPen(QPen(QColor(40, 90, 170), 2));
    // Three text lines, at y 9, 14 and 19; the next step, 24, is past the limit.
    for (int y = 9; y <= 23; y += 5)
        p.drawLine(QPointF(10, y), QPointF(22, y));
}

void disegnaVariabili(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(250, 245, 220));
    p.drawRect(QRectF(3.5, 5.5, 25, 21));
    p.drawLine(QPointF(12, 6), QPointF(12, 26));
    // Rules at y 12 and 19 cut the table into three rows, and the red strokes at 9, 16 and 23 fall
    // one in each.
    for (int y = 12; y <= 20; y += 7)
        p.drawLine(QPointF(4, y), QPointF(28, y));
    p.setPen(QPen(QColor(170, 60, 40), 2));
    p.drawLine(QPointF(15, 9), QPointF(25, 9));
    p.drawLine(QPointF(15, 16), QPointF(22, 16));
    p.drawLine(QPointF(15, 23), QPointF(24, 23));
}

}  // namespace

QString VersioneProgramma() {
    return QString::number(ZENFA_VERSION_MAJOR) + QLatin1Char('.') +
           QString::number(ZENFA_VERSION_MINOR) + QLatin1Char('.') +
           QString::number(ZENFA_VERSION_PATCH);
}

// The order matters: createMenus adds the actions that createActions made, and the install comes
// last so that whoever reaches the window through MainServices finds its panels and menu items
// already there.
Main::Main(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(CaptionProgetto);
    resize(platform::TwipsToPixelsX(11010), platform::TwipsToPixelsY(6915));
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName(QStringLiteral("MDIClient"));
    setCentralWidget(mdi_);
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    MainServices::install(this);
}

Main::~Main() {
    // Withdraws the services only if they are still this window's, so another one installed since
    // then stays in place.
    if (MainServices::current() == this) MainServices::install(nullptr);
}

// A caption's place in the table is its item number, the same number VoceFile_Click switches on.
// Moving or inserting an entry means changing the switch, the separator list below and the
// recent-slot constants together.
void Main::createActions() {
    static const char16_t* const captions[NumeroVociFile] = {u"",
                                                             u"",
                                                             u"",
                                                             u"&Nuovo ...",
                                                             u"&Apri ...",
                                                             u"&Duplica ...",
                                                             u"&Elimina ...",
                                                             u"",
                                                             u"Compattamento archivio",
                                                             u"Riparazione archivio",
                                                             u"",
                                                             u"Imposta stampante ...",
                                                             u"",
                                                             u"",
                                                             u"",
                                                             u"",
                                                             u"",
                                                             u"",
                                                             u"Uscita"};
    for (int i = 0; i < NumeroVociFile; ++i) {
        auto* a = new QAction(QString::fromUtf16(captions[i]), this);
        a->setObjectName(nomeVoce("VoceFile", i));
        // The index is captured by value, so each action reports its own number after the loop has
        // ended.
        connect(a, &QAction::triggered, this,
                Gestore([this, i] { VoceFile_Click(static_cast<int16_t>(i)); }));
        voceFile_[static_cast<size_t>(i)] = a;
    }
    // Items 0 to 2 have no caption or action; hidden, they hold their places so that "Nuovo" stays
    // number 3.
    for (int i : {0, 1, 2})
        VoceFile(i)->setVisible(false);
    for (int i : {7, 10, 12, 17})
        VoceFile(i)->setSeparator(true);
    // The recent slots start hidden; LeggiRecentIni or AggiornaRecent shows those that hold a
    // path.
    for (int i = PrimaVoceRecente; i <= UltimaVoceRecente; ++i)
        VoceFile(i)->setVisible(false);

    // The right-click items are created blank, and setMenuItem gives them caption and state before
    // the menu pops up.
    for (int i = 0; i < NumeroVociMenuDx; ++i) {
        auto* a = new QAction(QString(), this);
        a->setObjectName(nomeVoce("DxMouse", i));
        connect(a, &QAction::triggered, this,
                Gestore([i] { DxMouse_Click(static_cast<int16_t>(i)); }));
        dxMouse_[static_cast<size_t>(i)] = a;
    }
}

void Main::createMenus() {
    menuFile_ = menuBar()->addMenu(QStringLiteral("&File"));
    menuFile_->setObjectName(QStringLiteral("MenuFile"));
    for (QAction* a : voceFile_)
        menuFile_->addAction(a);

    mnuDxMouse_ = menuBar()->addMenu(QStringLiteral("DxMouse"));
    mnuDxMouse_->setObjectName(QStringLiteral("MnuDxMouse"));
    // Hiding the menu's own action takes it off the menu bar, while popupMenuAt can still open the
    // menu.
    mnuDxMouse_->menuAction()->setVisible(false);
    for (QAction* a : dxMouse_)
        mnuDxMouse_->addAction(a);
}

void Main::createToolBar() {
    toolbar1_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
    toolbar1_->setMovable(false);
    toolbar1_->setFloatable(false);
    toolbar1_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar1_->setIconSize(QSize(32, 32));
    toolbar1_->setMinimumHeight(platform::TwipsToPixelsY(1050));
    struct Bottone {
        const char16_t* key;
        const char16_t* caption;
        const char* theme;
        void (*disegna)(QPainter&);
    };
    // The keys are the strings Toolbar1_ButtonClick compares against; a button added here with a
    // new key does nothing until it is handled there too.
    const Bottone bottoni[] = {
        {u"DatiGenerali", u"Dati generali", "document-properties", disegnaDatiGenerali},
        {u"Variabili", u"Variabili", "view-list-details", disegnaVariabili},
        {u"Parametri", u"Parametri", "go-home", DisegnaEdificio},
    };
    for (const auto& b : bottoni) {
        const QString key = QString::fromUtf16(b.key);
        // The drawn picture is passed as the fallback of fromTheme, so it is built even when the
        // theme has the icon.
        QAction* a = platform::AggiungiBottone(
            toolbar1_, key, QIcon::fromTheme(QString::fromLatin1(b.theme), icona(b.disegna)),
            QString::fromUtf16(b.caption));
        connect(a, &QAction::triggered, this, Gestore([this, key] { Toolbar1_ButtonClick(key); }));
    }
    platform::BottoniDaTastiera(toolbar1_);
}

void Main::createStatusBar() {
    stato_ = statusBar();
    stato_->setObjectName(QStringLiteral("Stato"));
    stato_->setSizeGripEnabled(true);
    const QString testi[3] = {QStringLiteral("Pronto"),
                              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
                              QString()};
    // Panel 1 takes the width its message needs; panel 3, the job's path, takes the rest.
    const int stretch[3] = {0, 0, 1};
    for (int n = 1; n <= 3; ++n) {
        QLabel* l =
            n == 1 ? new PannelloStato(testi[n - 1], stato_) : new QLabel(testi[n - 1], stato_);
        l->setObjectName(nomeVoce("Panels", n));
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        // Plain text, so that a path or message containing "<" isn't taken for markup.
        l->setTextFormat(Qt::PlainText);
        l->setMinimumWidth(platform::TwipsToPixelsX(1440));
        // With the size hint ignored, a long job path can't widen the window's minimum; only the
        // fixed minimum width counts.
        if (n == 3) l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // Permanent widgets stay visible when the status bar shows a temporary message.
        stato_->addPermanentWidget(l, stretch[n - 1]);
        pannelli_[static_cast<size_t>(n - 1)] = l;
    }
    // The main window gives its status bar no more than the bar's minimum: the panels' text
    // must fit in it whole.
    stato_->setMinimumHeight(qMax(platform::TwipsToPixelsY(255), stato_->sizeHint().height()));
}

void Main::MDIForm_Load() {
    ConTrappola(Trap::Full, [] { DbBase = ApriDbBase(CartellaProgramma()); });
    // For version 1.2.3 the title becomes "Zenfa 2011 - v. 1.2.3".
    setWindowTitle(windowTitle() + QStringLiteral(" - v. ") + VersioneProgramma());
    LeggiRecentIni();
    ImpostaSeparatori();
    show();
    // Lets the window paint before the splash, whose exec holds this method until it closes.
    doEvents();
    Splash();
}

// Ini keys File1 to File4 map to items 13 to 16. A null value hides its slot; any other value is
// taken as the path.
void Main::LeggiRecentIni() {
    bool qualcuno = false;
    for (int n = 1; n <= 4; ++n) {
        QAction* voce = VoceFile(SeparatoreRecenti + n);
        const QVariant valore = LeggiIni(QStringLiteral("Main"),
                                         QStringLiteral("File") + QString::number(n), FileIni());
        if (valore.isNull()) {
            voce->setVisible(false);
        } else {
            impostaRecente(voce, n, valore.toString());
            voce->setVisible(true);
            qualcuno = true;
        }
    }
    // With no recent job the separator above the list would stand alone; AggiornaRecent shows it
    // again with the first job.
    if (!qualcuno) VoceFile(SeparatoreRecenti)->setVisible(false);
}

void Main::MDIForm_Unload() {
    for (int n = 1; n <= 4; ++n) {
        QAction* voce = VoceFile(SeparatoreRecenti + n);
        // Visibility decides what is saved: a hidden slot writes a null string under its key.
        ScriviIni(QStringLiteral("Main"), QStringLiteral("File") + QString::number(n), FileIni(),
                  voce->isVisible() ? percorsoRecente(voce) : QString());
    }
}

QMenu* Main::createPopupMenu() {
    // The toolbar is part of the window: no menu may hide it.
    return nullptr;
}

void Main::closeEvent(QCloseEvent* event) {
    // The child windows unload with the main window, each saving what it keeps on closing.
    EseguiGestore([this] {
        // The child windows close first, so what they do on closing is finished before the recent
        // list is written.
        mdi_->closeAllSubWindows();
        MDIForm_Unload();
    });
    // Accepted whatever the child windows answered to their own close.
    event->accept();
}

void Main::Splash() {
    frmSplash splash(this);
    splash.exec();
}

void Main::Toolbar1_ButtonClick(const QString& key) {
    // An unknown key leaves here, before the user could be asked for a job it has no use for.
    if (key != u"DatiGenerali" && key != u"Variabili" && key != u"Parametri") return;
    // Each button needs an open job. With none, the click first offers to open one, then goes on
    // to the window asked for; if the path is still empty afterwards, the click ends.
    if (PathLavoro.isEmpty()) {
        ApriLavoro();
        if (PathLavoro.isEmpty()) return;
    }
    if (key == u"DatiGenerali")
        ApriFinestraModale<DatiGenerali>(this);
    else if (key == u"Variabili")
        ApriFinestraModale<Variabili>(this);
    else if (key == u"Parametri")
        MostraParametri(mdi_);
}

void Main::VoceFile_Click(int16_t index) {
    // The numbers are positions in the caption table. Separators and the hidden items 0 to 2 fall
    // to the default and do nothing.
    switch (index) {
        case 3:
            NuovoLavoro(*this, QStringLiteral("Indicare codice lavoro"), jobfiles::FiltroLavori,
                        jobfiles::FlagsNuovo);
            break;
        case 4:
            ApriLavoro();
            break;
        case 5:
            DuplicaLavoro(*this);
            break;
        case 6:
            EliminaLavoro(*this);
            break;
        case 8:
            ConDatabaseChiusi(*this, CompattaArchivio);
            break;
        case 9:
            ConDatabaseChiusi(*this, RiparaArchivio);
            break;
        case 11:
            ImpostaStampante();
            break;
        case 13:
        case 14:
        case 15:
        case 16:
            // The child-window test comes before LeggiRecent and shows its own message, so a
            // refusal just returns. LeggiRecent receives the menu position, 13 to 16, not the slot
            // number 1 to 4.
            if (FinestreFiglieAperte(*this)) return;
            LeggiRecent(index);
            break;
        case 18:
            // Goes through closeEvent, so leaving by the menu saves the recent list just as
            // closing the window does.
            close();
            break;
        default:
            break;
    }
}

void Main::ApriLavoro() {
    ::ApriLavoro(*this);
}

void Main::LeggiRecent(int16_t index) {
    ::LeggiRecent(*this, index);
}

void Main::ImpostaStampante() {
    using namespace platform::cdl;
    constexpr int flags = 0x10005C;
    // Ties the literal to its named parts, so changing one without the other stops the build.
    static_assert(flags == (PrintHidePrintToFile | PrintSetup | 0x10 | 0x8 | PrintNoSelection));
    // CMD1 keeps its properties between uses: these flags remain in it after the dialog, until
    // another use sets its own.
    cmd1_.flags = flags;
    platform::PrinterDialogRequest r;
    r.setupOnly = true;
    r.flags = flags;
    platform::Dialogs::current().printerDialog(r);
}

void Main::AggiornaRecent() {
    // Drops the 15 characters of "Codice lavoro: ", so the panel must already show the job when
    // this runs, and a change of that prefix must change this number.
    const QString p = pannello(3)->text().mid(15);
    doEvents();
    // 0 means the job isn't in the list yet; it can't be confused with a slot, as those start at
    // 13.
    int k = 0;
    for (int j = PrimaVoceRecente; j <= UltimaVoceRecente; ++j) {
        if (jobfiles::StessoPercorso(percorsoRecente(VoceFile(j)), p)) {
            k = j;
            break;
        }
    }
    // Copies the path of the slot above into slot j under j's own number, so the accelerators stay
    // 1 to 4 from top to bottom.
    const auto sposta = [this](int j) {
        impostaRecente(VoceFile(j), j - SeparatoreRecenti, percorsoRecente(VoceFile(j - 1)));
    };
    if (k == 0) {
        // A new job moves every slot down, from the bottom up so that each path is copied before
        // it is overwritten. A, B, C, D with E opened becomes E, A, B, C, and D drops out.
        for (int j = UltimaVoceRecente; j >= PrimaVoceRecente + 1; --j) {
            sposta(j);
            // While the list is still filling, a slot that received an empty path stays hidden.
            if (!percorsoRecente(VoceFile(j)).trimmed().isEmpty()) VoceFile(j)->setVisible(true);
            doEvents();
        }
    } else {
        // A job already listed only moves to the top: in A, B, C, D with C reopened, k is 15, slot
        // 15 takes B, slot 14 takes A, and D stays put. With k at 13 the loop doesn't run.
        for (int j = k; j >= PrimaVoceRecente + 1; --j) {
            sposta(j);
            doEvents();
        }
    }
    VoceFile(SeparatoreRecenti)->setVisible(true);
    // Written in both cases, since the shifts leave the first slot untouched; a job found under
    // another name of the same file takes the name now in the panel.
    impostaRecente(VoceFile(PrimaVoceRecente), 1, p);
    VoceFile(PrimaVoceRecente)->setVisible(true);
    doEvents();
}

void Main::setStatusText(const QString& text) {
    pannello(1)->setText(text);
    // Paints at once, so the message shows even if the caller goes on working without returning to
    // the event loop.
    stato_->repaint();
}

QString Main::statusText() const {
    return pannello(1)->text();
}

void Main::setBusyPointer(bool busy) {
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void Main::setWindowBusyPointer(QObject* window, bool busy) {
    auto* w = qobject_cast<QWidget*>(window);
    // A null pointer or an object that isn't a widget falls back to the main window. The call that
    // ends the wait must pass the same window as the one that began it, or the wait cursor stays
    // on the first.
    if (!w || w == this) {
        setBusyPointer(busy);
    } else if (busy) {
        w->setCursor(Qt::WaitCursor);
    } else {
        w->unsetCursor();
    }
}

void Main::setMenuItem(int index, const QString& caption, bool visible, bool enabled) {
    // An index outside the menu is ignored, so callers may pass one without checking.
    if (index < 0 || index >= NumeroVociMenuDx) return;
    QAction* a = DxMouse(index);
    // The captions name units and rooms as the user wrote them: an "&" is no accelerator.
    a->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    a->setVisible(visible);
    a->setEnabled(enabled);
}

void Main::popupMenu() {
    popupMenuAt(QCursor::pos());
}

void Main::popupMenuAt(const QPoint& globalPos) {
    // Doesn't return until the menu closes, so the items must be set through setMenuItem
    // beforehand.
    mnuDxMouse_->exec(globalPos);
}

void Main::setJobPanel(const QString& text) {
    // Takes the whole text, prefix included; AggiornaRecent later cuts the path out of it.
    pannello(3)->setText(text);
}

QString Main::jobPanel() const {
    return pannello(3)->text();
}

void Main::setCaption(const QString& caption) {
    setWindowTitle(caption);
}

QString Main::caption() const {
    return windowTitle();
}

bool Main::hasChildWindows() const {
    return !mdi_->subWindowList().isEmpty();
}

QString Main::itemCaption(int16_t index) const {
    // An index outside the File menu gives an empty string.
    if (index < 0 || index >= NumeroVociFile) return {};
    // Recent items are rebuilt from the stored path, not read from the action's text, where each
    // "&" is doubled. Item 13 with "/a&b.znf" gives "&1 /a&b.znf", so what follows the first three
    // characters is the exact path.
    if (index >= PrimaVoceRecente && index <= UltimaVoceRecente)
        return QLatin1Char('&') + QString::number(index - SeparatoreRecenti) + QLatin1Char(' ') +
               percorsoRecente(VoceFile(index));
    return VoceFile(index)->text();
}
