#pragma once

// The page scroller of the preview: buttons for the first, previous, next and last page and a
// caption between them. Each button reports its action (1 first, 2 previous, 3 next, 4 last).

#include <QWidget>

class QLabel;
class QToolButton;

namespace printing {

class PageScroller : public QWidget {
    Q_OBJECT

public:
    enum Azione { Prima = 1, Precedente = 2, Successiva = 3, Ultima = 4 };

    explicit PageScroller(QWidget* parent = nullptr);

    QString caption() const;
    void setCaption(const QString& caption);
    QToolButton* pulsante(Azione azione) const;

signals:
    // The save flag of the bound control; the preview does not use it.
    void azione(int azione, bool salva);

private:
    QToolButton* aggiungi(Azione azione, const QString& simbolo, const QString& nome,
                          const char* oggetto);

    QLabel* caption_ = nullptr;
    QToolButton* pulsanti_[4] = {};
};

}  // namespace printing
