#include "printing/WordWrap.h"

#include "platform/ErrorText.h"
#include "platform/RuntimeError.h"
#include "platform/dao/Dao.h"

#include <cmath>
#include <cstdint>

namespace printing {

namespace {

const QString CrLf = QStringLiteral("\r\n");

enum class Riga {
    Avvolta,  // broken before the next word: aligned as asked
    Ultima,   // the paragraph's last line: always from the column
    Lunga,    // one word as wide as the line or wider, alone: from the column, overflowing
};

bool soloSpazi(QStringView t) {
    for (QChar c : t)
        if (c != u' ') return false;
    return true;
}

QString senzaSpaziIniziali(const QString& t) {
    int i = 0;
    while (i < t.size() && t.at(i) == u' ')
        ++i;
    return t.mid(i);
}

// Breaks `par` (its closing blank already appended) into lines `larghezzaMax` twips wide,
// measured on the printer. `emetti` takes each line; `ferma` is asked after every step and
// stops the breaking with `par` holding what was not emitted. True when the paragraph is done.
// With no width the paragraph is one line; a word that cannot stand on a line stands alone.
template <typename Emetti, typename Ferma>
bool spezza(const Surface& stampante, float larghezzaMax, QString& par, Emetti emetti,
            Ferma ferma) {
    if (larghezzaMax <= 0) {
        if (ferma()) return false;
        emetti(par, Riga::Ultima);
        par.clear();
        return true;
    }
    int fine = 0;  // the line being built is par.left(fine)
    for (;;) {
        const int spazio = par.indexOf(u' ', fine);
        if (spazio < 0) {
            if (!par.isEmpty()) emetti(par, Riga::Ultima);
            par.clear();
            return true;
        }
        if (ferma()) return false;
        if (larghezzaMax > stampante.textWidth(par.left(spazio))) {
            fine = spazio + 1;
            continue;
        }
        Riga tipo = Riga::Avvolta;
        if (soloSpazi(QStringView(par).left(fine))) {
            fine = spazio + 1;
            tipo = Riga::Lunga;
        }
        emetti(par.left(fine), tipo);
        par = senzaSpaziIniziali(par.mid(fine));
        fine = 0;
        if (ferma()) return false;
    }
}

// Splits off the first paragraph of `testo`; `testo` keeps what follows its CR LF.
QString primoParagrafo(QString& testo, bool& conCrLf) {
    const int crlf = testo.indexOf(CrLf);
    conCrLf = crlf >= 0;
    QString par = conCrLf ? testo.left(crlf) : testo;
    testo = conCrLf ? testo.mid(crlf + 2) : QString();
    return par;
}

void stampaGiustificata(PageEngine& e, float colonna, float larghezza, float riga, QString linea,
                        int larghezzaSpazio, float larghezzaMax) {
    while (linea.endsWith(u' '))
        linea.chop(1);
    const int occupata = int(std::nearbyint(e.Stampante().textWidth(linea)));
    if (larghezzaSpazio == 0) throw dao::DaoError(11, platform::DescrizioneErrore(11));
    const int daAggiungere = int(std::nearbyint(larghezzaMax - occupata)) / larghezzaSpazio;
    int aggiunti = 0, pos = -1;
    bool pronto = true;
    for (int sonde = 0; aggiunti < daAggiungere && sonde < 1000 && !linea.isEmpty(); ++sonde) {
        pos = (pos + 1) % linea.size();
        if (linea.at(pos) == u' ') {
            if (pronto) {
                linea.insert(pos + 1, u' ');
                ++aggiunti;
                pronto = false;
            }
        } else {
            pronto = true;
        }
    }
    const int ultimo = linea.lastIndexOf(u' ');
    if (ultimo >= 0) e.StampaTesto(riga, colonna, 0, linea.left(ultimo + 1));
    e.StampaTestoDestra(riga, colonna + larghezza, 0, linea.mid(ultimo + 1));
}

}  // namespace

void StampaParagrafo(PageEngine& e, float colonna, float larghezza, float& riga, float ultimaRiga,
                     QString& testo, int16_t allineamento) {
    const float larghezzaMax = larghezza * e.PassoColonna;
    const int larghezzaSpazio = int(std::nearbyint(e.Stampante().textWidth(QStringLiteral(" "))));
    auto emetti = [&](const QString& linea, Riga tipo) {
        if (tipo != Riga::Avvolta || allineamento == 0)
            e.StampaTesto(riga, colonna, 0, linea);
        else if (allineamento == 1)
            e.StampaTestoDestra(riga, colonna + larghezza - 1, 0, linea);
        else if (allineamento == 2)
            e.StampaTestoCentrato(riga, colonna + larghezza / 2, 0, linea);
        else if (allineamento == 3)
            stampaGiustificata(e, colonna, larghezza, riga, linea, larghezzaSpazio, larghezzaMax);
        else
            e.StampaTesto(riga, colonna, 0, linea);
        riga += 1;
    };
    while (!testo.isEmpty()) {
        const QString ricevuto = testo;
        bool conCrLf = false;
        const QString par = primoParagrafo(testo, conCrLf);
        QString resto = par + u' ';
        bool stampato = false;
        const bool finito = spezza(
            e.Stampante(), larghezzaMax, resto,
            [&](const QString& linea, Riga tipo) {
                emetti(linea, tipo);
                stampato = true;
            },
            [&] { return riga > ultimaRiga; });
        if (!finito) {
            // A paragraph not begun is handed back as it came.
            if (!stampato)
                testo = ricevuto;
            else if (!soloSpazi(resto))
                testo = resto + CrLf + testo;
            return;
        }
        if (riga > ultimaRiga) return;
    }
}

void ContaRighe(PageEngine& e, float larghezza, QString& testo, int16_t& conteggio) {
    const float larghezzaMax = larghezza * e.PassoColonna;
    conteggio = 0;
    while (!testo.isEmpty()) {
        bool conCrLf = false;
        QString resto = primoParagrafo(testo, conCrLf) + u' ';
        spezza(
            e.Stampante(), larghezzaMax, resto,
            [&](const QString&, Riga) {
                // The count is a 16-bit Integer, as every counter of the documents.
                if (conteggio == INT16_MAX)
                    throw platform::RuntimeError(6, platform::DescrizioneErrore(6));
                ++conteggio;
            },
            [] { return false; });
    }
}

}  // namespace printing
