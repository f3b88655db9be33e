/*
 * Draws the calculation sheets of a job on the page engine (rooms, general thousandths, special
 * tables, staircases) and writes text files for all of these but the special tables.
 * StampaProspetto reads the staircase rows, checks the page numbers, opens the files and sets the
 * font before anything is drawn, then runs the thousandths rules and passes their results to one
 * Prospetto object. That object carries the current row and page number from sheet to sheet, so
 * numbering runs on through the whole run. The results for a table or staircase sit in arrays that
 * the next one overwrites, so each is drawn straight after it is computed. A TextFile1252 gathers
 * lines in memory and has to be closed with Chiudi for a late write error to reach the caller.
 */
#include "calc/Sheets.h"

#include "common/GridText.h"
#include "common/NumberText.h"
#include "common/Settings.h"
#include "common/WindowServices.h"
#include "jobdb/JobGlobals.h"
#include "platform/ErrorText.h"
#include "platform/RuntimeError.h"
#include "platform/dao/Dao.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"
#include "printing/WordWrap.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>

#include <iconv.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

using printing::PageEngine;

namespace fogli {

QString Cifra(const QString& modello, float valore) {
    return FormattaCifra(modello, Str(valore));
}
QString Cifra(const QString& modello, double valore) {
    return FormattaCifra(modello, Str(valore));
}
QString Cifra(const QString& modello, Millesimi valore) {
    return FormattaCifra(modello, Str(valore));
}

// Field numbers count from 0, so this reads the seventeenth field of the general data. A table
// with fewer fields, or a Null there, leaves the text empty.
RigheScale LeggiRigheScale(PageEngine& e, dao::Database& db) {
    QString testo;
    auto rs = db.OpenRecordset(QStringLiteral("Dati generali"), dao::dbOpenTable);
    rs->MoveFirst();
    if (rs->FieldCount() > 16) {
        const dao::Value codici = rs->Fields(16);
        if (!codici.isNull()) testo = codici.toString();
    }
    rs->Close();

    // ContaRighe takes its text by reference, so it works on a copy and DividiTesto still gets the
    // text as it was stored.
    QString copia = testo;
    int16_t righe = 0;
    printing::ContaRighe(e, 1000, copia, righe);
    // Bounds are inclusive: rows 0 to righe and columns 0 to 3. The loop below reads from row 1
    // and column 1, so index 0 is allocated but not read.
    StringArray celle(0, righe, 0, 3);
    DividiTesto(testo, celle);

    RigheScale out;
    out.reserve(righe);
    for (int k = 1; k <= righe; ++k)
        out.push_back({celle(k, 1), celle(k, 2), celle(k, 3)});
    return out;
}

// The description is trimmed just to test whether it is blank; the title shows it untrimmed. A
// staircase with no row, or with a blank description, is titled by its own code, so "B" gives
// "DETERMINAZIONE MILLESIMI SCALA B".
QString TitoloScala(const RigheScale& righe, const QString& s) {
    const RigaScala* riga = TrovaRigaScala(righe, s);
    if (riga && !riga->Descrizione.trimmed().isEmpty())
        return QStringLiteral("  DETERMINAZIONE MILLESIMI ") + riga->Descrizione;
    return QStringLiteral("  DETERMINAZIONE MILLESIMI SCALA ") + s;
}

// Has to run before the rows per page are worked out, since StampaProspetto divides AltezzaPagina
// by the row pitch.
void DimensioniPagina(PageEngine& e) {
    e.LarghezzaPagina = std::trunc(e.Stampante().pageWidth());
    e.AltezzaPagina = std::trunc(e.Stampante().pageHeight());
}

// The rule lies half a row below the row it is given, so a rule for row 10 is drawn at 10.5 and
// clears the text of that row.
void Filetto(PageEngine& e, float riga) {
    e.LineaOrizzontale(riga + 0.5f, 5, 130, 2);
}

// Moves the row on by 5 in all: called at row 2, it leaves the row at 7. The row constants of
// Prospetto count on this.
void IntestazionePagina(PageEngine& e, float& riga, const CalcData& dati, const QString& nomeLavoro,
                        int pagina) {
    PageEngine::Incrementa(riga, 1);
    Filetto(e, riga);
    PageEngine::Incrementa(riga, 1);
    e.StampaTesto(riga, 110, 0, QStringLiteral("DATA - ") + dati.DataLavoro);
    PageEngine::Incrementa(riga, 1);
    e.StampaTesto(riga, 6, 0,
                  QStringLiteral("- ") + nomeLavoro + QStringLiteral(" - ") + dati.Descrizione1 +
                      QStringLiteral(" ") + dati.Descrizione2);
    PageEngine::Incrementa(riga, 1);
    e.StampaTesto(riga, 110, 0, QStringLiteral("PAG. N.") + Str(pagina));
    PageEngine::Incrementa(riga, 1);
    Filetto(e, riga);
}

// Moves the row on by 6, from 7 to 13 after the page head. It returns to size 9 and to normal
// weight, the state in which the unit rows are drawn.
void TestaTabella(PageEngine& e, float& riga, const QString& titolo, float larghezzaTitolo,
                  const std::vector<Testa>& teste) {
    PageEngine::Incrementa(riga, 1);
    PageEngine::Incrementa(riga, 1);
    e.ImpostaDimensione(11);
    e.StampaTesto(riga, 8, larghezzaTitolo, titolo);
    e.ImpostaDimensione(9);
    PageEngine::Incrementa(riga, 1);
    PageEngine::Incrementa(riga, 1);
    Filetto(e, riga);
    PageEngine::Incrementa(riga, 1);
    e.ImpostaGrassetto(-1);
    for (const Testa& t : teste) {
        // For a right-aligned head the column is its right edge, the same edge the figures below
        // it use.
        if (t.destra)
            e.StampaTestoDestra(riga, t.colonna, 0, t.testo);
        else
            e.StampaTesto(riga, t.colonna, 0, t.testo);
    }
    e.ImpostaGrassetto(0);
    PageEngine::Incrementa(riga, 1);
    Filetto(e, riga);
}

}  // namespace fogli

namespace {

// Shared by opening, writing and closing, so each file failure is reported as error 75 with the
// path added to the message.
platform::RuntimeError ErroreFile(const QString& path) {
    return platform::RuntimeError(
        75, platform::DescrizioneErrore(75) + QStringLiteral(" (") + path + QStringLiteral(")"));
}

// A text file of the sheets: code page 1252, Tab between fields, CR LF after every line. A
// character that code page 1252 lacks is written as "?".
class TextFile1252 {
public:
    // Opening empties an existing file at once, even if the run later fails. If the converter
    // cannot be opened the destructor does not run, but the QFile member still closes the file.
    explicit TextFile1252(const QString& path) : file_(path) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw ErroreFile(path);
        conv_ = iconv_open("CP1252", "UTF-8");
        if (conv_ == reinterpret_cast<iconv_t>(-1))
            throw platform::RuntimeError(5, platform::DescrizioneErrore(5));
    }
    ~TextFile1252() {
        if (file_.isOpen()) {
            // A run stopped by an error keeps every line it wrote before the error.
            try {
                scarica();
            } catch (const platform::RuntimeError&) {
                // The error that stopped the run is the one reported.
            }
            file_.close();
        }
        if (conv_ != reinterpret_cast<iconv_t>(-1)) iconv_close(conv_);
    }
    // The object owns an iconv handle; a copy would close the same handle twice.
    TextFile1252(const TextFile1252&) = delete;
    TextFile1252& operator=(const TextFile1252&) = delete;

    void Scrivi(const QString& testo) { aggiungi(testo); }
    // The Tab goes before the field, so a line begins with Scrivi and goes on with Campo:
    // Scrivi("A"), Campo("1"), Campo("2") gives A, Tab, 1, Tab, 2 with no Tab at the end.
    void Campo(const QString& testo) {
        buffer_.append('\t');
        aggiungi(testo);
    }
    // The shift binds before the comparison, so the limit is 65536 bytes. It is tested at line
    // ends alone, so a flush from here passes on whole lines.
    void FineRiga() {
        buffer_.append("\r\n", 2);
        if (buffer_.size() > 1 << 16) scarica();
    }
    // The error is tested after close because QFile has a buffer of its own, and a full disk may
    // show up only when that is flushed. Once closed, the file is left alone by the destructor.
    void Chiudi() {
        scarica();
        file_.close();
        if (file_.error() != QFileDevice::NoError) throw ErroreFile(file_.fileName());
    }

private:
    // ASCII and the Latin-1 letters from U+00A0 on have the same numbers in code page 1252: a
    // text of them alone is appended as it stands.
    void aggiungi(const QString& testo) {
        const QChar* c = testo.constData();
        const qsizetype n = testo.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = c[i].unicode();
            // Bytes 0x80 to 0x9F mean other characters in code page 1252 (the euro sign is 0x80),
            // so this range needs the converter as well. Nothing has been appended yet, so the
            // whole text can be handed over without doubling its start.
            if (u >= 0x80 && (u < 0xA0 || u > 0xFF)) return converti(testo.toUtf8());
        }
        const qsizetype inizio = buffer_.size();
        buffer_.resize(inizio + n);
        char* out = buffer_.data() + inizio;
        for (qsizetype i = 0; i < n; ++i)
            out[i] = static_cast<char>(c[i].unicode());
    }
    void converti(const QByteArray& utf8) {
        // iconv asks for a non-const pointer but does not write to its input.
        char* in = const_cast<char*>(utf8.constData());
        size_t restano = static_cast<size_t>(utf8.size());
        const qsizetype inizio = buffer_.size();
        buffer_.resize(inizio + utf8.size());  // never more bytes than the UTF-8 text
        char* out = buffer_.data() + inizio;
        size_t spazio = static_cast<size_t>(utf8.size());
        while (restano > 0) {
            // On failure iconv leaves in and out just past the part it converted, so the loop
            // writes a "?" and resumes from there. For "a→b" the arrow takes 3 bytes in UTF-8 and
            // becomes one "?", giving 3 bytes in a space of 5.
            if (iconv(conv_, &in, &restano, &out, &spazio) != static_cast<size_t>(-1)) break;
            // A character without a place in the code page: one "?" for its whole sequence.
            *out++ = '?';
            --spazio;
            do {
                ++in;
                // UTF-8 continuation bytes have the form 10xxxxxx; skipping them stops one
                // character from yielding several "?".
                --restano;
            } while (restano > 0 && (static_cast<unsigned char>(*in) & 0xC0) == 0x80);
        }
        // Cuts off the reserved bytes that the conversion did not use.
        buffer_.resize(out - buffer_.constData());
    }
    // A short write counts as a failure too, not just a negative result.
    void scarica() {
        if (!buffer_.isEmpty() && file_.write(buffer_) != buffer_.size())
            throw ErroreFile(file_.fileName());
        buffer_.clear();
    }

    QFile file_;
    iconv_t conv_ = reinterpret_cast<iconv_t>(-1);
    QByteArray buffer_;
};

using fogli::Cifra;
using fogli::Filetto;
using fogli::Trattini;

// Chiusura prints this fixed text as the closing total; no column is added up.
const QString Mille = QStringLiteral("1000.000");

// The state of one run: the pages and rows that every sheet goes on with.
class Prospetto {
public:
    // paginaIniziale is one less than the first number printed, because NuovaPaginaFoglio adds 1
    // before it draws the head.
    Prospetto(CalcData& dati, PageEngine& e, const QString& nomeLavoro, int paginaIniziale,
              float righePerPagina)
        : d_(dati),
          e_(e),
          nomeLavoro_(nomeLavoro),
          pagina_(paginaIniziale),
          righePerPagina_(righePerPagina) {}

    // The pages that the ticked sheets will take, worked out before anything is drawn.
    int Pagine(const SceltaProspetto& scelta) const;

    void Dettaglio(bool esteso, TextFile1252& file);
    void Generali(TextFile1252& file);
    void Tabella(int t);
    void Scale(bool proporzionale, const RigheScale& righe, TextFile1252& file);

private:
    // The row where the units start below the head of a page.
    static constexpr float RigaDopoTestaDettaglio = 15;
    // A page starts at row 2, IntestazionePagina takes it to 7 and TestaTabella to 13; for the
    // detail sheet TestaDettaglio adds 8 and reaches 15. Pagine relies on both constants, so a row
    // added to a head must be added here as well.
    static constexpr float RigaDopoTestaTabella = 13;

    // Opens a page when the unit does not fit: `righeUnita` more rows than the current row
    // and 4 would run past the page.
    bool NonCi(float righeUnita, float riga) const {
        // With 60 rows per page, a unit of 3 rooms still fits from row 53 (3 + 53 + 4 = 60) but
        // not from row 54. A row equal to righePerPagina_ never fits, which is how the sheets
        // force their first page.
        return righeUnita + riga + 4 > righePerPagina_;
    }
    // Drawing and counting share one test, so Pagine breaks pages where the sheets do.
    bool NonCi(float righeUnita) const { return NonCi(righeUnita, riga_); }
    void NuovaPaginaFoglio(bool primaUnita, bool chiudiConFiletto);
    void TestaDettaglio();
    // The row of unit i on a general, table or staircase sheet, on a new page when needed.
    void RigaUnita(int i, const QString& titolo, float larghezzaTitolo,
                   const std::vector<fogli::Testa>& teste);
    void Chiusura(const std::vector<float>& colonne);

    // Not const: Scale has the staircase results written into it while it draws.
    CalcData& d_;
    PageEngine& e_;
    const QString nomeLavoro_;
    // The number of the last page opened; it is not reset between sheets.
    int pagina_;
    const float righePerPagina_;
    // The last row used on the current page. Each sheet starts by setting it to righePerPagina_,
    // so that its first unit opens a page.
    float riga_ = 0;
};

// Replays the page breaks without drawing. It needs the units, rooms, tables and staircases but no
// computed result, so it can run before the thousandths rules.
int Prospetto::Pagine(const SceltaProspetto& scelta) const {
    int pagine = 0;
    if (scelta.dettaglio) {
        float riga = righePerPagina_;
        for (int i = 1; i <= d_.NumUnita; ++i) {
            const float vani = static_cast<float>(d_.NumVani[i]);
            if (NonCi(vani, riga)) {
                ++pagine;
                riga = RigaDopoTestaDettaglio;
            }
            // The unit's reference, its rooms, its total and its rule.
            riga += vani + 3;
            // The extended form gives each unit its own page, so the row is set to the end of the
            // page, as Dettaglio does.
            if (scelta.esteso) riga = righePerPagina_;
        }
    }
    // General, table and staircase sheets all list every unit on one row, so one count serves them
    // all. With 60 rows per page the rows run from 14 to 57, which is 44 units: 100 units take 3
    // pages.
    int pagineFoglio = 0;
    float riga = righePerPagina_;
    for (int i = 1; i <= d_.NumUnita; ++i) {
        if (NonCi(0, riga)) {
            ++pagineFoglio;
            riga = RigaDopoTestaTabella;
        }
        riga += 1;
    }
    int fogli = scelta.generali ? 1 : 0;
    if (scelta.tabelle) fogli += d_.NumTabelle;
    if (scelta.scale) fogli += static_cast<int>(ElencoScale(d_).size());
    return pagine + fogli * pagineFoglio;
}

void Prospetto::NuovaPaginaFoglio(bool primaUnita, bool chiudiConFiletto) {
    // The page counter is a 16-bit Integer.
    if (pagina_ >= INT16_MAX) throw platform::RuntimeError(6, platform::DescrizioneErrore(6));
    // The first unit of a sheet has no page to end, since the sheet before it closed its own;
    // ending one here would put out an empty page.
    if (!primaUnita) {
        // Detail units already end with a rule, so that sheet passes false and avoids a second
        // one.
        if (chiudiConFiletto) {
            PageEngine::Incrementa(riga_, 1);
            Filetto(e_, riga_);
        }
        printing::NuovaPagina(e_);
    }
    ++pagina_;
    riga_ = 2;
    fogli::IntestazionePagina(e_, riga_, d_, nomeLavoro_, pagina_);
}

// Leaves riga_ on the row where the caller must draw unit i. The title and heads are repeated on
// each page the sheet runs to.
void Prospetto::RigaUnita(int i, const QString& titolo, float larghezzaTitolo,
                          const std::vector<fogli::Testa>& teste) {
    if (NonCi(0)) {
        NuovaPaginaFoglio(i == 1, true);
        fogli::TestaTabella(e_, riga_, titolo, larghezzaTitolo, teste);
    }
    PageEngine::Incrementa(riga_, 1);
}

// Takes 8 rows: five of legend, a rule, the column heads and a rule. RigaDopoTestaDettaglio
// depends on that number.
void Prospetto::TestaDettaglio() {
    static const char16_t* const legenda[5][4] = {
        {u"C.R.       ", u"= CONSISTENZA REALE             ", u"C.L.       ",
         u"= COEFF. LUMINOSITA'"},
        {u"C.D.       ", u"= COEFF.DESTINAZIONE            ", u"C.FU.      ",
         u"= COEFF. FUNZIONALITA'"},
        {u"C.F.       ", u"= CONSISTENZA FITTIZIA          ", u"C.V.T.     ",
         u"= CONSISTENZA VIRTUALE TOTALE"},
        {u"C.O.       ", u"= COEFF.ORIENTAMENTO            ", u"P.R.       ", u"= PIANO RIDUTTORE"},
        {u"C.P.       ", u"= COEFF.PROSPETTO               ", u"C.T.       ",
         u"= CONSISTENZA TOTALE"},
    };
    static const float colonneLegenda[4] = {8, 18, 50, 60};
    for (const auto& riga : legenda) {
        PageEngine::Incrementa(riga_, 1);
        for (int c = 0; c < 4; ++c)
            e_.StampaTesto(riga_, colonneLegenda[c], 0, QString::fromUtf16(riga[c]));
    }
    PageEngine::Incrementa(riga_, 1);
    Filetto(e_, riga_);
    PageEngine::Incrementa(riga_, 1);
    e_.ImpostaGrassetto(-1);
    e_.StampaTesto(riga_, 8, 0, QStringLiteral("VANO AMBIENTE"));
    // These columns are the right edges of the ten figures and must match the array colonne in
    // Dettaglio, in the same order.
    static const struct {
        float colonna;
        const char16_t* testo;
    } teste[] = {{40, u"C.R."}, {48, u"C.D."},  {56, u"C.F."},   {63, u"C.O."},  {70, u"C.P."},
                 {77, u"C.L."}, {84, u"C.FU."}, {93, u"C.V.T."}, {101, u"P.R."}, {110, u"C.T."}};
    for (const auto& t : teste)
        e_.StampaTestoDestra(riga_, t.colonna, 0, QString::fromUtf16(t.testo));
    e_.ImpostaGrassetto(0);
    PageEngine::Incrementa(riga_, 1);
    Filetto(e_, riga_);
}

// The texts of the room lines: a job repeats its coefficients, names and room numbers many
// times over, and each text depends only on its template and value.
class TestiVano {
public:
    const QString& Consistenza(float v) { return cifra(cons_, 0, v); }
    const QString& Coefficiente(float v) { return cifra(coef_, 1, v); }
    // In two places, or as many as the number needs: a unit may hold any number of rooms.
    const QString& Numero(int j) {
        // The template grows with the number: 7 uses "##" and 123 uses "###".
        auto it = numeri_.find(j);
        if (it == numeri_.end()) {
            const int posti = std::max<int>(2, QString::number(j).size());
            it = numeri_.emplace(j, FormattaRiga(QString(posti, u'#'), Str(j))).first;
        }
        return it->second;
    }
    // The reference holds until another new name is inserted, because a QHash may move its
    // entries. Dettaglio asks for one name per room and uses it before the next.
    const QString& Ambiente(const QString& nome) {
        auto it = ambienti_.find(nome);
        if (it == ambienti_.end())
            it = ambienti_.insert(nome,
                                  FormattaRiga(QStringLiteral(" -  \\                  \\"), nome));
        return *it;
    }

private:
    // The key is the bit pattern of the float with the template's number above it. 1.0 has the
    // bits 3F800000, so its key is 3F800000 as a consistency and 13F800000 as a coefficient, and
    // the two texts stay apart.
    const QString& cifra(const QString& modello, uint64_t tipo, float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        const uint64_t chiave = tipo << 32 | bits;
        auto it = cifre_.find(chiave);
        if (it == cifre_.end()) it = cifre_.emplace(chiave, Cifra(modello, v)).first;
        return it->second;
    }

    const QString cons_ = QStringLiteral("####0.00");
    const QString coef_ = QStringLiteral("#0.000");
    // An unordered_map keeps references to its elements valid while others are added. Dettaglio
    // needs this, as it holds pointers to several of these texts at once.
    std::unordered_map<uint64_t, QString> cifre_;
    std::unordered_map<int, QString> numeri_;
    QHash<QString, QString> ambienti_;
};

// Draws a block per unit and writes a file line per room; the unit's total goes to the page alone.
// ConsTotaleUI must already be computed.
void Prospetto::Dettaglio(bool esteso, TextFile1252& file) {
    static const float colonne[10] = {40, 48, 56, 63, 70, 77, 84, 93, 101, 110};
    const QString consistenza = QStringLiteral("####0.00");
    TestiVano testi;

    riga_ = righePerPagina_;
    for (int i = 1; i <= d_.NumUnita; ++i) {
        // The test covers all the rooms of the unit, so a unit that would not fit in the space
        // left starts on a new page and is not split there.
        if (NonCi(static_cast<float>(d_.NumVani[i]))) {
            NuovaPaginaFoglio(i == 1, false);
            TestaDettaglio();
        }
        PageEngine::Incrementa(riga_, 1);
        e_.StampaTesto(riga_, 8, 0, QStringLiteral("Riferimento - ") + d_.RiferimentoUnita[i]);
        e_.StampaTesto(riga_, 58, 0, QStringLiteral("Livello - ") + d_.LivelloUnita[i]);
        for (int j = 1; j <= d_.NumVani[i]; ++j) {
            PageEngine::Incrementa(riga_, 1);
            const QString& numero = testi.Numero(j);
            const QString& ambiente = testi.Ambiente(d_.AmbienteVano[i][j]);
            // The derived consistencies are products, seldom the same twice: not remembered.
            const QString derivate[3] = {Cifra(consistenza, d_.ConsistenzaFittizia[i][j]),
                                         Cifra(consistenza, d_.ConsistenzaVirtuale[i][j]),
                                         Cifra(consistenza, d_.ConsistenzaFinale[i][j])};
            // The order here fixes both the printed column and the place of the field in the file.
            const QString* cifre[10] = {
                &testi.Consistenza(d_.ConsistenzaVano[i][j]),
                &testi.Coefficiente(d_.CoefDestinazione[i][j]),
                &derivate[0],
                &testi.Coefficiente(d_.CoefOrientamento[i][j]),
                &testi.Coefficiente(d_.CoefProspetto[i][j]),
                &testi.Coefficiente(d_.CoefLuminosita[i][j]),
                &testi.Coefficiente(d_.CoefFunzionalita[i][j]),
                &derivate[1],
                &testi.Coefficiente(d_.CoefPianoRiduttore[i][j]),
                &derivate[2],
            };
            e_.StampaTestoDestra(riga_, 12, 0, numero);
            e_.StampaTesto(riga_, 13, 0, ambiente);
            for (int c = 0; c < 10; ++c)
                e_.StampaTestoDestra(riga_, colonne[c], 0, *cifre[c]);

            file.Scrivi(d_.RiferimentoUnita[i]);
            // The room number and name share one field, so a line has 12 fields: the reference,
            // this one and the ten figures.
            file.Campo(numero + ambiente);
            for (const QString* cifra : cifre)
                file.Campo(*cifra);
            file.FineRiga();
        }
        PageEngine::Incrementa(riga_, 1);
        e_.StampaTesto(riga_, 94, 0, QStringLiteral("TOTALE"));
        e_.StampaTestoDestra(riga_, 110, 0, Cifra(QStringLiteral("#####0.00"), d_.ConsTotaleUI[i]));
        PageEngine::Incrementa(riga_, 1);
        Filetto(e_, riga_);
        // Makes the next unit open a new page.
        if (esteso) riga_ = righePerPagina_;
    }
    printing::NuovaPagina(e_);
}

// No page test is needed after a unit row: NonCi leaves at least 3 free rows below the last unit,
// and the rule and the totals take 2.
void Prospetto::Chiusura(const std::vector<float>& colonne) {
    PageEngine::Incrementa(riga_, 1);
    Filetto(e_, riga_);
    PageEngine::Incrementa(riga_, 1);
    for (float c : colonne)
        e_.StampaTestoDestra(riga_, c, 0, Mille);
    printing::NuovaPagina(e_);
}

// Used by both the general and the table sheets; 90 and 110 are also the right edges at which
// those sheets draw their figures.
std::vector<fogli::Testa> TesteGenerali() {
    return {{10, false, QStringLiteral("RIFERIMENTO")},
            {50, false, QStringLiteral("LIVELLO")},
            {90, true, QStringLiteral("CONS.TOT.")},
            {110, true, QStringLiteral("MILLESIMI")}};
}

// The page and the file get the same formatted strings, so their figures cannot differ.
void Prospetto::Generali(TextFile1252& file) {
    const auto teste = TesteGenerali();
    const QString titolo = QStringLiteral("DETERMINAZIONE MILLESIMI GENERALI");
    riga_ = righePerPagina_;
    for (int i = 1; i <= d_.NumUnita; ++i) {
        RigaUnita(i, titolo, 0, teste);
        const QString totale = Cifra(QStringLiteral("####0.0000"), d_.ConsTotaleUI[i]);
        const QString millesimi = Cifra(ModelloMillColonna(), d_.MillGenerali[i]);
        e_.StampaTesto(riga_, 10, 0, d_.RiferimentoUnita[i]);
        e_.StampaTesto(riga_, 50, 0, d_.LivelloUnita[i]);
        e_.StampaTestoDestra(riga_, 90, 0, totale);
        e_.StampaTestoDestra(riga_, 110, 0, millesimi);

        file.Scrivi(d_.RiferimentoUnita[i]);
        file.Campo(d_.LivelloUnita[i]);
        file.Campo(totale);
        file.Campo(millesimi);
        file.FineRiga();
    }
    Chiusura({110});
}

// MillTabella holds a single table at a time, so CalcolaMillTabella must have run for this same t
// just before. Units outside the table keep their row, with dashes for the figures.
void Prospetto::Tabella(int t) {
    const auto teste = TesteGenerali();
    const QString titolo = QStringLiteral("  DETERMINAZIONE MILLESIMI ") + d_.NomeTabella[t];
    riga_ = righePerPagina_;
    for (int i = 1; i <= d_.NumUnita; ++i) {
        RigaUnita(i, titolo, 120, teste);
        e_.StampaTesto(riga_, 10, 0, d_.RiferimentoUnita[i]);
        e_.StampaTesto(riga_, 50, 0, d_.LivelloUnita[i]);
        if (MembroTabella(d_, i, t)) {
            e_.StampaTestoDestra(riga_, 90, 0,
                                 Cifra(QStringLiteral("####0.0000"), d_.ConsTotaleUI[i]));
            e_.StampaTestoDestra(riga_, 110, 0, Cifra(ModelloMillColonna(), d_.MillTabella[i]));
        } else {
            e_.StampaTestoDestra(riga_, 90, 0, Trattini());
            e_.StampaTestoDestra(riga_, 110, 0, Trattini());
        }
    }
    Chiusura({110});
}

// Computes and draws one staircase after another, because each computation reuses the same result
// arrays. In the file, a line with the staircase's code comes before the rows of its units.
void Prospetto::Scale(bool proporzionale, const RigheScale& righe, TextFile1252& file) {
    const std::vector<fogli::Testa> teste = {
        {8, false, QStringLiteral("RIFERIMENTO")}, {35, false, QStringLiteral("LIVELLO")},
        {65, true, QStringLiteral("CONS.VIRT.")},  {80, true, QStringLiteral("MILL.PROP.")},
        {95, true, QStringLiteral("IND.H.P.")},    {110, true, QStringLiteral("MILL.PIANO")},
        {125, true, QStringLiteral("MILL.SCALA")}};
    const QString quattro = QStringLiteral("####0.0000");
    const QString tre = ModelloMillColonna();

    // Pagine counts the sheets from this same list, so the page check made beforehand covers every
    // staircase drawn here.
    const QStringList elenco = ElencoScale(d_);
    AzzeraScale(d_);
    for (const QString& s : elenco) {
        CalcolaScala(d_, s, proporzionale, righe);
        file.Scrivi(s);
        file.FineRiga();

        const QString titolo = fogli::TitoloScala(righe, s);
        riga_ = righePerPagina_;
        for (int i = 1; i <= d_.NumUnita; ++i) {
            RigaUnita(i, titolo, 120, teste);
            e_.StampaTesto(riga_, 8, 0, d_.RiferimentoUnita[i]);
            e_.StampaTesto(riga_, 35, 0, d_.LivelloUnita[i]);
            if (!MembroScala(d_, i, s)) {
                for (float c : {65.f, 80.f, 95.f, 110.f, 125.f})
                    e_.StampaTestoDestra(riga_, c, 0, Trattini());
                // A unit of another staircase shows five dashes on the page and is left out of the
                // file.
                continue;
            }
            const QString cifre[5] = {Cifra(quattro, d_.ConsTotaleUI[i]),
                                      Cifra(tre, d_.MillTabella[i]), Cifra(quattro, d_.HPiano[i]),
                                      Cifra(tre, d_.MillPiano[i]), Cifra(tre, d_.MillScala[i])};
            // With HPiano at 0 the page shows dashes for the index and the floor thousandths,
            // while the file still gets both as figures.
            const bool conPiano = d_.HPiano[i] != 0;
            e_.StampaTestoDestra(riga_, 65, 0, cifre[0]);
            e_.StampaTestoDestra(riga_, 80, 0, cifre[1]);
            e_.StampaTestoDestra(riga_, 95, 0, conPiano ? cifre[2] : Trattini());
            e_.StampaTestoDestra(riga_, 110, 0, conPiano ? cifre[3] : Trattini());
            e_.StampaTestoDestra(riga_, 125, 0, cifre[4]);

            file.Scrivi(d_.RiferimentoUnita[i]);
            file.Campo(d_.LivelloUnita[i]);
            for (const QString& cifra : cifre)
                file.Campo(cifra);
            file.FineRiga();
        }
        // The three thousandths columns get a closing total; the consistency at 65 and the index
        // at 95 do not.
        Chiusura({80, 110, 125});
    }
}

// Val of the typed first page, less one, as a 16-bit whole number (halves to the even one);
// the first page's own number must be one too.
int PaginaIniziale(const QString& testo) {
    // "1" gives 0, so the first page printed is 1. A half goes to the even number: "3.5" gives
    // 2.5, then 2, and printing starts at page 3.
    const double pagina = std::nearbyint(Val(testo) - 1);
    // Written as a negated range so that a value that is not a number is refused too.
    if (!(pagina >= INT16_MIN && pagina < INT16_MAX))
        throw platform::RuntimeError(6, platform::DescrizioneErrore(6));
    return static_cast<int>(pagina);
}

}  // namespace

// Steps that can refuse the run come first: the staircase rows, the first page and the page count
// are settled before any file is emptied, and the files are open before anything is drawn.
void StampaProspetto(CalcData& dati, PageEngine& e, dao::Database& db,
                     const SceltaProspetto& scelta) {
    MessaggioStato(QStringLiteral("Stampa prospetto dei calcoli"), true);
    const RigheScale righe = fogli::LeggiRigheScale(e, db);
    const int pagina = PaginaIniziale(scelta.primaPagina);
    fogli::DimensioniPagina(e);
    // The division is on whole numbers, so a part row is dropped: a height of 15150 gives 75 rows,
    // less 4 is 71. The divisor must stay equal to PassoRiga, set below.
    const float righePerPagina =
        static_cast<float>(static_cast<int64_t>(e.AltezzaPagina) / 200 - 4);
    Prospetto p(dati, e, db.Name(), pagina, righePerPagina);
    // Every page number is a 16-bit Integer, the last one too.
    if (pagina + p.Pagine(scelta) > INT16_MAX)
        throw platform::RuntimeError(6, platform::DescrizioneErrore(6));

    const QDir cartella(CartellaProgramma());
    // A file is opened, and so emptied, just for a ticked sheet; the others keep what an earlier
    // run wrote.
    std::optional<TextFile1252> consistenza, calcolo, scale;
    if (scelta.dettaglio) consistenza.emplace(cartella.filePath(FileConsistenza()));
    if (scelta.generali) calcolo.emplace(cartella.filePath(FileCalcolo()));
    if (scelta.scale) scale.emplace(cartella.filePath(FileScale()));

    e.ImpostaCarattere(QStringLiteral("Times New Roman"));
    e.ImpostaDimensione(9);
    e.PassoRiga = 200;
    e.PassoColonna = 84;
    printing::ScriviStatoPagina(e);

    // Runs whatever is ticked, because every sheet prints the unit totals.
    CalcolaTotaliUI(dati);
    CalcolaMillGenerali(dati);

    if (consistenza) {
        p.Dettaglio(scelta.esteso, *consistenza);
        // Closed explicitly because the destructor swallows write errors; here they reach the
        // caller.
        consistenza->Chiudi();
    }
    if (calcolo) {
        p.Generali(*calcolo);
        calcolo->Chiudi();
    }
    if (scelta.tabelle) {
        for (int t = 1; t <= dati.NumTabelle; ++t) {
            // Computing and drawing alternate, since the next table overwrites MillTabella.
            CalcolaMillTabella(dati, t);
            p.Tabella(t);
        }
    }
    if (scale) {
        p.Scale(scelta.indiceProporzionale, righe, *scale);
        scale->Chiudi();
    }
}

// Runs on the program's own data, so the results stay in Module1 after printing.
void StampaProspetto(const SceltaProspetto& scelta) {
    StampaProspetto(Module1, printing::ProgramEngine(), LavoroAperto(), scelta);
}
