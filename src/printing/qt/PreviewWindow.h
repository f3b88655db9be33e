#pragma once

// The preview window frmPreview "Anteprima di Stampa": one recorded page at a time on a picture
// of the printer page's proportions, a page scroller with PageUp / PageDown, a click on the page
// for double size centred on the clicked point, two scroll bars to move the magnified page, and
// printing of all pages or a range. Closing it deletes the page files.

#include "printing/PreviewSurface.h"

#include <QDialog>
#include <QImage>

#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace printing {

class PageEngine;
class PageScroller;

// The page picture Pic: shows what the engine drew on the preview surface.
class PaginaAnteprima : public QWidget {
    Q_OBJECT

public:
    explicit PaginaAnteprima(QWidget* parent = nullptr);
    void setImmagine(const QImage& immagine);
    const QImage& immagine() const { return immagine_; }

signals:
    // The button was released at (x, y), as fractions of the picture's width and height.
    void rilasciato(double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage immagine_;
};

class frmPreview : public QDialog {
    Q_OBJECT

public:
    // Loads the window over the pages recorded on `e` (NumPagina is the last page's index).
    explicit frmPreview(PageEngine& e, QWidget* parent = nullptr);
    ~frmPreview() override;

    // Shows the preview of the recorded pages modally and returns once it has closed.
    static void Mostra(PageEngine& e, QWidget* parent = nullptr);

    int16_t Pagine() const { return pagine_; }
    int16_t PaginaCorrente() const { return paginaCorrente_; }
    int16_t Ingrandimento() const { return ingrandimento_; }

    void ScorriPagine_Azione(int azione, bool salva = false);
    void Stampa_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;

private:
    void creaControlli();
    void Form_Load();
    void centra();
    void riempiTabellaStampa();
    void Form_Resize();
    void impostaAnteprima();
    void disegnaPagina();
    void HScroll1_Change();
    void VScroll1_Change();
    void Pic_MouseUp(double x, double y);
    void Pic_Click();
    void Form_Unload();
    void ripristinaDopoErrore();

    PageEngine& e_;
    PreviewSurface superficie_;

    QFrame* coolBar1_ = nullptr;
    QFrame* barra_ = nullptr;
    PageScroller* scorriPagine_ = nullptr;
    QPushButton* stampa_ = nullptr;
    PaginaAnteprima* pic_ = nullptr;
    QScrollBar* hScroll1_ = nullptr;
    QScrollBar* vScroll1_ = nullptr;
    QWidget* tappo_ = nullptr;
    QLabel* bmp_ = nullptr;

    int16_t pagine_ = 0;
    int16_t paginaCorrente_ = 0;
    int16_t ingrandimento_ = 1;
    float clickX_ = 0, clickY_ = 0;
    // Twips of the window.
    double picLeft_ = 0, picTop_ = 0;
    double picLarghezza_ = 0, picAltezza_ = 0;
    bool scaricato_ = false;
};

}  // namespace printing
