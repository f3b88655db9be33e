/*
 * Reads and changes single keys of a settings file by working on its raw bytes. Both public
 * functions load the file, cut it into lines with their endings, and let trova parse line by line
 * until it meets the key or the end of the section. A write replaces or inserts lines in that list
 * and joins it again, so untouched lines come back byte for byte. No state is kept between calls:
 * each one reads the file afresh.
 */
#include "platform/ProfileStrings.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>

namespace platform {
namespace {

struct Riga {
    QByteArray testo;  // without its line ending
    // "\r\n", "\n", or for a last line without LF "\r" or "": the CR before the end of the file
    // belongs to the line ending, so that the LF a writer adds after it changes nothing.
    QByteArray fine;
};

// Joining testo + fine of the result gives back `dati` exactly, and writeProfileString relies on
// it. "a\r\nb" becomes {"a", "\r\n"} and {"b", ""}; empty data gives no lines.
QList<Riga> dividiRighe(const QByteArray& dati) {
    QList<Riga> righe;
    qsizetype inizio = 0;
    while (inizio < dati.size()) {
        const qsizetype lf = dati.indexOf('\n', inizio);
        if (lf < 0) {
            const bool cr = dati.endsWith('\r');
            righe.push_back({dati.mid(inizio, dati.size() - inizio - (cr ? 1 : 0)),
                             cr ? QByteArrayLiteral("\r") : QByteArray()});
            break;
        }
        qsizetype fineTesto = lf;
        if (fineTesto > inizio && dati.at(fineTesto - 1) == '\r') --fineTesto;
        righe.push_back(
            {dati.mid(inizio, fineTesto - inizio), dati.mid(fineTesto, lf + 1 - fineTesto)});
        inizio = lf + 1;
    }
    return righe;
}

// Files written by this program are UTF-8; older ones may be in a single-byte code page.
QString decodifica(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end count as an error, so such a line falls
    // through to Latin-1, which accepts every byte. The choice is made line by line, so one file
    // may mix both encodings.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8(bytes);
    if (!utf8.hasError()) return s;
    return QString::fromLatin1(bytes);
}

QString senzaSpazi(const QString& s) {
    qsizetype a = 0, b = s.size();
    while (a < b && (s.at(a) == u' ' || s.at(a) == u'\t'))
        ++a;
    while (b > a && (s.at(b - 1) == u' ' || s.at(b - 1) == u'\t'))
        --b;
    return s.mid(a, b - a);
}

struct Voce {
    enum class Tipo { Altro, Sezione, Chiave } tipo = Tipo::Altro;
    QString nome;
    QString valore;
};

// The first '=' divides name from value, so "a = b=c" gives "a" and "b=c". Blank lines, lines
// starting with ';' and lines without '=' stay Altro. A header without its ']' takes the rest of
// the line as its name.
Voce analizza(const QByteArray& riga) {
    const QString t = senzaSpazi(decodifica(riga));
    Voce v;
    if (t.startsWith(u'[')) {
        v.tipo = Voce::Tipo::Sezione;
        const qsizetype chiusa = t.indexOf(u']');
        v.nome = senzaSpazi(chiusa < 0 ? t.mid(1) : t.mid(1, chiusa - 1));
        return v;
    }
    if (t.startsWith(u';')) return v;
    const qsizetype uguale = t.indexOf(u'=');
    if (uguale < 0) return v;
    v.tipo = Voce::Tipo::Chiave;
    v.nome = senzaSpazi(t.left(uguale));
    v.valore = senzaSpazi(t.mid(uguale + 1));
    return v;
}

bool stessoNome(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

enum class Lettura { Ok, Assente, Errore };

// Assente and Errore must stay apart: a write may create a missing file, but going on after a
// failed read would replace contents it never saw.
Lettura leggiFile(const QString& file, QByteArray& dati) {
    const QFileInfo info(file);
    if (!info.exists()) return Lettura::Assente;
    if (!info.isFile()) return Lettura::Errore;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return Lettura::Errore;
    dati = f.readAll();
    if (f.error() != QFileDevice::NoError) return Lettura::Errore;
    return Lettura::Ok;
}

// Where a key lies: the index of its section header (-1 when absent), of its line (-1 when
// absent) and of the last line of the section that is not blank.
struct Posizione {
    qsizetype sezione = -1;
    qsizetype chiave = -1;
    qsizetype ultimaPiena = -1;
    QString valore;
};

Posizione trova(const QList<Riga>& righe, const QString& section, const QString& key) {
    Posizione p;
    for (qsizetype i = 0; i < righe.size(); ++i) {
        const Voce v = analizza(righe.at(i).testo);
        if (v.tipo == Voce::Tipo::Sezione) {
            // The next header ends the search, so only the first section of that name counts, and
            // in it the first key of that name.
            if (p.sezione >= 0) break;
            if (stessoNome(v.nome, section)) p.sezione = p.ultimaPiena = i;
            continue;
        }
        if (p.sezione < 0) continue;
        // Blank lines do not move ultimaPiena, so a new key goes before the blank lines that close
        // the section: in "[A]", "x=1", "", "[B]" it is 1 and the key is inserted at 2.
        if (!senzaSpazi(decodifica(righe.at(i).testo)).isEmpty()) p.ultimaPiena = i;
        if (v.tipo == Voce::Tipo::Chiave && stessoNome(v.nome, key)) {
            p.chiave = i;
            p.valore = v.valore;
            break;
        }
    }
    return p;
}

// A last line gets the file's line ending before another line follows it.
void completaFine(Riga& r, const QByteArray& fine) {
    if (r.fine.isEmpty())
        r.fine = fine;
    else if (r.fine == "\r")
        r.fine = QByteArrayLiteral("\r\n");
}

bool spezzaRighe(const QString& s) {
    return s.contains(u'\n') || s.contains(u'\r') || s.contains(QChar(0));
}

}  // namespace

std::optional<QString> readProfileString(const QString& file, const QString& section,
                                         const QString& key, bool stripQuotes) {
    QByteArray dati;
    if (leggiFile(file, dati) != Lettura::Ok) return std::nullopt;
    const Posizione p = trova(dividiRighe(dati), section, key);
    if (p.chiave < 0) return std::nullopt;
    QString v = p.valore;
    // The size test keeps a lone quote, which both starts and ends with '"', from being taken for
    // a pair.
    if (stripQuotes && v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool writeProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value) {
    // Refuses what would read back differently: a line break splits the line, ']' ends the section
    // name early, '=' in the key moves the split, and a leading '[' or ';' turns the key into a
    // header or a comment. A '=' in the value does no harm.
    if (spezzaRighe(section) || section.contains(u']') || spezzaRighe(key) || key.contains(u'=') ||
        senzaSpazi(key).isEmpty() || senzaSpazi(key).startsWith(u'[') ||
        senzaSpazi(key).startsWith(u';') || spezzaRighe(value))
        return false;
    QByteArray dati;
    if (leggiFile(file, dati) == Lettura::Errore) return false;

    QList<Riga> righe = dividiRighe(dati);
    const QByteArray fine =
        dati.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    const QByteArray rigaChiave = (key + u'=' + value).toUtf8();
    const Posizione p = trova(righe, section, key);
    if (p.chiave >= 0) {
        // Only the text is replaced; the line keeps its own ending, even when that differs from
        // the rest of the file.
        righe[p.chiave].testo = rigaChiave;
    } else {
        if (p.sezione >= 0) {
            completaFine(righe[p.ultimaPiena], fine);
            righe.insert(p.ultimaPiena + 1, {rigaChiave, fine});
        } else {
            if (!righe.isEmpty()) completaFine(righe.last(), fine);
            righe.push_back({(u'[' + section + u']').toUtf8(), fine});
            righe.push_back({rigaChiave, fine});
        }
    }

    QByteArray nuovi;
    nuovi.reserve(dati.size() + rigaChiave.size() + section.size() + 8);
    for (const Riga& r : righe)
        nuovi += r.testo + r.fine;
    // An unchanged value succeeds without opening the file for writing.
    if (nuovi == dati) return true;

    // QSaveFile writes to a temporary file that takes the place of the real one in commit();
    // leaving earlier keeps the old file.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(nuovi) != nuovi.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}  // namespace platform
