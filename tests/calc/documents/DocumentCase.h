#pragma once

// One document case: a small job described in a JSON file (case.json), built with the
// program's own CreaTabelleBase and the store, loaded with CaricaDatiCalcolo and printed into
// page files with the fake surface as the printer. What it produced (the page files, the text
// files and the messages shown) is kept for comparison with the expected files.
//
// case.json:
//   "descrizione": [line 1, line 2], "note", "data" ("yyyy-mm-dd"), "relazione": texts
//   "tabelle": {"1": name, ...}         names of "Tabella 1" .. "Tabella 10" (null = Null)
//   "scale": [[code, description, percent], ...]     the staircase table
//   "liste": {"1": [[value, code, description], ...]} coefficient lists Var1 .. Var6
//   "unita": [{"numero", "riferimento", "livello", "scala", "hpiano", "flag",
//              "vani": [[name, consistency, c1 .. c6] or [name, consistency]]}]
//   "serie": {"quante": n, "vani": m, "consistenza": text, "scala": code}  n more units
//   "pagina": [width, height]           the printer page in twips (A4 when absent)
//   "documenti": ["primaPagina", "relazione", "prospetto" | "riparto"]
//   "prospetto": {"primaPagina", "dettaglio", "generali", "tabelle", "scale",
//                 "indiceProporzionale", "esteso"}
//   "riparto": {"importo", "base": "generali" | "tabella" | "scala" | "nessuna",
//               "tabella", "scala", "indiceProporzionale"}
// Absent fields stay Null in the job; absent choices keep the window's defaults.

#include "calc/Allocation.h"
#include "calc/CalcData.h"
#include "calc/CoverAndReport.h"
#include "calc/Sheets.h"
#include "common/Settings.h"
#include "printing/PageEngine.h"
#include "printing/PageFile.h"

#include "support/FakeSurface.h"
#include "support/TempJob.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <map>
#include <memory>
#include <stdexcept>

namespace documents_test {

using testing_support::TempJob;
using testing_support::Value;

inline QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(path.toStdString());
    f.write(bytes);
}

inline Value JsonValue(const QJsonValue& v) {
    if (v.isString()) return Value(v.toString());
    return Value();
}

// What the old run left in the text files; a sheet that is not ticked must not touch them.
inline QByteArray OldContent() {
    return QByteArrayLiteral("vecchio\r\n");
}

inline QStringList OutFiles() {
    return {FileConsistenza(), FileCalcolo(), FileScale()};
}

class DocumentCase {
public:
    explicit DocumentCase(const QJsonObject& c) : caso_(c) {
        BuildJob();
        CaricaDatiCalcolo(dati_, job_.db());
    }

    static QJsonObject Load(const QString& path) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(ReadBytes(path), &error);
        if (doc.isNull())
            throw std::runtime_error(
                (path + QStringLiteral(": ") + error.errorString()).toStdString());
        return doc.object();
    }

    CalcData& dati() { return dati_; }
    TempJob& job() { return job_; }
    const QString& outFolder() const { return outFolder_; }
    const QString& pagesFolder() const { return pagesFolder_; }

    // Records the documents of the case into page files, as a preview does.
    void Record() {
        outFolder_ = temp_.file(QStringLiteral("programma"));
        pagesFolder_ = temp_.file(QStringLiteral("temp"));
        QDir().mkpath(outFolder_);
        QDir().mkpath(pagesFolder_);
        for (const QString& name : OutFiles())
            WriteBytes(QDir(outFolder_).filePath(name), OldContent());
        qputenv("TEMP", pagesFolder_.toLocal8Bit());
        ImpostaCartellaProgramma(outFolder_);

        const QJsonArray pagina = caso_[u"pagina"].toArray();
        printer_ = std::make_unique<testing_support::FakeSurface>(
            1.0, pagina.isEmpty() ? 11900.f : float(pagina[0].toDouble()),
            pagina.isEmpty() ? 16840.f : float(pagina[1].toDouble()));
        engine_ = std::make_unique<printing::PageEngine>(*printer_);
        printing::PageEngine& e = *engine_;

        e.FilePagina = 1;
        printing::InizioAnteprima(e);
        for (const QJsonValue& doc : caso_[u"documenti"].toArray()) {
            const QString name = doc.toString();
            if (name == u"primaPagina")
                StampaPrimaPagina(dati_, e);
            else if (name == u"relazione")
                StampaRelazione(dati_, e);
            else if (name == u"prospetto")
                StampaProspetto(dati_, e, job_.db(), Prospetto());
            else if (name == u"riparto")
                StampaRiparto(dati_, e, job_.db(), Riparto());
            else
                throw std::runtime_error("unknown document " + name.toStdString());
        }
        printing::FineStampa(e);
        e.FilePagina = 0;

        pages_.clear();
        for (int n = 0; n <= e.NumPagina; ++n) {
            QByteArray page = ReadBytes(printing::NomeFilePagina(n));
            page.replace(job_.path().toUtf8(), "<LAVORO>");
            pages_.push_back(page);
        }
        qunsetenv("TEMP");
        ImpostaCartellaProgramma(QString());
        messages_ = dialogs_.messages();
    }

    // The page files, the job's path replaced by <LAVORO>.
    const std::vector<QByteArray>& pages() const { return pages_; }
    QByteArray outFile(const QString& name) const {
        return ReadBytes(QDir(outFolder_).filePath(name));
    }
    const QList<QString>& messages() const { return messages_; }

    SceltaProspetto Prospetto() const {
        SceltaProspetto s;
        const QJsonObject o = caso_[u"prospetto"].toObject();
        s.primaPagina = o[u"primaPagina"].toString(s.primaPagina);
        s.dettaglio = o[u"dettaglio"].toBool(s.dettaglio);
        s.generali = o[u"generali"].toBool(s.generali);
        s.tabelle = o[u"tabelle"].toBool(s.tabelle);
        s.scale = o[u"scale"].toBool(s.scale);
        s.indiceProporzionale = o[u"indiceProporzionale"].toBool(s.indiceProporzionale);
        s.esteso = o[u"esteso"].toBool(s.esteso);
        return s;
    }

    SceltaRiparto Riparto() const {
        SceltaRiparto s;
        const QJsonObject o = caso_[u"riparto"].toObject();
        s.importo = o[u"importo"].toString();
        const QString base = o[u"base"].toString(QStringLiteral("generali"));
        s.base = base == u"tabella"   ? SceltaRiparto::Base::Tabella
                 : base == u"scala"   ? SceltaRiparto::Base::Scala
                 : base == u"nessuna" ? SceltaRiparto::Base::Nessuna
                                      : SceltaRiparto::Base::Generali;
        s.indiceTabella = o[u"tabella"].toInt(0);
        s.scala = o[u"scala"].toString();
        s.indiceProporzionale = o[u"indiceProporzionale"].toBool(true);
        return s;
    }

private:
    void BuildJob() {
        const QJsonArray descrizione = caso_[u"descrizione"].toArray();
        if (!descrizione.isEmpty()) job_.setGeneral(1, JsonValue(descrizione[0]));
        if (descrizione.size() > 1) job_.setGeneral(2, JsonValue(descrizione[1]));
        job_.setGeneral(3, JsonValue(caso_[u"note"]));
        if (caso_[u"data"].isString())
            job_.setGeneral(
                4, Value(QDateTime(QDate::fromString(caso_[u"data"].toString(), Qt::ISODate),
                                   QTime(0, 0))));
        job_.setGeneral(5, JsonValue(caso_[u"relazione"]));
        const QJsonObject tabelle = caso_[u"tabelle"].toObject();
        for (auto it = tabelle.begin(); it != tabelle.end(); ++it)
            job_.setTableName(it.key().toInt(), JsonValue(it.value()));
        if (caso_[u"scale"].isArray()) job_.setStaircases(Rows(caso_[u"scale"].toArray()));
        const QJsonObject liste = caso_[u"liste"].toObject();
        for (auto it = liste.begin(); it != liste.end(); ++it)
            job_.setList(it.key().toInt(), Rows(it.value().toArray()));

        job_.inTransaction([this] {
            int numero = 0;
            for (const QJsonValue& u : caso_[u"unita"].toArray()) {
                const QJsonObject o = u.toObject();
                numero = o[u"numero"].toInt(numero + 1);
                AddUnit(numero, o);
            }
            const QJsonObject serie = caso_[u"serie"].toObject();
            for (int n = 0; n < serie[u"quante"].toInt(); ++n) {
                ++numero;
                QJsonObject o;
                o[u"riferimento"] = QStringLiteral("Unità %1").arg(numero);
                o[u"livello"] = QStringLiteral("Piano %1").arg(numero % 5);
                if (serie[u"scala"].isString()) o[u"scala"] = serie[u"scala"];
                QJsonArray vani;
                for (int p = 0; p < serie[u"vani"].toInt(1); ++p)
                    vani.append(QJsonArray{QStringLiteral("Vano"),
                                           serie[u"consistenza"].toString(QStringLiteral("10"))});
                o[u"vani"] = vani;
                AddUnit(numero, o);
            }
        });
    }

    void AddUnit(int numero, const QJsonObject& o) {
        job_.addUnit({numero, JsonValue(o[u"riferimento"]), JsonValue(o[u"livello"]),
                      JsonValue(o[u"scala"]), JsonValue(o[u"hpiano"]), JsonValue(o[u"flag"])});
        int posizione = 0;
        for (const QJsonValue& v : o[u"vani"].toArray()) {
            const QJsonArray a = v.toArray();
            TempJob::Room r;
            r.unit = numero;
            r.posizione = ++posizione;
            r.ambiente = JsonValue(a[0]);
            r.consistenza = JsonValue(a[1]);
            for (int k = 0; k < 6; ++k)
                r.coef[k] = a.size() > 2 ? JsonValue(a[2 + k]) : Value(QStringLiteral("1"));
            job_.addRoom(r);
        }
    }

    static QList<QStringList> Rows(const QJsonArray& rows) {
        QList<QStringList> out;
        for (const QJsonValue& row : rows) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            out << cells;
        }
        return out;
    }

    QJsonObject caso_;
    testing_support::ScriptedDialogs dialogs_;
    TempJob job_;
    CalcData dati_;
    testing_support::TempDir temp_;
    QString outFolder_;
    QString pagesFolder_;
    std::unique_ptr<testing_support::FakeSurface> printer_;
    std::unique_ptr<printing::PageEngine> engine_;
    std::vector<QByteArray> pages_;
    QList<QString> messages_;
};

}  // namespace documents_test
