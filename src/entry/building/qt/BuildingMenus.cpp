#include "entry/building/qt/BuildingMenus.h"

#include "common/WindowServices.h"
#include "entry/building/UnitRecords.h"
#include "entry/building/qt/BuildingRecords.h"
#include "platform/qt/FlexGrid.h"
#include "platform/qt/KeyCodes.h"

#include <QPoint>

#include <functional>

namespace {

constexpr int VoceAggiungi = 0;
constexpr int VoceElimina = 1;
constexpr int VoceDuplica = 2;

QString Didascalia(const QString& uno, const QString& da, const QString& primo,
                   const QString& ultimo, bool intervallo) {
    return intervallo ? da + primo + QStringLiteral(" a ") + ultimo : uno + primo;
}

int NumeroRiga(const platform::FlexGrid& g, int r) {
    return lavoro::NumeroCella(g.TextMatrix(r, 0));
}

// Each delete removes its own row, so the rows still to be visited lie above it; each
// duplicate appends below the range, so the range keeps its rows.
void Esegui(platform::FlexGrid& g, const QString& scelta, int r1, int r2,
            const ComandiMenuDx& comandi) {
    if (scelta == QString::number(VoceAggiungi)) {
        comandi.Aggiungi();
    } else if (scelta == QString::number(VoceElimina)) {
        for (int i = r2; i >= r1; --i)
            if (!comandi.Elimina(NumeroRiga(g, i))) break;
    } else if (scelta == QString::number(VoceDuplica)) {
        for (int i = r1; i <= r2; ++i)
            if (!comandi.Duplica(NumeroRiga(g, i))) break;
    }
}

// The shown menu's choice run over the grid's rows; at `dove` when the keyboard asked for it.
QString MenuDx(platform::FlexGrid& g, const ComandiMenuDx& comandi,
               const std::function<QPoint()>& dove) {
    if (g.Col() < 1 || g.Row() < 1) return {};
    int r1 = g.Row();
    int r2 = g.RowSel();
    if (r2 < r1) ScambiaValori(r1, r2);
    const QString primo = g.TextMatrix(r1, 1);
    const QString ultimo = g.TextMatrix(r2, 1);
    const bool intervallo = r1 != r2;

    AzzeraMenuDx();
    MostraVoceMenuDx(VoceAggiungi, comandi.aggiungi);
    MostraVoceMenuDx(VoceElimina,
                     Didascalia(comandi.eliminaUno, comandi.eliminaDa, primo, ultimo, intervallo));
    MostraVoceMenuDx(VoceDuplica,
                     Didascalia(comandi.duplicaUno, comandi.duplicaDa, primo, ultimo, intervallo));
    const QString scelta = dove ? ApriMenuDx(dove()) : ApriMenuDx();

    // One repaint for a whole range.
    const bool ridisegno = g.Redraw();
    g.setRedraw(false);
    Esegui(g, scelta, r1, r2, comandi);
    g.setRedraw(ridisegno);
    return scelta;
}

}  // namespace

namespace {

// The captions of the commands over one kind of row: add, delete one, delete a range, duplicate
// one, duplicate a range.
struct Didascalie {
    const char16_t* aggiungi;
    const char16_t* eliminaUno;
    const char16_t* eliminaDa;
    const char16_t* duplicaUno;
    const char16_t* duplicaDa;
};

// The commands over one kind of row: `record`'s three operations on it, under `testi`.
ComandiMenuDx Comandi(RecordEdificio& record, const Didascalie& testi,
                      bool (RecordEdificio::*aggiungi)(), bool (RecordEdificio::*elimina)(int),
                      bool (RecordEdificio::*duplica)(int)) {
    ComandiMenuDx c;
    c.aggiungi = QString::fromUtf16(testi.aggiungi);
    c.eliminaUno = QString::fromUtf16(testi.eliminaUno);
    c.eliminaDa = QString::fromUtf16(testi.eliminaDa);
    c.duplicaUno = QString::fromUtf16(testi.duplicaUno);
    c.duplicaDa = QString::fromUtf16(testi.duplicaDa);
    c.Aggiungi = [&record, aggiungi] { return (record.*aggiungi)(); };
    c.Elimina = [&record, elimina](int n) { return (record.*elimina)(n); };
    c.Duplica = [&record, duplica](int n) { return (record.*duplica)(n); };
    return c;
}

}  // namespace

ComandiMenuDx ComandiUI(RecordEdificio& record) {
    return Comandi(record,
                   {u"Aggiungi singola U.I.", u"Elimina U.I. ", u"Elimina U.I. da ",
                    u"Duplica U.I. ", u"Duplica U.I. da "},
                   &RecordEdificio::AggiungiUI, &RecordEdificio::EliminaUI,
                   &RecordEdificio::DuplicaUI);
}

ComandiMenuDx ComandiVani(RecordEdificio& record) {
    return Comandi(record,
                   {u"Aggiungi vano", u"Elimina vano ", u"Elimina vani da ", u"Duplica vano ",
                    u"Duplica vani da "},
                   &RecordEdificio::AggiungiVano, &RecordEdificio::EliminaVano,
                   &RecordEdificio::DuplicaVano);
}

QString MenuDxGriglia(platform::FlexGrid& g, int button, const ComandiMenuDx& comandi) {
    if (button != platform::vbRightButton) return {};
    return MenuDx(g, comandi, {});
}

QString MenuDxTastiera(platform::FlexGrid& g, const ComandiMenuDx& comandi) {
    return MenuDx(g, comandi, [&g] { return g.mapToGlobal(g.cellRect().bottomLeft()); });
}
