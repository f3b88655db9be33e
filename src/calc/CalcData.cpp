#include "calc/CalcData.h"

#include "common/GridText.h"
#include "common/NumberText.h"
#include "jobdb/JobGlobals.h"
#include "platform/RuntimeError.h"
#include "platform/dao/Dao.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

CalcData Module1;

namespace {

// Lengthens but does not shorten, and leaves the elements already there untouched. The result
// arrays rely on this to keep earlier figures through a reload.
template <typename T>
void Grow(std::vector<T>& v, size_t size) {
    if (v.size() < size) v.resize(size);
}

// The unit number right-aligned in five characters, as the room keys begin: 12 gives three blanks
// and "12". The padding makes the order of the texts follow the order of the numbers.
QString ChiaveUnita(int16_t numero) {
    const QString testo = QStringLiteral("     ") + Str(static_cast<int64_t>(numero));
    return testo.right(5);
}

// Day and month take two digits and the year four, so 3 May 2021 becomes "03.05.2021". Null and an
// invalid date both give "".
QString FormatoData(const dao::Value& v) {
    if (v.isNull()) return {};
    const QDate data = v.toDateTime().date();
    if (!data.isValid()) return {};
    return QStringLiteral("%1.%2.%3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.year(), 4, 10, QLatin1Char('0'));
}

// What the load has already made of a text, by the text's bytes: a job repeats the same few
// coefficient codes and room names over and over.
template <typename T>
class PerTesto {
public:
    template <typename F>
    const T& Valore(QByteArrayView testo, F calcola) {
        if (2 * (usate_ + 1) > voci_.size()) Ingrandisci();
        const Impronta impronta = ImprontaDi(testo);
        Voce* v = Posto(impronta, testo);
        if (!v->usata) {
            *v = Voce{impronta, impronta.lunghezza > 16 ? testo.toByteArray() : QByteArray(),
                      calcola(), true};
            ++usate_;
        }
        return v->valore;
    }

private:
    // A text of up to 16 bytes is whole in its two words (read overlapping, the length telling
    // them apart), so two such texts are equal when their prints are; a longer one keeps its
    // bytes too.
    struct Impronta {
        uint64_t a = 0;
        uint64_t b = 0;
        qsizetype lunghezza = 0;
        size_t hash = 0;
        bool operator==(const Impronta& o) const {
            return a == o.a && b == o.b && lunghezza == o.lunghezza;
        }
    };

    struct Voce {
        Impronta impronta;
        QByteArray testo;  // only beyond 16 bytes
        T valore{};
        bool usata = false;
    };

    static uint64_t Parola(const char* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    }

    static uint64_t Mezza(const char* p) {
        uint32_t w;
        std::memcpy(&w, p, 4);
        return w;
    }

    static Impronta ImprontaDi(QByteArrayView testo) {
        Impronta i;
        const char* p = testo.data();
        const qsizetype n = i.lunghezza = testo.size();
        if (n >= 8) {
            i.a = Parola(p);
            i.b = Parola(p + n - 8);
            // Eight bytes at a time past the first and before the last: the texts are short.
            for (qsizetype k = 8; k + 8 < n; k += 8)
                i.a = (i.a ^ Parola(p + k)) * 0x9E3779B97F4A7C15u;
        } else if (n >= 4) {
            i.a = Mezza(p) | (Mezza(p + n - 4) << 32);
        } else if (n > 0) {
            i.a = static_cast<unsigned char>(p[0]) |
                  (static_cast<uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8) |
                  (static_cast<uint64_t>(static_cast<unsigned char>(p[n - 1])) << 16);
        }
        uint64_t h = (i.a ^ static_cast<uint64_t>(n)) * 0x9E3779B97F4A7C15u;
        h = (h ^ i.b ^ (h >> 32)) * 0xBF58476D1CE4E5B9u;
        i.hash = static_cast<size_t>(h ^ (h >> 29));
        return i;
    }

    static bool Uguali(const Voce& v, const Impronta& i, QByteArrayView testo) {
        if (!(v.impronta == i)) return false;
        return i.lunghezza <= 16 || std::memcmp(v.testo.constData(), testo.data(),
                                                static_cast<size_t>(i.lunghezza)) == 0;
    }

    Voce* Posto(const Impronta& i, QByteArrayView testo) {
        const size_t maschera = voci_.size() - 1;
        for (size_t p = i.hash & maschera;; p = (p + 1) & maschera) {
            Voce& v = voci_[p];
            if (!v.usata || Uguali(v, i, testo)) return &v;
        }
    }

    void Ingrandisci() {
        std::vector<Voce> vecchie(std::max<size_t>(64, 2 * voci_.size()));
        vecchie.swap(voci_);
        const size_t maschera = voci_.size() - 1;
        for (Voce& v : vecchie) {
            if (!v.usata) continue;
            size_t p = v.impronta.hash & maschera;
            while (voci_[p].usata)
                p = (p + 1) & maschera;
            voci_[p] = std::move(v);
        }
    }

    std::vector<Voce> voci_;
    size_t usate_ = 0;
};

// The coefficient of a room field: the same stored text always gives the same value within one
// load, so each list keeps what it has already resolved.
class Coefficienti {
public:
    explicit Coefficienti(const VociLista& voci) : voci_(voci) {}

    float Valore(int k, QByteArrayView campo) {
        // A Null field counts as 0 and skips both the list and the cache.
        if (campo.isNull()) return 0;
        // One cache per list, since the same code may stand for different values in different
        // lists. "[A1]" with the entry "[A1] 1.20" resolves to the text "1.20" and then to that
        // number as a Single.
        return noti_[k].Valore(campo, [&] {
            return Singolo(Val(RisolviVariabile(QString::fromUtf8(campo), voci_, k)));
        });
    }

private:
    // Held by reference: the lists must outlive this object and stay unchanged while it is used,
    // or the remembered values no longer agree with them.
    const VociLista& voci_;
    std::array<PerTesto<float>, NumListe + 1> noti_;
};

void CaricaDatiGenerali(dao::Database& db, CalcData& d) {
    auto rs = db.OpenRecordset(QStringLiteral("Dati generali"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryKey"));
    d.Descrizione1 = rs->Fields(1).toString();
    d.Descrizione2 = rs->Fields(2).toString();
    d.NoteLavoro = rs->Fields(3).toString();
    d.DataLavoro = FormatoData(rs->Fields(4));
    d.TestoRelazione = rs->Fields(5).toString();
    d.NumTabelle = 0;
    // The names stand in fields 6 to 15 and the undefined ones are skipped, so tables are numbered
    // without gaps. With names in positions 1 and 3 alone, table 2 has PosizioneTabella 3. Names
    // beyond NumTabelle are not cleared and must not be read.
    for (int posizione = 1; posizione <= MaxTabelle; ++posizione) {
        const dao::Value nome = rs->Fields(5 + posizione);
        if (nome.isNull()) continue;
        ++d.NumTabelle;
        d.NomeTabella[d.NumTabelle] = nome.toString();
        d.PosizioneTabella[d.NumTabelle] = static_cast<int16_t>(posizione);
    }
    rs->Close();
}

// Needs NumTabelle and PosizioneTabella from CaricaDatiGenerali, because the flags are picked by
// table position.
void CaricaUnita(dao::Database& db, CalcData& d) {
    auto rs = db.OpenRecordset(QStringLiteral("Unità immobiliari"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryKey"));
    // Drops the units and rooms of the previous load, since AggiungiUnita appends to what is
    // there.
    d.DimensionaUnita(0);
    if (rs->RecordCount() > 0) {
        rs->MoveFirst();
        while (!rs->NoMatch() && !rs->Eof()) {
            const int i = d.AggiungiUnita();
            d.NumeroUnita[i] = static_cast<int16_t>(rs->Fields(1).toInt());
            d.RiferimentoUnita[i] = rs->Fields(2).toString();
            d.LivelloUnita[i] = rs->Fields(3).toString();
            d.ScalaUnita[i] = rs->Fields(4).toString().toUpper();
            d.HPiano[i] = Singolo(Val(rs->FieldUtf8(5)));
            // Ten blanks are appended so that a Null or short flag text still has a character for
            // any position up to 10; a missing flag then reads as "not a member".
            const QString flag = rs->Fields(6).toString() + QStringLiteral("          ");
            for (int k = 1; k <= d.NumTabelle; ++k)
                d.FlagTabella[i][k] = flag.at(d.PosizioneTabella[k] - 1);
            rs->MoveNext();
        }
    }
    rs->Close();
}

// One room as the job stores it, its coefficients resolved.
struct VanoLetto {
    QString ambiente;
    float cr = 0;
    // In the order of the lists: C.D., C.O., C.P., C.L., C.FU. and P.R., as MemorizzaVani unpacks
    // them.
    std::array<float, NumListe + 1> coef{};  // 1 .. 6
};

void LeggiVano(const dao::Recordset& rs, Coefficienti& coef, PerTesto<QString>& ambienti,
               PerTesto<float>& consistenze, VanoLetto& v) {
    // Ambiente, Consistenza reale and the six coefficients lie side by side from field 3.
    std::array<QByteArrayView, 2 + NumListe> campi;
    rs.FieldsUtf8(3, static_cast<int>(campi.size()), campi.data());
    const QByteArrayView ambiente = campi[0];
    v.ambiente = ambiente.isEmpty()
                     ? QString::fromUtf8(ambiente)
                     : ambienti.Valore(ambiente, [&] { return QString::fromUtf8(ambiente); });
    const QByteArrayView cr = campi[1];
    v.cr = consistenze.Valore(cr, [&] { return Singolo(Val(cr)); });
    for (int k = 1; k <= NumListe; ++k)
        v.coef[k] = coef.Valore(k, campi[1 + k]);
}

// Copies the first n rooms of the buffer into unit i, shifting from index 0 to index 1. The buffer
// may hold more rooms, left from a larger unit, so n and not its size is the count.
void MemorizzaVani(CalcData& d, int i, std::vector<VanoLetto>& vani, int n) {
    d.DimensionaVani(i, n);
    for (int j = 1; j <= n; ++j) {
        VanoLetto& v = vani[j - 1];
        const float cr = v.cr;
        const float cd = v.coef[1];
        const float co = v.coef[2];
        const float cp = v.coef[3];
        const float cl = v.coef[4];
        const float cfu = v.coef[5];
        const float pr = v.coef[6];
        // The name is moved out because LeggiVano sets it anew before the buffer entry is used
        // again.
        d.AmbienteVano[i][j] = std::move(v.ambiente);
        d.ConsistenzaVano[i][j] = cr;
        d.CoefDestinazione[i][j] = cd;
        d.CoefOrientamento[i][j] = co;
        d.CoefProspetto[i][j] = cp;
        d.CoefLuminosita[i][j] = cl;
        d.CoefFunzionalita[i][j] = cfu;
        d.CoefPianoRiduttore[i][j] = pr;
        // Each value of the chain is rounded once, when stored, from the stored values before it.
        const float cf = Singolo(static_cast<double>(cr) * cd);
        const float cvt = Singolo(static_cast<double>(cf) * co * cp * cl * cfu);
        const float ct = Singolo(static_cast<double>(cvt) * pr);
        d.ConsistenzaFittizia[i][j] = cf;
        d.ConsistenzaVirtuale[i][j] = cvt;
        d.ConsistenzaFinale[i][j] = ct;
    }
}

// The unit's part of a room's key, as far as the key goes.
QByteArrayView PrefissoChiave(QByteArrayView chiaveVano) {
    // A key shorter than five bytes is taken whole, as `first` may not be asked for more than
    // there is.
    return chiaveVano.first(std::min<qsizetype>(5, chiaveVano.size()));
}

void CaricaVani(dao::Database& db, CalcData& d, const VociLista& voci) {
    Coefficienti coef(voci);
    PerTesto<QString> ambienti;
    PerTesto<float> consistenze;
    std::vector<VanoLetto> vani;
    auto rs = db.OpenRecordset(QStringLiteral("Vani"), dao::dbOpenTable);
    rs->setIndex(QStringLiteral("PrimaryKey"));
    for (int i = 1; i <= d.NumUnita; ++i) {
        const QString chiave = ChiaveUnita(d.NumeroUnita[i]);
        // The key is blanks, a sign and digits: its bytes compare as its characters do, and so
        // do the leading bytes of a room's key, since a character beyond ASCII is greater than
        // any of the key's in both.
        const QByteArray chiaveByte = chiave.toLatin1();
        int n = 0;
        // Goes to the first room whose key is not below the unit's, then reads on in key order
        // until the five leading bytes pass it: unit 12 stops at the first room of unit 13. This
        // holds only while the index is ordered by key.
        rs->Seek(QStringLiteral(">="), dao::Value(chiave));
        while (!rs->NoMatch() && !rs->Eof()) {
            if (PrefissoChiave(rs->FieldUtf8(0)) > QByteArrayView(chiaveByte)) break;
            // The buffer grows to the largest unit met so far and is reused for the next ones.
            if (static_cast<size_t>(n) == vani.size()) vani.emplace_back();
            LeggiVano(*rs, coef, ambienti, consistenze, vani[n++]);
            rs->MoveNext();
        }
        // Called with n = 0 too, so a unit without rooms still gets its arrays with index 0.
        MemorizzaVani(d, i, vani, n);
    }
    rs->Close();
}

}  // namespace

// The one list of the per-room arrays; the sizing methods go through it, so an array added to
// CalcData must be added here as well. `f` receives arrays of QString and of float, hence the
// generic lambdas of the callers.
template <typename F>
void CalcData::PerVano(F f) {
    f(AmbienteVano);
    for (auto* a : {&ConsistenzaVano, &CoefDestinazione, &CoefOrientamento, &CoefProspetto,
                    &CoefLuminosita, &CoefFunzionalita, &CoefPianoRiduttore, &ConsistenzaFittizia,
                    &ConsistenzaVirtuale, &ConsistenzaFinale})
        f(*a);
}

void CalcData::DimensionaUnita(int units) {
    NumUnita = 0;
    const size_t n = static_cast<size_t>(units) + 1;
    auto azzera = [n](auto& a) {
        a.clear();
        a.resize(n);
    };
    azzera(NumeroUnita);
    azzera(RiferimentoUnita);
    azzera(LivelloUnita);
    azzera(ScalaUnita);
    azzera(HPiano);
    azzera(FlagTabella);
    azzera(NumVani);
    // The rooms' rows keep their storage for the next load: a job is loaded again at every
    // opening of the windows that compute.
    PerVano([n](auto& a) {
        Grow(a, n);
        for (auto& vani : a)
            vani.clear();
    });
    for (auto& flag : FlagTabella)
        flag.fill(QChar(u' '));
    NumUnita = units;
    DimensionaRisultati();
}

int CalcData::AggiungiUnita() {
    const int i = ++NumUnita;
    const size_t n = static_cast<size_t>(i) + 1;
    auto cresci = [n](auto& a) { a.resize(n); };
    cresci(NumeroUnita);
    cresci(RiferimentoUnita);
    cresci(LivelloUnita);
    cresci(ScalaUnita);
    cresci(HPiano);
    cresci(FlagTabella);
    cresci(NumVani);
    PerVano([i, n](auto& a) {
        Grow(a, n);
        a[i].clear();
    });
    NumeroUnita[i] = 0;
    RiferimentoUnita[i].clear();
    LivelloUnita[i].clear();
    ScalaUnita[i].clear();
    HPiano[i] = 0;
    FlagTabella[i].fill(QChar(u' '));
    NumVani[i] = 0;
    DimensionaRisultati();
    return i;
}

void CalcData::DimensionaVani(int i, int rooms) {
    NumVani[i] = rooms;
    const size_t n = static_cast<size_t>(rooms) + 1;
    // `assign` replaces the old contents, so nothing of earlier rooms remains. Three rooms take
    // four elements, index 0 being unused.
    PerVano([i, n](auto& a) { a[i].assign(n, {}); });
}

int CalcData::AggiungiVano(int i) {
    const int j = ++NumVani[i];
    const size_t n = static_cast<size_t>(j) + 1;
    // Rooms already stored keep their values. The first room of a new unit grows the arrays from 0
    // to 2 elements.
    PerVano([i, n](auto& a) { Grow(a[i], n); });
    return j;
}

void CalcData::DimensionaRisultati() {
    const size_t n = static_cast<size_t>(NumUnita) + 1;
    Grow(ConsTotaleUI, n);
    Grow(MillGenerali, n);
    Grow(MillTabella, n);
    Grow(IndiceHP, n);
    Grow(MillPiano, n);
    Grow(MillScala, n);
}

namespace {

constexpr int MaxContatore = 32767;

QStringView SenzaSpaziIniziali(QStringView t) {
    while (!t.isEmpty() && t.front() == u' ')
        t = t.mid(1);
    return t;
}

// Removes the blank character alone; Tabs and other white space stay.
QStringView SenzaSpaziAiLati(QStringView t) {
    t = SenzaSpaziIniziali(t);
    while (!t.isEmpty() && t.back() == u' ')
        t.chop(1);
    return t;
}

// Where the line that begins at `inizio` ends: at its CR LF, or at the end of the text.
qsizetype FineRiga(QStringView testo, qsizetype inizio) {
    for (qsizetype cr = testo.indexOf(u'\r', inizio); cr >= 0; cr = testo.indexOf(u'\r', cr + 1))
        if (cr + 1 < testo.size() && testo[cr + 1] == u'\n') return cr;
    return testo.size();
}

// The value and the code of a list line as DividiTesto splits it: the line with a blank
// appended, cut at its Tabs; every cell after the first without its leading blanks, and the
// last cell without its blanks at either edge.
std::pair<QStringView, QStringView> ValoreECodice(QStringView riga) {
    // "1.20", Tab, "A1", Tab, "description" gives the value "1.20" and the code "A1". A line
    // without a Tab is all value. The views point into `riga`, which must outlive them.
    const qsizetype primo = riga.indexOf(u'\t');
    if (primo < 0) return {SenzaSpaziAiLati(riga), {}};
    const QStringView resto = SenzaSpaziIniziali(riga.mid(primo + 1));
    const qsizetype secondo = resto.indexOf(u'\t');
    return {riga.first(primo), secondo < 0 ? SenzaSpaziAiLati(resto) : resto.first(secondo)};
}

}  // namespace

void VociLista::Carica(int k, const QString& testoLista) {
    std::vector<QString>& voci = Voci[k];
    voci.clear();
    const auto [righe, celle] = DimensioniTesto(testoLista);
    // A text of more rows or cells than its counters hold stops with their Overflow.
    if (righe > MaxContatore || celle > MaxContatore)
        LeggiCelle(testoLista, [](int, int, const QString&) {});
    const QStringView testo(testoLista);
    qsizetype inizio = 0;
    while (inizio < testo.size()) {
        const qsizetype fine = FineRiga(testo, inizio);
        const auto [valore, codice] = ValoreECodice(testo.mid(inizio, fine - inizio));
        if (codice.isEmpty()) {
            voci.push_back(valore.toString());
        } else {
            QString voce;
            voce.reserve(codice.size() + valore.size() + 3);
            voce.append(u'[').append(codice).append(u"] ").append(valore);
            voci.push_back(std::move(voce));
        }
        if (valore.isEmpty()) break;
        inizio = fine + 2;
    }
    QHash<QString, int>& prime = PrimaPerCodice[k];
    prime.clear();
    for (int r = 0; r < static_cast<int>(voci.size()); ++r) {
        const QString& voce = voci[r];
        const qsizetype chiusa = voce.indexOf(u']');
        if (!voce.startsWith(u'[') || chiusa < 0) continue;
        const QString codice = voce.left(chiusa + 1);
        if (!prime.contains(codice)) prime.insert(codice, r);
    }
}

void CaricaListe(dao::Database& db, VociLista& voci) {
    auto rs = db.OpenRecordset(QStringLiteral("Variabili"), dao::dbOpenTable);
    rs->MoveFirst();
    for (int k = 1; k <= NumListe; ++k) {
        const dao::Value campo = rs->Fields(k);
        if (!campo.isNull()) voci.Carica(k, campo.toString());
    }
    rs->Close();
}

QString RisolviVariabile(const QString& testo, const VociLista& voci, int k) {
    if (!testo.startsWith(u'[')) return testo;
    const qsizetype n = testo.size();
    // A code whose only "]" is its last character begins exactly the entries whose text up to
    // their first "]" is the code.
    if (testo.indexOf(u']') == n - 1) {
        const auto it = voci.PrimaPerCodice[k].constFind(testo);
        if (it == voci.PrimaPerCodice[k].constEnd()) return testo;
        // Skips the code and the blank after it: for "[A1]", n is 4 and the value starts at
        // position 5 of "[A1] 1.20".
        return voci.Voci[k][static_cast<size_t>(*it)].mid(n + 1);
    }
    // Texts without "]", or with one before the end, cannot be found by code and are compared with
    // the start of each entry in turn.
    const ushort* cercato = testo.utf16();
    for (const QString& voce : voci.Voci[k]) {
        if (voce.isEmpty()) break;
        if (voce.size() >= n && std::equal(cercato, cercato + n, voce.utf16()))
            return voce.mid(n + 1);
    }
    return testo;
}

// `voci` lives for this call alone, which is long enough because the rooms keep the resolved
// numbers and not the codes.
void CaricaDatiCalcolo(CalcData& dati, dao::Database& db) {
    VociLista voci;
    CaricaListe(db, voci);
    CaricaDatiGenerali(db, dati);
    CaricaUnita(db, dati);
    CaricaVani(db, dati, voci);
}

void CaricaDatiCalcolo() {
    CaricaDatiCalcolo(Module1, LavoroAperto());
}
