/*
 * Turns an error number into its Italian text by way of one constant table. A lookup finds the
 * entry, a generic text covers numbers that have none, and the caller's argument takes the place
 * of the marker %1 where the entry has one. The table is built on the first lookup and only read
 * afterwards, so callers need no set-up and no order among their calls.
 */
#include "platform/ErrorText.h"

#include <QHash>

namespace platform {

namespace {

// The table is a local static rather than a global, so it exists even when another global's
// constructor asks for a description before main starts. C++ runs its initialisation once, also
// when several threads arrive together.
const QHash<int, QString>& Descrizioni() {
    // Each number must appear once: QHash keeps a single value per key, so a second entry for a
    // number would silently replace the first. The order of the entries and their grouping have no
    // effect on the lookup. A text may use only the marker %1, since one argument is all that gets
    // filled in. Texts split over several lines are joined by the compiler with nothing between
    // them, so each piece carries its own trailing space.
    static const QHash<int, QString> testi = {
        // the runtime
        {5, QStringLiteral("Chiamata di routine o argomento non valido")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Memoria esaurita")},
        {9, QStringLiteral("Indice non compreso nell'intervallo")},
        {11, QStringLiteral("Divisione per zero")},
        {13, QStringLiteral("Tipo non corrispondente")},
        {51, QStringLiteral("Errore interno")},
        {52, QStringLiteral("Nome o numero di file non valido")},
        {53, QStringLiteral("Impossibile trovare il file")},
        {58, QStringLiteral("File già esistente")},
        {61, QStringLiteral("Disco pieno")},
        {70, QStringLiteral("Autorizzazione negata")},
        {75, QStringLiteral("Errore di accesso al percorso/file")},
        {76, QStringLiteral("Impossibile trovare il percorso")},
        {91, QStringLiteral("Variabile oggetto o variabile del blocco With non impostata")},
        {380, QStringLiteral("Valore della proprietà non valido")},
        // the grid and the tree
        {30009, QStringLiteral("Valore di Row non valido")},
        {30010, QStringLiteral("Valore di Col non valido")},
        {30015, QStringLiteral("Impossibile rimuovere l'ultima riga non fissa")},
        {35600, QStringLiteral("Indice non compreso nei limiti")},
        {35601, QStringLiteral("Elemento non trovato")},
        {35602, QStringLiteral("La chiave non è univoca nell'insieme")},
        {35614, QStringLiteral("L'operazione introdurrebbe un ciclo")},
        // the store
        {3000, QStringLiteral("Errore riservato; non esiste alcun messaggio per questo errore.")},
        {3001, QStringLiteral("Argomento non valido.")},
        {3010, QStringLiteral("La tabella '%1' esiste già.")},
        {3019, QStringLiteral("Operazione non valida senza un indice corrente.")},
        {3020, QStringLiteral("Update o CancelUpdate senza AddNew o Edit.")},
        {3021, QStringLiteral("Nessun record corrente.")},
        {3022, QStringLiteral("Le modifiche richieste alla tabella non sono state apportate "
                              "perché avrebbero creato valori duplicati nell'indice, nella "
                              "chiave primaria o nella relazione. Modificare i dati nel campo o "
                              "nei campi che contengono dati duplicati, rimuovere l'indice o "
                              "ridefinirlo per consentire voci duplicate e riprovare.")},
        {3024, QStringLiteral("Impossibile trovare il file '%1'.")},
        {3027,
         QStringLiteral("Impossibile aggiornare. Il database o l'oggetto è di sola lettura.")},
        {3043, QStringLiteral("Errore del disco o della rete.")},
        {3044, QStringLiteral("'%1' non è un percorso valido. Verificare che il nome del percorso "
                              "sia stato digitato correttamente e di essere connessi al server "
                              "in cui risiede il file.")},
        {3045, QStringLiteral("Impossibile utilizzare '%1'. Il file è già in uso.")},
        {3049, QStringLiteral("Impossibile aprire il database '%1'. Potrebbe non essere un "
                              "database riconosciuto dall'applicazione oppure il file potrebbe "
                              "essere danneggiato.")},
        {3051, QStringLiteral("Il motore di database non è in grado di aprire il file '%1'. Il "
                              "file è già aperto in modalità esclusiva da un altro utente oppure "
                              "è necessaria l'autorizzazione per visualizzarne i dati.")},
        {3058, QStringLiteral("L'indice o la chiave primaria non può contenere un valore Null.")},
        {3061, QStringLiteral("Parametri insufficienti. Previsto %1.")},
        {3065, QStringLiteral("Impossibile eseguire una query di selezione.")},
        {3075, QStringLiteral("Errore di sintassi nell'espressione della query '%1'.")},
        {3078, QStringLiteral("Il motore di database non trova la tabella o la query di input "
                              "'%1'. Verificare che esista e che il nome sia stato digitato "
                              "correttamente.")},
        {3125, QStringLiteral("'%1' non è un nome valido.")},
        {3142, QStringLiteral("Caratteri trovati dopo la fine dell'istruzione SQL.")},
        {3163, QStringLiteral("Il campo è troppo piccolo per accettare la quantità di dati che si "
                              "sta tentando di aggiungere. Provare a inserire o incollare una "
                              "quantità minore di dati.")},
        {3164, QStringLiteral("Impossibile aggiornare il campo.")},
        {3167, QStringLiteral("Il record è stato eliminato.")},
        {3191, QStringLiteral("Impossibile definire il campo più di una volta.")},
        {3204, QStringLiteral("Database già esistente.")},
        {3218, QStringLiteral("Impossibile aggiornare. Attualmente bloccato.")},
        {3219, QStringLiteral("Operazione non valida.")},
        {3251, QStringLiteral("Operazione non supportata per questo tipo di oggetto.")},
        {3264, QStringLiteral("Nessun campo definito. Impossibile aggiungere l'oggetto TableDef o "
                              "Index.")},
        {3265, QStringLiteral("Elemento non trovato nell'insieme.")},
        {3283, QStringLiteral("Chiave primaria già esistente.")},
        {3315, QStringLiteral("Il campo '%1' non può essere una stringa di lunghezza zero.")},
        {3342, QStringLiteral("Impossibile riparare il database '%1', oppure il file non è un "
                              "file di database.")},
        {3343, QStringLiteral("Formato di database '%1' non riconosciuto.")},
        {3420, QStringLiteral("Oggetto non valido o non più impostato.")},
        {3421, QStringLiteral("Errore di conversione del tipo di dati.")},
        {3800, QStringLiteral("'%1' non è un indice in questa tabella.")},
    };
    // The reference stays valid after the return because the hash is static; being const, it keeps
    // callers from altering the texts.
    return testi;
}

}  // namespace

// With 3061 and "2" the result is "Parametri insufficienti. Previsto 2."; with 3420 the argument
// is ignored, as that text has no marker. Leaving the argument out for a marked text is no error
// but leaves a gap: 3024 then gives "Impossibile trovare il file ''."
QString DescrizioneErrore(int number, const QString& argomento) {
    const auto& testi = Descrizioni();
    const auto it = testi.constFind(number);
    // This test must come before the iterator is dereferenced, as the end iterator points at no
    // entry. 3002, for example, is not in the table and gets the generic text, which drops both
    // the number and the argument.
    if (it == testi.constEnd())
        return QStringLiteral("Errore definito dall'applicazione o dall'oggetto");
    // QString::arg prints a run-time warning when the string has no marker, hence the check first.
    // It returns a new string, so the table entry keeps its %1 for the next call. The argument is
    // inserted in a single pass: a file name that itself contains "%1" comes out unchanged.
    return it->contains(QLatin1String("%1")) ? it->arg(argomento) : *it;
}

}  // namespace platform
