#pragma once

// Typed input fields: the Tag code of a box (TagCampo), the key filter, the focus rules and the
// check made on leaving (ValidaCampo), as plain decisions that the Qt filter applies. The
// differences between the windows are data (RegoleCampo), not copies of the handlers.

#include <QChar>
#include <QDate>
#include <QString>

#include <cstdint>

// The Tag text of a box, read by position.
struct TagCampo {
    QChar tipo;       // TipoCampo, letter 1 in upper case (null for an empty Tag)
    QChar controllo;  // ControlloCampo, letter 4 in upper case (null when absent)
    QString valori;   // ValoriCampo, from letter 5 on

    static TagCampo leggi(const QString& tag);
    bool isData() const { return tipo == u'T'; }
    bool isTesto() const { return tipo == u'A' || tipo == u'M'; }
    bool isMemo() const { return tipo == u'M'; }
    bool isNumero() const { return !isData() && !isTesto(); }
    bool isIntero() const { return tipo == u'I' || tipo == u'L'; }
    // S, D, L, I, C: shown as plain numbers on entry (and E where the window says so).
    bool isNumeroInChiaro() const;
};

// What one window does with its boxes.
struct RegoleCampo {
    enum class Invio { Avanza, Scarta };
    enum class Uscita { Niente, Normalizza, FormattaImporto };

    Invio invio = Invio::Avanza;     // Enter outside memo boxes
    bool segnaModifiche = false;     // an accepted key sets Modificato
    bool regolaImporto = false;      // kind E takes at most two decimals
    bool nessunTasto = false;        // the box takes no key at all, silently
    bool gestisciFuoco = true;       // entering and leaving are handled here
    bool ricordaPrecedente = false;  // ValorePrecedente; a changed text sets Modificato
    bool importoInChiaro = false;    // kind E too is shown plain on entry
    bool validaInUscita = true;      // ValidaCampo on leaving
    Uscita uscita = Uscita::Niente;  // what a valid text becomes on leaving

    // Dati of the general-data and coefficient-lists windows.
    static RegoleCampo DatiGenerali();
    // Dati(0) of the allocation window.
    static RegoleCampo Riparto();
    // Dati(0) of the thousandths window.
    static RegoleCampo Millesimi();
    // The detail boxes Dati 0 to 3 of the building window (box 2 `bloccato`); their focus
    // handling belongs to the detail page.
    static RegoleCampo DettaglioEdificio(bool bloccato = false);
    // The overlay editors TxtEdit / TxtEdit1 over grid cells; the commit is made on key-down.
    static RegoleCampo EditorGriglia();
};

enum class EsitoTasto {
    Passa,    // the key goes to the box
    Rifiuta,  // beep, key dropped
    Scarta,   // key dropped silently
    Avanza,   // key dropped, focus moves on as with Tab
};

struct DecisioneTasto {
    EsitoTasto esito = EsitoTasto::Passa;
    bool modifica = false;  // Modificato = 1 and BtApplica enabled
    // What goes into the box when the key passes: the key itself, except the decimal comma of a
    // number box, which goes in as "." (the allocation amount keeps it as typed).
    QChar carattere;
};

constexpr char16_t TastoInvio = 13;
constexpr char16_t TastoBackspace = 8;

// `testo` is the box's whole text (selected part included), `inizioSelezione` the insertion
// point counted from 0.
DecisioneTasto DecidiTasto(const RegoleCampo& regole, const QString& tag, QChar tasto,
                           const QString& testo, int inizioSelezione);

// A text pasted or dropped into a box (`testo`, with the selection from `inizioSelezione` to
// `fineSelezione` that it replaces). Its characters are filtered as if typed one by one; in a
// number or date box one refused character refuses the whole paste (Rifiuta), so that a pasted
// figure is never taken in part, and the blanks and line breaks around it are left out. A
// one-line box (`unaRiga`) takes each Tab, CR and LF as a blank. Past `massimo` characters
// (0: no limit) a text is cut, a number or date refused. A box that takes no key takes no paste
// (Scarta).
struct DecisioneIncolla {
    EsitoTasto esito = EsitoTasto::Passa;
    QString testo;  // what goes in place of the selection
    bool modifica = false;
};
DecisioneIncolla DecidiIncolla(const RegoleCampo& regole, const QString& tag,
                               const QString& incollato, const QString& testo,
                               int inizioSelezione, int fineSelezione, int massimo, bool unaRiga);

// Entering a box: the text to show, and whether it is selected whole.
struct EntrataCampo {
    QString testo;
    bool selezionaTutto = true;
};
EntrataCampo EntraCampo(const RegoleCampo& regole, const QString& tag, const QString& testo);

// Leaving a box whose text ValidaCampo accepted: the text to show and whether the window is
// marked as changed (against `precedente`, where the window keeps it).
struct UscitaCampo {
    QString testo;
    bool modifica = false;
};
UscitaCampo EsciCampo(const RegoleCampo& regole, const QString& tag, const QString& testo,
                      const QString& precedente);

// 1 when the text is acceptable (a date is rewritten "dd/mm/yyyy"), 0 when it is not (a date
// keeps the slashes put in before it was read: "31022014" becomes "31/02/2014").
int16_t ValidaCampo(const QString& tag, QString& testo, const QDate& oggi = QDate::currentDate());

// A date typed as day, month and optional year; a missing year is the current one, a year of
// one or two digits falls within the hundred years that end twenty years after today.
QDate LeggiData(const QString& testo, const QDate& oggi);
