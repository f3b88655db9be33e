/*
 * Turns the staircase codes, units and rooms of a job into the branches of the building tree.
 * RamiAlbero first fixes the roots, then reads both tables once, distributes the units over the
 * roots and finally writes each unit followed by its rooms. Unit and room keys share the "UI:"
 * start that NumeroUI reads the number back from, so the builders and the reader have to change
 * together.
 */
#include "entry/building/BuildingTree.h"

#include "platform/dao/Dao.h"

#include <QHash>
#include <QSet>

namespace albero {

QString ChiaveRadice(const QString& codice) {
    return QStringLiteral("Scala_") + codice;
}

QString TestoRadice(const QString& codice) {
    return codice.isEmpty() ? QStringLiteral("Scala:") : QStringLiteral("Scala: ") + codice;
}

QString ChiaveNodoUI(int numero) {
    return QStringLiteral("UI:") + QString::number(numero);
}

QString ChiaveNodoVano(int numero, int posizione) {
    return ChiaveNodoUI(numero) + QStringLiteral("_V:") + QString::number(posizione);
}

std::optional<int> NumeroUI(const QString& chiave) {
    if (!chiave.startsWith(u"UI:")) return std::nullopt;
    // Only the optional minus and the digits after "UI:" are converted, so "UI:12_V:3" gives 12.
    // With no digits, or a number too large for int, the conversion fails and the result is none.
    qsizetype fine = 3;
    if (fine < chiave.size() && chiave[fine] == u'-') ++fine;
    while (fine < chiave.size() && chiave[fine].isDigit())
        ++fine;
    bool ok = false;
    const int n = QStringView(chiave).mid(3, fine - 3).toInt(&ok);
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace albero

namespace {

struct Vano {
    int posizione;
    QString testo;
};

struct Unita {
    int numero;
    QString testo;
    dao::Value codice;
};

QString TestoONome(const dao::Value& v, const QString& nome) {
    const QString t = v.toString();
    return t.isEmpty() ? nome : t;
}

std::vector<Unita> LeggiUnita(dao::Database& db) {
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT [Riferimento unità], [Riferimento], [Codice scala] FROM "
                       "[Unità immobiliari] ORDER BY [Chiave];"),
        dao::dbOpenSnapshot);
    std::vector<Unita> out;
    out.reserve(static_cast<size_t>(rs->RecordCount()));
    for (; !rs->Eof(); rs->MoveNext()) {
        const int n = rs->Fields(0).toInt();
        out.push_back({n, TestoONome(rs->Fields(1), albero::ChiaveNodoUI(n)), rs->Fields(2)});
    }
    rs->Close();
    return out;
}

// Rooms are grouped by unit number in one pass, so the tree needs no query per unit. The query
// order leaves each group sorted by position, which the duplicate test in RamiAlbero relies on.
QHash<int, std::vector<Vano>> LeggiVani(dao::Database& db) {
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT [Riferimento unità], [Posizione], [Ambiente] FROM [Vani] ORDER BY "
                       "[Riferimento unità], [Posizione];"),
        dao::dbOpenSnapshot);
    QHash<int, std::vector<Vano>> out;
    for (; !rs->Eof(); rs->MoveNext()) {
        const int p = rs->Fields(1).toInt();
        out[rs->Fields(0).toInt()].push_back(
            {p, TestoONome(rs->Fields(2), QStringLiteral("V:") + QString::number(p))});
    }
    rs->Close();
    return out;
}

// Codes equal but for letter case share the root of the first of them.
QString Piega(const QString& codice) {
    return codice.toLower();
}

}  // namespace

std::vector<RamoAlbero> RamiAlbero(dao::Database& db, const QStringList& codiciScala) {
    // The roots, and for each folded code the root its units go under.
    QStringList radici{QString()};
    // Maps a folded code to its index in radici; index 0 is the root without staircase. Codes "A",
    // "a", "B" give roots "", "A", "B" and the entries a = 1, b = 2.
    QHash<QString, int> radiceDi;
    for (const QString& c : codiciScala) {
        const QString piegato = Piega(c);
        if (radiceDi.contains(piegato) || c.isEmpty()) continue;
        // The size is taken before the code is appended, so it is the index the new root will
        // have. A code of blanks gets a root too, but -1 keeps units away from it.
        radiceDi.insert(piegato, c.trimmed().isEmpty() ? -1 : static_cast<int>(radici.size()));
        radici << c;
    }

    const std::vector<Unita> unita = LeggiUnita(db);
    const QHash<int, std::vector<Vano>> vani = LeggiVani(db);
    // Holds pointers into unita, which must stay alive and unchanged until the branches are built.
    std::vector<std::vector<const Unita*>> sotto(static_cast<size_t>(radici.size()));
    for (const Unita& u : unita) {
        // Only Null leads to root 0. An empty but non-Null code is not in the map, so it gives -1
        // and the unit is left out, as with an unknown code.
        const int r = u.codice.isNull() ? 0 : radiceDi.value(Piega(u.codice.toString()), -1);
        if (r >= 0) sotto[static_cast<size_t>(r)].push_back(&u);
    }

    std::vector<RamoAlbero> rami;
    rami.reserve(static_cast<size_t>(radici.size()));
    // One set serves all the branches, because node keys have to be unique in the whole tree and
    // not just under one root.
    QSet<int> mostrate;
    for (qsizetype r = 0; r < radici.size(); ++r) {
        RamoAlbero ramo;
        ramo.codice = radici[r];
        ramo.radice = {albero::ChiaveRadice(radici[r]), albero::TestoRadice(radici[r]), QString()};
        for (const Unita* u : sotto[static_cast<size_t>(r)]) {
            // Two units of one number would need one key twice: the first keeps it.
            if (mostrate.contains(u->numero)) continue;
            mostrate.insert(u->numero);
            const QString chiaveUI = albero::ChiaveNodoUI(u->numero);
            ramo.nodi.push_back({chiaveUI, u->testo, ramo.radice.chiave});
            const auto it = vani.constFind(u->numero);
            if (it == vani.constEnd()) continue;
            std::optional<int> ultima;
            for (const Vano& v : *it) {
                // Rooms of equal position are neighbours, so comparing with the last one is
                // enough: positions 1, 1, 2 give two nodes. The empty optional lets the first room
                // through whatever its position.
                if (ultima == v.posizione) continue;
                ultima = v.posizione;
                ramo.nodi.push_back(
                    {albero::ChiaveNodoVano(u->numero, v.posizione), v.testo, chiaveUI});
            }
        }
        rami.push_back(std::move(ramo));
    }
    return rami;
}
