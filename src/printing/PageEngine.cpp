/*
 * Takes drawing calls in grid rows and columns and, by the engine's state, appends each to the
 * page in memory, draws it on the printer or draws it on the scaled preview. FilePagina is tested
 * first, so while it is not 0 nothing is drawn; otherwise Zoom picks the surface. Fonts, colours
 * and line widths also go to the printer in every mode. A page's records gather in pagina_ between
 * ApriFilePagina and ChiudiFilePagina, and recording without an open file raises error 52.
 */
#include "printing/PageEngine.h"

#include "common/NumberText.h"
#include "platform/ErrorText.h"
#include "platform/dao/Dao.h"
#include "printing/PageFile.h"

#include <QFile>
#include <QImage>

#include <cmath>

namespace printing {

namespace {

// A number as a whole number: halves to the even number; Overflow beyond
// the range of a Long.
int intero(double v) {
    return CLng(v);
}

bool attivo(int16_t flag) {
    return flag != 0;
}

}  // namespace

// The number cache lives as long as the engine, so texts built for one page serve the next ones
// too.
PageEngine::PageEngine(Surface& stampante)
    : stampante_(stampante), numeri_(std::make_unique<NumeriRecord>()) {}

// Defined here because the header only declares QFile and NumeriRecord, and unique_ptr needs the
// full types to delete them.
PageEngine::~PageEngine() = default;

Surface& PageEngine::destinazione() const {
    // Zoom 0 means the printer even when a preview surface is set; any other Zoom needs
    // DestAnteprima, or error 91 is raised.
    if (Zoom == 0) return stampante_;
    if (!DestAnteprima) throw dao::DaoError(91, platform::DescrizioneErrore(91));
    return *DestAnteprima;
}

void PageEngine::registraTesto(int16_t codice, float riga, float colonna, float terzo,
                               const QString& testo) {
    if (!file_) throw dao::DaoError(52, platform::DescrizioneErrore(52));
    // The code and the three numbers come from the cache as one ready piece, since forms repeat
    // texts at the same places. That head has no line end, so only the text and fine() remain to
    // be added.
    pagina_ += numeri_->testa(codice, riga, colonna, terzo);
    RecordPagina(pagina_, numeri_.get()).testo(testo).fine();
}

// Drops one character at a time from the end until the text fits, down to an empty text if need
// be. The width is measured in the font `s` has now, so the font must be set before the call. With
// 120 twips per column, a maximum of 10 columns allows 1200 twips.
QString PageEngine::taglia(Surface& s, QString testo, float larghezzaMax) const {
    if (larghezzaMax == 0) return testo;
    const float limite = larghezzaMax * PassoColonna;
    while (!testo.isEmpty() && s.textWidth(testo) > limite)
        testo.chop(1);
    return testo;
}

void PageEngine::StampaTesto(float riga, float colonna, float larghezzaMax, const QString& testo) {
    if (registra()) return registraTesto(rec::Testo, riga, colonna, larghezzaMax, testo);
    Surface& s = destinazione();
    s.setCurrentY(riga * PassoRiga);
    s.setCurrentX(colonna * PassoColonna);
    s.print(taglia(s, testo, larghezzaMax));
}

void PageEngine::StampaTestoCentrato(float riga, float colonna, float larghezzaMax,
                                     const QString& testo) {
    if (registra()) return registraTesto(rec::TestoCentrato, riga, colonna, larghezzaMax, testo);
    Surface& s = destinazione();
    s.setCurrentY(riga * PassoRiga);
    const QString t = taglia(s, testo, larghezzaMax);
    // Half the width of the cut text, not of the whole one, is taken off. Column 10 at 120 twips
    // and a text 300 wide give 1200 - 150 = 1050.
    s.setCurrentX(colonna * PassoColonna - s.textWidth(t) / 2);
    s.print(t);
}

void PageEngine::StampaTestoDestra(float riga, float colonna, float riduzione,
                                   const QString& testo) {
    if (registra()) return registraTesto(rec::TestoDestra, riga, colonna, riduzione, testo);
    Surface& s = destinazione();
    s.setCurrentY(riga * PassoRiga);
    // `riduzione` is a percentage that pulls the right edge leftwards, and the text is not cut.
    // With 5, column 10 at 120 twips and a text 300 wide, X is 0.95 x 1200 - 300 = 840.
    s.setCurrentX(
        float((1 - riduzione / 100.0) * double(colonna * PassoColonna) - s.textWidth(testo)));
    s.print(testo);
}

void PageEngine::StampaTestoStile(float riga, float colonna, float larghezzaMax, float dimensione,
                                  int16_t allineamento, const QString& stile,
                                  const QString& testo) {
    if (registra()) {
        Record(rec::TestoStile)
            .numero(riga)
            .numero(colonna)
            .numero(larghezzaMax)
            .numero(dimensione)
            .intero(allineamento)
            .testo(stile)
            .testo(testo)
            .fine();
        return;
    }
    Surface& s = destinazione();
    const bool grassetto = s.fontBold(), corsivo = s.fontItalic(), sottolineato = s.fontUnderline();
    // The size is read from the printer because the preview's is already multiplied by Zoom. At
    // Zoom 0.5 a 10 point font is 5 on the preview; restoring from that 5 would scale it again to
    // 2.5.
    const float dimensionePrima = stampante_.fontSize();
    // The places stand for bold, italic and underline: "101" is bold and underlined. Places beyond
    // the end of a short string count as off.
    auto acceso = [&](int i) { return stile.size() > i && stile.at(i) == u'1'; };
    auto imposta = [&](bool b, bool i, bool u, float d) {
        if (Zoom == 0) {
            s.setFontBold(b);
            s.setFontItalic(i);
            s.setFontUnderline(u);
            s.setFontSize(d);
        } else {
            // On the preview the setters are used so that the printer's font changes too and the
            // size is scaled by Zoom.
            ImpostaGrassetto(b ? -1 : 0);
            ImpostaCorsivo(i ? -1 : 0);
            ImpostaSottolineato(u ? -1 : 0);
            ImpostaDimensione(d);
        }
    };
    imposta(acceso(0), acceso(1), acceso(2), dimensione);
    s.setCurrentY(riga * PassoRiga);
    // Cut only after the style is set, as bold or a larger size changes the width.
    const QString t = taglia(s, testo, larghezzaMax);
    const float x = colonna * PassoColonna;
    if (allineamento == 0)
        s.setCurrentX(x);
    else if (allineamento == 1)
        s.setCurrentX(x - s.textWidth(t));
    else
        s.setCurrentX(x - s.textWidth(t) / 2);
    s.print(t);
    imposta(grassetto, corsivo, sottolineato, dimensionePrima);
}

// The text is recorded as it came; grouping and the test for zero happen when it is drawn.
void PageEngine::StampaNumero(float riga, float colonna, const QString& numero) {
    if (registra()) {
        Record(rec::Numero).numero(riga).numero(colonna).testo(numero).fine();
        return;
    }
    if (numero.trimmed().isEmpty()) return;
    QString t = numero;
    const int virgola = t.indexOf(u',');
    // Val must see a point as the decimal separator, so the first comma becomes one before the
    // test for zero.
    if (virgola >= 0) t[virgola] = u'.';
    if (Val(t) == 0) return;
    const int punto = t.indexOf(u'.');
    const QString interi = punto < 0 ? t : t.left(punto);
    QString risultato = punto < 0 ? QString() : t.mid(punto);
    // Works from the last whole digit to the first, putting a blank before each full group of
    // three: "1234567,5" becomes "1 234 567.5". When the digits fill their groups exactly, as in
    // "123", the result starts with a blank, which does not move the right edge.
    for (int i = interi.size() - 1, presi = 1; i >= 0; --i, ++presi) {
        risultato.prepend(interi.at(i));
        if (presi % 3 == 0) risultato.prepend(u' ');
    }
    Surface& s = destinazione();
    s.setCurrentY(riga * PassoRiga);
    s.setCurrentX(colonna * PassoColonna - s.textWidth(risultato));
    s.print(risultato);
}

// The printer gets the rounded width unscaled, even while recording. The preview gets it times
// Zoom but at least 1: a width of 2 at Zoom 0.2 gives 0.4, rounds to 0 and is raised to 1.
void PageEngine::applicaSpessore(float spessore) {
    const int arrotondato = intero(spessore);
    stampante_.setDrawWidth(arrotondato);
    if (registra() || Zoom == 0) return;
    destinazione().setDrawWidth(qMax(1, intero(Zoom * spessore)));
}

void PageEngine::LineaOrizzontale(float riga, float colonnaIniziale, float colonnaFinale,
                                  float spessore) {
    applicaSpessore(spessore);
    if (registra()) {
        Record(rec::LineaOrizzontale)
            .numero(riga)
            .numero(colonnaIniziale)
            .numero(colonnaFinale)
            .numero(spessore)
            .fine();
        return;
    }
    const float y = riga * PassoRiga;
    destinazione().line(colonnaIniziale * PassoColonna, y, colonnaFinale * PassoColonna, y, 0,
                        false);
}

void PageEngine::LineaVerticale(float colonna, float rigaIniziale, float rigaFinale,
                                float spessore) {
    applicaSpessore(spessore);
    if (registra()) {
        Record(rec::LineaVerticale)
            .numero(colonna)
            .numero(rigaIniziale)
            .numero(rigaFinale)
            .numero(spessore)
            .fine();
        return;
    }
    const float x = colonna * PassoColonna;
    destinazione().line(x, rigaIniziale * PassoRiga, x, rigaFinale * PassoRiga, 0, false);
}

void PageEngine::DisegnaRiquadro(float rigaIniziale, float colonnaIniziale, float rigaFinale,
                                 float colonnaFinale, float spessore, int16_t ombra) {
    applicaSpessore(spessore);
    if (registra()) {
        Record(rec::Riquadro)
            .numero(rigaIniziale)
            .numero(colonnaIniziale)
            .numero(rigaFinale)
            .numero(colonnaFinale)
            .numero(spessore)
            .intero(ombra)
            .fine();
        return;
    }
    Surface& s = destinazione();
    s.line(colonnaIniziale * PassoColonna, rigaIniziale * PassoRiga, colonnaFinale * PassoColonna,
           rigaFinale * PassoRiga, 0, true);
    if (ombra != 1) return;
    const double doppio = 2.0 * spessore;
    // Doubled before rounding, so a width of 1.25 gives 2.5 and then 2 on the printer. The surface
    // keeps this width afterwards; the line and box methods set their own before drawing.
    s.setDrawWidth(Zoom == 0 ? intero(doppio) : qMax(1, intero(Zoom * doppio)));
    const double pr = PassoRiga, pc = PassoColonna;
    // The shadow lies a tenth of a cell outside the box and starts a little inside its corners.
    // For rows 2 to 5 and columns 3 to 10, it runs along row 5.1 from column 3.35 to 10.1, and
    // along column 10.1 from row 2.25 to 5.1.
    const float yOmbra = float((rigaFinale + 0.1) * pr);
    const float xOmbra = float((colonnaFinale + 0.1) * pc);
    s.line(float((colonnaIniziale + 0.35) * pc), yOmbra, xOmbra, yOmbra, 0, false);
    s.line(xOmbra, float((rigaIniziale + 0.25) * pr), xOmbra, yOmbra, 0, false);
}

void PageEngine::StampaImmagine(float riga, float colonna, float larghezza, float altezza,
                                const QString& file) {
    if (registra()) {
        Record(rec::Immagine)
            .numero(riga)
            .numero(colonna)
            .numero(larghezza)
            .numero(altezza)
            .testo(file)
            .fine();
        return;
    }
    try {
        const QImage immagine(file);
        if (immagine.isNull()) return;
        destinazione().paintPicture(immagine, colonna * PassoColonna, riga * PassoRiga,
                                    larghezza * PassoColonna, altezza * PassoRiga);
    } catch (...) {
        // A picture that cannot be painted is left out and the document goes on.
    }
}

void PageEngine::ImpostaColori(double riempimento, double primoPiano) {
    // Both values are converted before anything is set or recorded, so an Overflow leaves colours
    // and page unchanged. The record keeps the numbers as given, and replay rounds them again.
    const Colore fill = Colore(intero(riempimento)), fore = Colore(intero(primoPiano));
    stampante_.setFillColor(fill);
    stampante_.setForeColor(fore);
    if (registra()) {
        Record(rec::Colori).variante(riempimento).variante(primoPiano).fine();
        return;
    }
    Surface& s = destinazione();
    s.setFillColor(fill);
    s.setForeColor(fore);
}

void PageEngine::ImpostaCarattere(const QString& nome) {
    stampante_.setFontName(nome);
    if (registra()) {
        // Remembered only while recording, so replaying a page does not alter the font that heads
        // new pages.
        CarNome = nome;
        Record(rec::Carattere).testo(nome).fine();
    } else if (Zoom != 0) {
        destinazione().setFontName(nome);
    }
}

void PageEngine::ImpostaDimensione(float dimensione) {
    stampante_.setFontSize(dimensione);
    if (registra()) {
        CarDimensione = dimensione;
        Record(rec::Dimensione).numero(dimensione).fine();
    } else if (Zoom != 0) {
        destinazione().setFontSize(float(Zoom * dimensione));
    }
}

// Shared by the three on/off attributes. The printer follows in every mode; the flag is remembered
// and recorded as given, and turned into a bool only for the surfaces.
void PageEngine::impostaAttributo(int16_t flag, int16_t& ricordato, int16_t codice,
                                  void (Surface::*imposta)(bool)) {
    (stampante_.*imposta)(attivo(flag));
    if (registra()) {
        ricordato = flag;
        Record(codice).intero(flag).fine();
    } else if (Zoom != 0) {
        (destinazione().*imposta)(attivo(flag));
    }
}

void PageEngine::ImpostaGrassetto(int16_t flag) {
    impostaAttributo(flag, CarGrassetto, rec::Grassetto, &Surface::setFontBold);
}

void PageEngine::ImpostaSottolineato(int16_t flag) {
    impostaAttributo(flag, CarSottolineato, rec::Sottolineato, &Surface::setFontUnderline);
}

void PageEngine::ImpostaCorsivo(int16_t flag) {
    impostaAttributo(flag, CarCorsivo, rec::Corsivo, &Surface::setFontItalic);
}

void PageEngine::ApriFilePagina(const QString& path) {
    // Writes out and closes a page still open, so its records are not mixed with those of the new
    // file.
    ChiudiFilePagina();
    auto file = std::make_unique<QFile>(path);
    // Without a buffer the write in ChiudiFilePagina reports a full disk itself; with one, the
    // failure could come only at close().
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        throw dao::DaoError(75, platform::DescrizioneErrore(75) + QStringLiteral(": ") + path);
    file_ = std::move(file);
    pagina_.clear();
}

void PageEngine::ChiudiFilePagina() {
    if (!file_) return;
    // The whole page goes out in one write, and a short count is a failure too. The error is
    // raised only after the file and the records are released, so the engine can open another page
    // afterwards.
    const bool scritto =
        file_->write(pagina_.data(), qint64(pagina_.size())) == qint64(pagina_.size());
    pagina_.clear();
    file_->close();
    const QString path = file_->fileName();
    file_.reset();
    if (!scritto)
        throw dao::DaoError(61, platform::DescrizioneErrore(61) + QStringLiteral(": ") + path);
}

// The returned object appends straight to pagina_, so one record must be ended with fine() before
// the next is begun.
RecordPagina PageEngine::Record(int16_t codice) {
    if (!file_) throw dao::DaoError(52, platform::DescrizioneErrore(52));
    return RecordPagina(codice, pagina_, numeri_.get());
}

}  // namespace printing
