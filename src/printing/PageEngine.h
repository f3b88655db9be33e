#pragma once

// The page engine: documents draw on a grid of rows and columns; each
// operation is recorded into the open page file, drawn on the printer, or drawn on the preview
// surface, as the engine state says. The page files are in PageFile.h, word wrapping in
// WordWrap.h.

#include "printing/Surface.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

class QFile;

namespace printing {

class NumeriRecord;
class RecordPagina;

class PageEngine {
public:
    // `stampante` is the printer: it is drawn on when Zoom is 0, and its font always follows
    // the document's font, so that texts measured on it are measured in that font.
    explicit PageEngine(Surface& stampante);
    ~PageEngine();
    PageEngine(const PageEngine&) = delete;
    PageEngine& operator=(const PageEngine&) = delete;

    // Twips per grid row and per grid column.
    float PassoRiga = 0;
    float PassoColonna = 0;
    // The printer page in twips, whole numbers (the whole sheet).
    float LarghezzaPagina = 0;
    float AltezzaPagina = 0;
    // Not 0 while a document is being recorded into page files.
    int16_t FilePagina = 0;
    // Index of the page file being written or replayed, from 0.
    int16_t NumPagina = 0;
    // 0: draw on the printer; otherwise draw on DestAnteprima at this scale.
    double Zoom = 0;
    Surface* DestAnteprima = nullptr;
    // The font last set while recording; ScriviStatoPagina writes it at the head of each page.
    QString CarNome;
    float CarDimensione = 0;
    int16_t CarGrassetto = 0;
    int16_t CarSottolineato = 0;
    int16_t CarCorsivo = 0;

    Surface& Stampante() const { return stampante_; }

    // Maximum width in columns, 0 = no limit: the text is cut from its end to fit.
    void StampaTesto(float riga, float colonna, float larghezzaMax, const QString& testo);
    // Centred on the column.
    void StampaTestoCentrato(float riga, float colonna, float larghezzaMax, const QString& testo);
    // Ends at (1 - riduzione / 100) x the column's position.
    void StampaTestoDestra(float riga, float colonna, float riduzione, const QString& testo);
    // Alignment 0 left, 1 right, other centred; style "BIU" with "1" for on.
    void StampaTestoStile(float riga, float colonna, float larghezzaMax, float dimensione,
                          int16_t allineamento, const QString& stile, const QString& testo);
    // Groups of three digits parted by blanks, "." before the decimals, right edge at the
    // column; nothing for a text that reads as 0.
    void StampaNumero(float riga, float colonna, const QString& numero);
    void LineaOrizzontale(float riga, float colonnaIniziale, float colonnaFinale, float spessore);
    void LineaVerticale(float colonna, float rigaIniziale, float rigaFinale, float spessore);
    // Shadow drawn when `ombra` is 1.
    void DisegnaRiquadro(float rigaIniziale, float colonnaIniziale, float rigaFinale,
                         float colonnaFinale, float spessore, int16_t ombra);
    // A picture that cannot be loaded or painted draws nothing.
    void StampaImmagine(float riga, float colonna, float larghezza, float altezza,
                        const QString& file);
    // Colours as longs 0x00BBGGRR; whole numbers are taken of both.
    void ImpostaColori(double riempimento, double primoPiano);
    void ImpostaCarattere(const QString& nome);
    void ImpostaDimensione(float dimensione);
    // Flags: not 0 = on.
    void ImpostaGrassetto(int16_t flag);
    void ImpostaSottolineato(int16_t flag);
    void ImpostaCorsivo(int16_t flag);
    static void Incrementa(float& valore, float passo) { valore += passo; }

    // The page file open while recording (used by the page-file procedures). The records of
    // a page are written to it when it is closed.
    void ApriFilePagina(const QString& path);
    void ChiudiFilePagina();
    // A record appended to the open page file; its fields follow, and fine() ends its line.
    RecordPagina Record(int16_t codice);

private:
    bool registra() const { return FilePagina != 0; }
    Surface& destinazione() const;
    void applicaSpessore(float spessore);
    void registraTesto(int16_t codice, float riga, float colonna, float terzo,
                       const QString& testo);
    void impostaAttributo(int16_t flag, int16_t& ricordato, int16_t codice,
                          void (Surface::*imposta)(bool));
    QString taglia(Surface& s, QString testo, float larghezzaMax) const;

    Surface& stampante_;
    std::unique_ptr<QFile> file_;
    std::string pagina_;
    std::unique_ptr<NumeriRecord> numeri_;
};

// The program's engine, drawing on the program's printer.
PageEngine& ProgramEngine();

}  // namespace printing
