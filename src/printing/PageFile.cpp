#include "printing/PageFile.h"

#include "common/Globals.h"
#include "common/NumberText.h"
#include "platform/dao/Dao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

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
    return i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128;
}

// Basic's Trim: blanks only.
QString senzaSpaziAiLati(const QString& t) {
    int inizio = 0, fine = t.size();
    while (inizio < fine && t.at(inizio) == u' ')
        ++inizio;
    while (fine > inizio && t.at(fine - 1) == u' ')
        --fine;
    return t.mid(inizio, fine - inizio);
}

}  // namespace

RecordPagina::RecordPagina(int16_t codice) : riga_(Str(int(codice)) + u' ') {}

// Numbers are written in the form of the writer's locale.
static QString numeroScritto(QString str) {
    if (SepDecimale != QStringLiteral(".")) str.replace(u'.', SepDecimale);
    return str;
}

RecordPagina& RecordPagina::numero(float valore) {
    riga_ += Tab + numeroScritto(Str(valore)) + u' ';
    return *this;
}

RecordPagina& RecordPagina::intero(int16_t valore) {
    riga_ += Tab + Str(int(valore)) + u' ';
    return *this;
}

RecordPagina& RecordPagina::variante(double valore) {
    riga_ += Tab + numeroScritto(Str(valore)) + u' ';
    return *this;
}

RecordPagina& RecordPagina::testo(const QString& valore) {
    riga_ += Tab + scritto(valore);
    return *this;
}

QStringList CampiRecord(const QString& riga) {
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
    const QString cifre = (QStringLiteral("0000") + QString::number(indice)).right(4);
    return CartellaTemp() + QStringLiteral("/~VRK") + cifre + QStringLiteral(".Tmp");
}

void CancellaFilePagina() {
    QDir cartella(CartellaTemp());
    const QStringList nomi =
        cartella.entryList({QStringLiteral("~VRK*.Tmp")},
                           QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive);
    for (const QString& nome : nomi)
        QFile::remove(cartella.filePath(nome));
}

void InizioAnteprima(PageEngine& e) {
    e.NumPagina = 0;
    e.FilePagina = 1;
    CancellaFilePagina();
    e.ApriFilePagina(NomeFilePagina(0));
}

void ScriviStatoPagina(PageEngine& e) {
    if (e.FilePagina == 0) return;
    e.AccodaRecord(RecordPagina(rec::StatoPagina)
                       .numero(e.PassoRiga)
                       .numero(e.PassoColonna)
                       .testo(e.CarNome)
                       .numero(e.CarDimensione)
                       .intero(e.CarGrassetto)
                       .intero(e.CarSottolineato)
                       .intero(e.CarCorsivo)
                       .riga());
}

void NuovaPagina(PageEngine& e) {
    if (e.FilePagina == 0) {
        e.Stampante().newPage();
        return;
    }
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
    if (QFileInfo(ultima).size() <= PaginaVuota) {
        QFile::remove(ultima);
        --e.NumPagina;
    }
}

namespace {

void riproduciRecord(PageEngine& e, const QStringList& campi) {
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
        throw dao::DaoError(53, QStringLiteral("File not found: ") + file.fileName());
    const QString contenuto = QString::fromUtf8(file.readAll());
    file.close();
    for (QStringView riga : QStringView(contenuto).split(u'\n')) {
        if (riga.endsWith(u'\r')) riga.chop(1);
        riproduciRecord(e, CampiRecord(riga.toString()));
    }
}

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
