/*
 * Decides what a typed input box does with a key, a paste, and the focus coming and going, without
 * touching any widget. Each decision reads the box's Tag through TagCampo and the window's
 * RegoleCampo, and returns a result for the caller to apply. A paste into a number or date box is
 * run through DecidiTasto character by character, so both ways of entering text obey one set of
 * rules. ValidaCampo comes before EsciCampo on leaving, which expects a text already accepted.
 */
#include "common/InputField.h"

#include "common/NumberText.h"

#include <QStringList>

#include <algorithm>

TagCampo TagCampo::leggi(const QString& tag) {
    const QString t = tag.toUpper();
    TagCampo c;
    // "IOL" gives kind I, no control letter and no values. An empty Tag leaves the kind null,
    // which isNumero counts as a number, so such a box is filtered for digits.
    if (!t.isEmpty()) c.tipo = t.at(0);
    if (t.size() >= 4) c.controllo = t.at(3);
    // Taken from the Tag as written, not from the upper-case copy, so the values keep their case.
    c.valori = tag.mid(4);
    return c;
}

bool TagCampo::isNumeroInChiaro() const {
    return tipo == u'S' || tipo == u'D' || tipo == u'L' || tipo == u'I' || tipo == u'C';
}

RegoleCampo RegoleCampo::DatiGenerali() {
    RegoleCampo r;
    r.segnaModifiche = true;
    r.ricordaPrecedente = true;
    r.uscita = Uscita::Normalizza;
    return r;
}

RegoleCampo RegoleCampo::Riparto() {
    RegoleCampo r;
    r.regolaImporto = true;
    r.importoInChiaro = true;
    r.uscita = Uscita::FormattaImporto;
    return r;
}

RegoleCampo RegoleCampo::Millesimi() {
    // The defaults are the whole rule: Enter moves on, changes are not tracked, and a valid text
    // is left as typed.
    return RegoleCampo();
}

RegoleCampo RegoleCampo::DettaglioEdificio(bool bloccato) {
    RegoleCampo r;
    r.nessunTasto = bloccato;
    // Both focus switches go off together, because the detail page does its own work on entering
    // and leaving.
    r.gestisciFuoco = false;
    r.validaInUscita = false;
    return r;
}

RegoleCampo RegoleCampo::EditorGriglia() {
    RegoleCampo r;
    r.invio = Invio::Scarta;
    r.gestisciFuoco = false;
    r.validaInUscita = false;
    return r;
}

DecisioneTasto DecidiTasto(const RegoleCampo& regole, const QString& tag, QChar tasto,
                           const QString& testo, int inizioSelezione) {
    const TagCampo t = TagCampo::leggi(tag);
    // Tested before nessunTasto, so Enter still moves on from a locked box. In a memo box Enter is
    // ordinary text and goes on to the checks below.
    if (tasto == QChar(TastoInvio) && !t.isMemo())
        return {
            regole.invio == RegoleCampo::Invio::Avanza ? EsitoTasto::Avanza : EsitoTasto::Scarta,
            false, tasto};
    if (regole.nessunTasto) return {EsitoTasto::Scarta, false, tasto};
    // Backspace has to pass here, since the number and date checks below would refuse it as a
    // foreign character.
    if (tasto == QChar(TastoBackspace)) return {EsitoTasto::Passa, false, tasto};

    const DecisioneTasto rifiuto{EsitoTasto::Rifiuta, false, tasto};
    QChar carattere = tasto;
    if (t.isData()) {
        // isDigit() also accepts the digits of other scripts; the limit of 128 leaves only 0 to 9.
        if (!(tasto.isDigit() && tasto.unicode() < 128) && tasto != u'/') return rifiuto;
    } else if (t.isNumero()) {
        // The comma an Italian user types for the decimals is the decimal point, one of the two
        // only; a stored number holds ".", while the amount, read through TestoNumerico and never
        // stored, keeps the comma as typed.
        const bool importo = regole.regolaImporto && t.tipo == u'E';
        const QChar k = tasto == u',' ? QChar(u'.') : tasto;
        // Comma and point are compared as one character, so a second separator is refused
        // whichever of the two was used first: "12,5" takes no "." either.
        const QString cifre = QString(testo).replace(u',', u'.');
        if (!QStringLiteral("-0123456789.").contains(k)) return rifiuto;
        if (k == u'.' && t.isIntero()) return rifiuto;
        if ((k == u'-' || k == u'.') && cifre.contains(k)) return rifiuto;
        if (importo) {
            // `p` is the caret position just after the separator, 0 when there is none. In "12,34"
            // it is 3 and two decimals follow, so a digit at caret 3 or later is refused, while
            // one at caret 2 still extends the whole part.
            const int p = static_cast<int>(cifre.indexOf(u'.')) + 1;
            if (p > 0 && inizioSelezione >= p && cifre.size() - p >= 2) return rifiuto;
        }
        if (!importo) carattere = k;
    }
    return {EsitoTasto::Passa, regole.segnaModifiche, carattere};
}

namespace {

bool aCapoOTab(QChar c) {
    return c == u'\t' || c == u'\r' || c == u'\n';
}

}  // namespace

DecisioneIncolla DecidiIncolla(const RegoleCampo& regole, const QString& tag,
                               const QString& incollato, const QString& testo,
                               int inizioSelezione, int fineSelezione, int massimo, bool unaRiga) {
    if (regole.nessunTasto) return {EsitoTasto::Scarta, {}, false};
    const DecisioneIncolla rifiuto{EsitoTasto::Rifiuta, {}, false};
    const TagCampo t = TagCampo::leggi(tag);
    const bool cifre = !t.isTesto();

    QString s = cifre ? incollato.trimmed() : incollato;
    // A paste of blanks alone is refused in a number or date box; otherwise it would count as an
    // empty text and delete the selection.
    if (cifre && s.isEmpty() && !incollato.isEmpty()) return rifiuto;
    if (unaRiga)
        for (QChar& c : s)
            if (aCapoOTab(c)) c = u' ';

    QString inserito;
    if (cifre) {
        // Each character as the key filter takes it: the first one sees the selection it
        // replaces, the next ones the text as the earlier ones left it.
        QString ora = testo;
        int inizio = inizioSelezione;
        int fine = fineSelezione;
        for (const QChar c : s) {
            // Control characters are stopped before DecidiTasto, which would let a Backspace code
            // pass and so put it into the text.
            if (c.unicode() < 32) return rifiuto;
            const DecisioneTasto d = DecidiTasto(regole, tag, c, ora, inizio);
            if (d.esito != EsitoTasto::Passa) return rifiuto;
            // Pasting "3,4" into an empty plain number box builds "3", "3." and "3.4". The first
            // character replaces the selection; after it `fine` equals `inizio`, so the later ones
            // are pure insertions.
            ora.replace(inizio, fine - inizio, d.carattere);
            fine = ++inizio;
            inserito += d.carattere;
        }
    } else {
        inserito = s;
    }

    if (massimo > 0) {
        // The selected part makes room. With a limit of 10, a text of 8 and 3 selected, 5
        // characters remain and 5 more fit. A text already over the limit leaves room for none.
        const int resta = static_cast<int>(testo.size()) - (fineSelezione - inizioSelezione);
        const int posto = std::max(0, massimo - resta);
        if (inserito.size() > posto) {
            if (cifre) return rifiuto;
            inserito.truncate(posto);
        }
    }
    return {EsitoTasto::Passa, inserito, regole.segnaModifiche};
}

EntrataCampo EntraCampo(const RegoleCampo& regole, const QString& tag, const QString& testo) {
    const TagCampo t = TagCampo::leggi(tag);
    // Memo text is not selected on entry, so the first key typed there does not replace all of it.
    EntrataCampo e{testo, !t.isMemo()};
    if (t.isNumeroInChiaro() || (regole.importoInChiaro && t.tipo == u'E'))
        e.testo = TestoNumerico(testo);
    return e;
}

UscitaCampo EsciCampo(const RegoleCampo& regole, const QString& tag, const QString& testo,
                      const QString& precedente) {
    const TagCampo t = TagCampo::leggi(tag);
    // The change is judged on the text as the user left it, before the rewriting below, so
    // formatting alone does not mark the window as changed.
    UscitaCampo u{testo, regole.ricordaPrecedente && testo != precedente};
    if (t.isNumeroInChiaro()) {
        if (regole.uscita == RegoleCampo::Uscita::Normalizza)
            u.testo = TestoNumerico(testo);
        else if (regole.uscita == RegoleCampo::Uscita::FormattaImporto)
            u.testo = FormattaImportoCampo(testo, 0);
    }
    return u;
}

namespace {

// Stricter than toInt(), which would also take a sign; an empty part, as in "01//2024", is refused
// too.
bool soloCifre(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

int annoDaDueCifre(int yy, int annoCorrente) {
    // With 2024 as the current year the limit is 2044: 44 becomes 2044, while 45 would give 2045
    // and drops to 1945.
    const int limite = annoCorrente + 20;
    int anno = (limite / 100) * 100 + yy;
    if (anno > limite) anno -= 100;
    return anno;
}

}  // namespace

QDate LeggiData(const QString& testo, const QDate& oggi) {
    const QStringList parti = testo.trimmed().split(u'/');
    if (parti.size() < 2 || parti.size() > 3) return {};
    for (const QString& p : parti)
        if (!soloCifre(p) || p.size() > 4) return {};
    // The parts are at most four digits by now, so the conversions cannot overflow.
    const int giorno = parti.at(0).toInt();
    const int mese = parti.at(1).toInt();
    int anno = oggi.year();
    if (parti.size() == 3) {
        anno = parti.at(2).toInt();
        // One or two digits are placed in the sliding century. A longer year must be 100 or more,
        // so "0024" is refused and not taken for 24.
        if (parti.at(2).size() <= 2)
            anno = annoDaDueCifre(anno, oggi.year());
        else if (anno < 100)
            return {};
    }
    if (parti.at(0).size() > 2 || parti.at(1).size() > 2) return {};
    // QDate turns an impossible day, such as 31/02, into an invalid date, which callers detect
    // with isValid().
    return QDate(anno, mese, giorno);
}

int16_t ValidaCampo(const QString& tag, QString& testo, const QDate& oggi) {
    const TagCampo t = TagCampo::leggi(tag);
    // Only a D as the fourth Tag letter asks for a check, and an empty box is acceptable: the text
    // is then left untouched.
    if (t.controllo != u'D' || testo.trimmed().isEmpty()) return 1;
    QString s = testo;
    // The size is read again at each turn because the insertions lengthen the text: "010324"
    // becomes "01/0324" at position 3 and "01/03/24" at position 6. A text of four digits gets
    // only the first slash, and its year is then the current one.
    for (int i = 1; i <= s.size(); ++i)
        if ((i == 3 || i == 6) && s.at(i - 1) != u'/') s.insert(i - 1, u'/');
    const QDate data = LeggiData(s, oggi);
    if (!data.isValid()) {
        // The box shows the slashes it was given, so the user sees which part is no date.
        testo = s;
        return 0;
    }
    // Whatever short form was typed, an accepted date is shown in full: "010324" entered in 2024
    // comes back as "01/03/2024".
    testo = QStringLiteral("%1/%2/%3")
                .arg(data.day(), 2, 10, QLatin1Char('0'))
                .arg(data.month(), 2, 10, QLatin1Char('0'))
                .arg(data.year(), 4, 10, QLatin1Char('0'));
    return 1;
}
