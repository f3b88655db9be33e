/*
 * Builds a row of two buttons, a stretching caption and two more buttons, and turns clicks into
 * the azione signal with the button's number. It keeps no page number itself: the owner listens to
 * the signal, decides the page and writes the result back through setCaption.
 */
#include "printing/qt/PageScroller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace printing {

PageScroller::PageScroller(QWidget* parent) : QWidget(parent) {
    auto* riga = new QHBoxLayout(this);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(2);
    riga->addWidget(aggiungi(Prima, QStringLiteral("|<"), QStringLiteral("Prima pagina"),
                             "ScorriPagine_Prima"));
    riga->addWidget(aggiungi(Precedente, QStringLiteral("<"), QStringLiteral("Pagina precedente"),
                             "ScorriPagine_Precedente"));
    caption_ = new QLabel(QStringLiteral("Pagina 1"), this);
    caption_->setObjectName(QStringLiteral("ScorriPagine_Caption"));
    caption_->setAlignment(Qt::AlignCenter);
    // Reserves room for five digits on both sides of the slash, so the buttons do not shift when
    // the caption goes from Pagina 9/12 to Pagina 10/12.
    caption_->setMinimumWidth(caption_->fontMetrics().horizontalAdvance(u"Pagina 00000/00000"_qs));
    riga->addWidget(caption_, 1);
    riga->addWidget(aggiungi(Successiva, QStringLiteral(">"), QStringLiteral("Pagina successiva"),
                             "ScorriPagine_Successiva"));
    riga->addWidget(aggiungi(Ultima, QStringLiteral(">|"), QStringLiteral("Ultima pagina"),
                             "ScorriPagine_Ultima"));
}

QToolButton* PageScroller::aggiungi(Azione a, const QString& simbolo, const QString& nome,
                                    const char* oggetto) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(oggetto));
    b->setText(simbolo);
    b->setToolTip(nome);
    b->setAccessibleName(nome);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, a] { emit azione(a, false); });
    // Actions count from 1 and the array from 0: Ultima, 4, goes to slot 3. pulsante relies on the
    // same shift.
    pulsanti_[a - 1] = b;
    return b;
}

QString PageScroller::caption() const {
    return caption_->text();
}

void PageScroller::setCaption(const QString& caption) {
    caption_->setText(caption);
}

QToolButton* PageScroller::pulsante(Azione a) const {
    return pulsanti_[a - 1];
}

}  // namespace printing
