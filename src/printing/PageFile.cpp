/*
 * Writes recorded pages as text files, one per page, and plays them back through the engine. A
 * record is one line of Tab-separated fields that starts with its numeric code, and its field
 * order must be the one riproduciRecord reads. InizioAnteprima opens page 0, NuovaPagina closes a
 * page and starts the next with the current grid and font, and FineStampa closes the last.
 * RiproduciPagina turns each line back into an engine call; FilePagina must then be 0, or the
 * calls would be recorded instead of drawn.
 */
#include "printing/PageFile.h"

#include "common/Globals.h"
#include "common/NumberText.h"
#include "platform/ErrorText.h"
#include "platform/dao/Dao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace printing {

namespace {

constexpr QChar Tab = u'\t';
// A Tab of a text field is written as character 27 so that the record keeps its fields; a line
// break as 28 (CR) or 29 (LF) so that the record stays one line.
constexpr QChar TabScritto = QChar(27);
constexpr QChar CrScritto = QChar(28);
constexpr QChar LfScritto = QChar(29);

// The last page file of a recording that holds no more than this is only its page state.
constexpr qint64 PaginaVuota = 60;

QString scritto(QString testo) {
    testo.replace(Tab, TabScritto);
    testo.replace(u'\r', CrScritto);
    testo.replace(u'\n', LfScritto);
    return testo;
}

QString letto(QString testo) {
    testo.replace(TabScritto, Tab);
    testo.replace(CrScritto, u'\r');
    testo.replace(LfScritto, u'\n');
    return testo;
}

// "31" or " -2,5 " spells a number; "", "x" or "--1" does not.
bool eNumero(const QString& campo) {
    const QString t = TestoNumerico(campo);
    int i = 0;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) ++i;
    if (i < t.size() && t.at(i) == u'.') ++i;
    // One digit after the optional sign and point is enough, so what follows it is not checked.
    // isDigit() also accepts digits of other scripts, hence the limit to ASCII.
    return i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128;
}

// Trims blanks only, not other white space.
QString senzaSpaziAiLati(const QString& t) {
    int inizio = 0, fine = t.size();
    while (inizio < fine && t.at(inizio) == u' ')
        ++inizio;
    while (fine > inizio && t.at(fine - 1) == u' ')
        --fine;
    return t.mid(inizio, fine - inizio);
}

}  // namespace

namespace {

// Numbers are written in the form of the writer's locale.
std::string numeroScritto(QString str) {
    // With a comma as separator, 2.5 is written as "2,5"; a blank closes the number.
    if (SepDecimale != QStringLiteral(".")) str.replace(u'.', SepDecimale);
    std::string out = str.toStdString();
    out += ' ';
    return out;
}

void aggiungiIntero(std::string& riga, int valore) {
    // Filled from the end: a blank, the digits and a sign or blank, at most 12 characters for a
    // 32-bit int. -31 gives "-31 " and 0 gives " 0 ".
    char cifre[14];
    int n = sizeof cifre;
    cifre[--n] = ' ';
    // Negated as unsigned, because the lowest int has no positive counterpart.
    unsigned assoluto = valore < 0 ? 0u - unsigned(valore) : unsigned(valore);
    do {
        cifre[--n] = char('0' + assoluto % 10);
        assoluto /= 10;
    } while (assoluto > 0);
    cifre[--n] = valore < 0 ? '-' : ' ';
    riga.append(cifre + n, sizeof cifre - size_t(n));
}

// A text field in UTF-8, Tab, CR and LF written as their stand-ins.
void aggiungiTesto(std::string& riga, const QString& testo) {
    const QChar* c = testo.constData();
    const qsizetype n = testo.size();
    char breve[128];
    // Short plain ASCII texts are copied without a conversion. Nothing is added to the line until
    // the whole text has passed, so at the first other character the general way below can start
    // from the beginning.
    if (n <= qsizetype(sizeof breve)) {
        qsizetype i = 0;
        for (; i < n; ++i) {
            const char16_t u = c[i].unicode();
            if (u >= 0x80 || u == u'\t' || u == u'\r' || u == u'\n') break;
            breve[i] = char(u);
        }
        if (i == n) {
            riga.append(breve, size_t(n));
            return;
        }
    }
    riga += scritto(testo).toStdString();
}

}  // namespace

namespace {

// The cache compares bit patterns, not values: 0 and -0 stay apart, and a NaN finds its own entry
// again.
uint32_t bitDi(float valore) {
    uint32_t bit;
    std::memcpy(&bit, &valore, sizeof bit);
    return bit;
}

}  // namespace

// Cached texts contain the decimal separator, so a change of it empties both caches. The count
// goes back to 0 with the table, which makes testa() allocate anew.
void NumeriRecord::controllaSeparatore() {
    if (separatore_ == SepDecimale) return;
    testi_.clear();
    teste_.clear();
    usate_ = 0;
    separatore_ = SepDecimale;
}

const std::string& NumeriRecord::testo(float valore) {
    controllaSeparatore();
    const uint32_t bit = bitDi(valore);
    auto it = testi_.find(bit);
    if (it == testi_.end()) it = testi_.emplace(bit, numeroScritto(Str(valore))).first;
    return it->second;
}

size_t NumeriRecord::hashTesta(const Testa& t) {
    uint64_t h = (uint64_t(uint16_t(t.codice)) << 32 | t.riga) * 0x9E3779B97F4A7C15u;
    h ^= (uint64_t(t.colonna) << 32 | t.terzo) * 0xC2B2AE3D27D4EB4Fu;
    // The slot is taken from the low bits, so the high ones are folded into them.
    return size_t(h ^ (h >> 31));
}

const std::string& NumeriRecord::testa(int16_t codice, float riga, float colonna, float terzo) {
    controllaSeparatore();
    // The table doubles before it is more than half full, so a search always meets a free slot and
    // ends. It starts at 1024 slots; with 512 heads in use, the next call enlarges it to 2048. The
    // size stays a power of two, as the masks require.
    if (2 * (usate_ + 1) > teste_.size()) {
        std::vector<PostoTesta> vecchi(std::max<size_t>(1024, 2 * teste_.size()));
        vecchi.swap(teste_);
        usate_ = 0;
        for (PostoTesta& p : vecchi) {
            if (!p.usato) continue;
            // Each head is placed afresh, since its slot depends on the table's size.
            for (size_t i = hashTesta(p.chiave) & (teste_.size() - 1);;
                 i = (i + 1) & (teste_.size() - 1))
                if (!teste_[i].usato) {
                    teste_[i] = std::move(p);
                    ++usate_;
                    break;
                }
        }
    }
    const Testa chiave{codice, bitDi(riga), bitDi(colonna), bitDi(terzo)};
    const size_t maschera = teste_.size() - 1;
    for (size_t i = hashTesta(chiave) & maschera;; i = (i + 1) & maschera) {
        PostoTesta& p = teste_[i];
        if (p.usato && p.chiave == chiave) return p.testo;
        // A slot taken by another head sends the search on to the next, wrapping round at the end.
        if (p.usato) continue;
        p.chiave = chiave;
        p.usato = true;
        p.testo.clear();
        // No fine() here: the line stays open for the text that registraTesto adds. The separator
        // was checked on entry, so the number lookups made here do not empty the table that holds
        // `p`.
        RecordPagina(codice, p.testo, this).numero(riga).numero(colonna).numero(terzo);
        ++usate_;
        return p.testo;
    }
}

RecordPagina::RecordPagina(int16_t codice, std::string& pagina, NumeriRecord* numeri)
    : numeri_(numeri), riga_(pagina) {
    // The code is the first field and has no Tab before it; each later field brings its own.
    aggiungiIntero(riga_, codice);
}

void RecordPagina::fine() {
    riga_.append("\r\n", 2);
}

RecordPagina& RecordPagina::numero(float valore) {
    riga_ += '\t';
    if (numeri_)
        riga_ += numeri_->testo(valore);
    else
        riga_ += numeroScritto(Str(valore));
    return *this;
}

RecordPagina& RecordPagina::intero(int16_t valore) {
    riga_ += '\t';
    aggiungiIntero(riga_, valore);
    return *this;
}

RecordPagina& RecordPagina::variante(double valore) {
    riga_ += '\t';
    // Not cached, as the cache is keyed by float: a double such as 16777217 would lose its last
    // unit there.
    riga_ += numeroScritto(Str(valore));
    return *this;
}

RecordPagina& RecordPagina::testo(const QString& valore) {
    riga_ += '\t';
    aggiungiTesto(riga_, valore);
    return *this;
}

QStringList CampiRecord(const QString& riga) {
    // Empty fields are kept, so later ones keep their positions.
    return riga.split(Tab);
}

double LeggiNumero(const QString& campo) {
    return Val(TestoNumerico(campo));
}

int16_t LeggiIntero(const QString& campo) {
    return CInt(LeggiNumero(campo));
}

QString CartellaTemp() {
    const QString temp = qEnvironmentVariable("TEMP");
    return temp.isEmpty() ? QCoreApplication::applicationDirPath() : temp;
}

QString NomeFilePagina(int indice) {
    // Index 7 gives "0007". Only the last four digits are kept, so names are distinct up to index
    // 9999.
    const QString cifre = (QStringLiteral("0000") + QString::number(indice)).right(4);
    return CartellaTemp() + QStringLiteral("/~VRK") + cifre + QStringLiteral(".Tmp");
}

// Removes the page files of that folder whichever recording left them, so pages of a longer,
// earlier document do not remain behind a shorter one.
void CancellaFilePagina() {
    QDir cartella(CartellaTemp());
    const QStringList nomi =
        cartella.entryList({QStringLiteral("~VRK*.Tmp")},
                           QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    for (const QString& nome : nomi)
        QFile::remove(cartella.filePath(nome));
}

// Old files are deleted before page 0 is created, as the deletion would take the new one too. No
// page state is written here, unlike in NuovaPagina.
void InizioAnteprima(PageEngine& e) {
    e.NumPagina = 0;
    e.FilePagina = 1;
    CancellaFilePagina();
    e.ApriFilePagina(NomeFilePagina(0));
}

// With the grid and font at its head, a page can be replayed without the pages before it.
void ScriviStatoPagina(PageEngine& e) {
    if (e.FilePagina == 0) return;
    e.Record(rec::StatoPagina)
        .numero(e.PassoRiga)
        .numero(e.PassoColonna)
        .testo(e.CarNome)
        .numero(e.CarDimensione)
        .intero(e.CarGrassetto)
        .intero(e.CarSottolineato)
        .intero(e.CarCorsivo)
        .fine();
}

void NuovaPagina(PageEngine& e) {
    if (e.FilePagina == 0) {
        e.Stampante().newPage();
        return;
    }
    // Closed before the index moves on, since closing is what writes the records to the file.
    e.ChiudiFilePagina();
    ++e.NumPagina;
    e.ApriFilePagina(NomeFilePagina(e.NumPagina));
    ScriviStatoPagina(e);
}

void FineStampa(PageEngine& e) {
    if (e.FilePagina == 0) {
        e.Stampante().endDoc();
        return;
    }
    e.ChiudiFilePagina();
    const QString ultima = NomeFilePagina(e.NumPagina);
    // The size means something only after closing, as until then the records are in memory. If
    // pages 0 to 2 were recorded and page 2 holds only its state, its file goes and NumPagina
    // becomes 1; if page 0 is the only one and is dropped, it becomes -1.
    if (QFileInfo(ultima).size() <= PaginaVuota) {
        QFile::remove(ultima);
        --e.NumPagina;
    }
}

namespace {

void riproduciRecord(PageEngine& e, const QStringList& campi) {
    // Lines that do not begin with a number are passed over, among them the empty piece after the
    // last line break. Fields beyond the end of a short record read as 0 or as empty text.
    if (campi.isEmpty() || !eNumero(campi.at(0))) return;
    auto d = [&](int i) { return i < campi.size() ? LeggiNumero(campi.at(i)) : 0.0; };
    auto n = [&](int i) { return Singolo(d(i)); };
    auto k = [&](int i) { return i < campi.size() ? LeggiIntero(campi.at(i)) : int16_t(0); };
    auto t = [&](int i) { return i < campi.size() ? letto(campi.at(i)) : QString(); };
    switch (LeggiIntero(campi.at(0))) {
        case rec::StatoPagina: {
            e.PassoRiga = n(1);
            e.PassoColonna = n(2);
            const QString nome = t(3);
            // A blank name or a size of 0 means none had been set when the page began, so the
            // current one stays.
            if (!senzaSpaziAiLati(nome).isEmpty()) e.ImpostaCarattere(nome);
            if (n(4) != 0) e.ImpostaDimensione(n(4));
            e.ImpostaGrassetto(k(5));
            e.ImpostaSottolineato(k(6));
            e.ImpostaCorsivo(k(7));
            break;
        }
        case rec::Carattere:
            e.ImpostaCarattere(t(1));
            break;
        case rec::Dimensione:
            e.ImpostaDimensione(n(1));
            break;
        case rec::Grassetto:
            e.ImpostaGrassetto(k(1));
            break;
        case rec::Sottolineato:
            e.ImpostaSottolineato(k(1));
            break;
        case rec::Corsivo:
            e.ImpostaCorsivo(k(1));
            break;
        case rec::Colori:
            // Read as doubles, not through `n`, so that a colour is not narrowed to a float.
            e.ImpostaColori(d(1), d(2));
            break;
        case rec::TestoStile:
            e.StampaTestoStile(n(1), n(2), n(3), n(4), k(5), t(6), t(7));
            break;
        case rec::Testo:
            e.StampaTesto(n(1), n(2), n(3), t(4));
            break;
        case rec::TestoDestra:
            e.StampaTestoDestra(n(1), n(2), n(3), t(4));
            break;
        case rec::TestoCentrato:
            e.StampaTestoCentrato(n(1), n(2), n(3), t(4));
            break;
        case rec::Numero:
            e.StampaNumero(n(1), n(2), t(3));
            break;
        case rec::Riquadro:
            e.DisegnaRiquadro(n(1), n(2), n(3), n(4), n(5), k(6));
            break;
        case rec::LineaOrizzontale:
            e.LineaOrizzontale(n(1), n(2), n(3), n(4));
            break;
        case rec::LineaVerticale:
            e.LineaVerticale(n(1), n(2), n(3), n(4));
            break;
        case rec::Immagine:
            e.StampaImmagine(n(1), n(2), n(3), n(4), t(5));
            break;
        default:
            break;
    }
}

}  // namespace

void RiproduciPagina(PageEngine& e) {
    QFile file(NomeFilePagina(e.NumPagina));
    if (!file.open(QIODevice::ReadOnly))
        throw dao::DaoError(
            53, platform::DescrizioneErrore(53) + QStringLiteral(": ") + file.fileName());
    const QString contenuto = QString::fromUtf8(file.readAll());
    file.close();
    for (QStringView riga : QStringView(contenuto).split(u'\n')) {
        // Records end in CR LF and the split is at LF, so the CR is taken off or it would cling to
        // the last field.
        if (riga.endsWith(u'\r')) riga.chop(1);
        riproduciRecord(e, CampiRecord(riga.toString()));
    }
}

// Pages are counted from 1 and files from 0: pages 2 to 4 replay files 1 to 3. Zoom and FilePagina
// are set to 0 first so that the replay draws on the printer, and they stay so afterwards, with
// NumPagina past the last page replayed.
void StampaPagine(PageEngine& e, int16_t prima, int16_t ultima) {
    e.Zoom = 0;
    e.FilePagina = 0;
    for (e.NumPagina = int16_t(prima - 1); e.NumPagina <= ultima - 1; ++e.NumPagina) {
        RiproduciPagina(e);
        e.Stampante().newPage();
    }
    e.Stampante().endDoc();
}

}  // namespace printing
