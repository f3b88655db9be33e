/*
 * Makes, names and places controls for the panels of the building window. Cell editors and
 * choosers start hidden; ApriScelta lays a chooser over the cell rectangle its grid reports and
 * gives it the focus. CollegaScelta ties the choice, the focus changes and the return to the grid
 * to the panel's callbacks.
 */
#include "entry/building/qt/PanelControls.h"

#include "common/qt/HandlerTrap.h"
#include "entry/qt/ControlEvents.h"
#include "platform/Twips.h"
#include "platform/qt/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace controlli {

QString Nome(const char* base, int indice) {
    return QString::fromLatin1(base) + u'_' + QString::number(indice);
}

void Colloca(QWidget* w, int left, int top, int width, int height) {
    // Negative sizes become 0: Form_Resize passes paginaW - 120, which is -120 once the page has
    // no width left.
    w->setGeometry(platform::TwipsToPixelsX(left), platform::TwipsToPixelsY(top),
                   platform::TwipsToPixelsX(std::max(0, width)),
                   platform::TwipsToPixelsY(std::max(0, height)));
}

QLineEdit* EditorCella(QWidget* pagina, const QString& nome) {
    auto* e = new QLineEdit(pagina);
    e->setObjectName(nome);
    e->setFont(QFont(QStringLiteral("Arial"), 9));
    e->hide();
    return e;
}

QComboBox* SceltaNascosta(QWidget* pagina, const QString& nome) {
    auto* c = new QComboBox(pagina);
    c->setObjectName(nome);
    c->hide();
    return c;
}

void ApriScelta(QComboBox* scelta, platform::FlexGrid* griglia) {
    const QRect cella = griglia->cellRect();
    // The grid and the chooser may have different parents, so the corner goes through screen
    // coordinates.
    const QPoint inAlto =
        scelta->parentWidget()->mapFromGlobal(griglia->mapToGlobal(cella.topLeft()));
    scelta->setGeometry(inAlto.x(), inAlto.y(), cella.width(), scelta->sizeHint().height());
    scelta->show();
    scelta->raise();
    scelta->setFocus(Qt::OtherFocusReason);
}

// The caller owns the returned object; dropping it destroys the EventiControllo that follows the
// chooser.
std::unique_ptr<QObject> CollegaScelta(QObject* contesto, QComboBox* scelta,
                                       platform::FlexGrid* griglia, std::function<void()> scelto,
                                       std::function<void()> entrata,
                                       std::function<void()> uscita) {
    QObject::connect(scelta, &QComboBox::activated, contesto, Gestore(std::move(scelto)));
    auto eventi = std::make_unique<EventiControllo>();
    eventi->segui(scelta, {std::move(entrata),
                           uscita,
                           {},
                           [griglia, uscita] {
                               // `uscita` has to bear running twice, since giving the grid the
                               // focus can already count as leaving the chooser.
                               griglia->setFocus(Qt::OtherFocusReason);
                               uscita();
                           },
                           {}});
    return eventi;
}

void Etichetta(QLabel* label, QWidget* box) {
    label->setBuddy(box);
    box->setAccessibleName(label->text().trimmed());
}

}  // namespace controlli
