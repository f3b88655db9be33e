#pragma once

// Panel 1 of the status bar. It asks the layout for the width of its whole message; where the
// window is too narrow for it, the message loses letters in its middle, never its end, so that
// ", Prego attendere..." always shows. text() is the whole message.

#include <QLabel>

class PannelloStato final : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The message as the panel shows it at its present width.
    QString testoMostrato() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect rettangoloTesto() const;
};
