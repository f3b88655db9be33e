#pragma once

// Page files: a recorded document is one text file per page, "~VRK0000.Tmp" onward in the
// temp folder, one record per line (code and fields separated by Tab, lines ended by CR LF).

#include "printing/PageEngine.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace printing {

// Record codes of the page files.
namespace rec {
constexpr int16_t StatoPagina = 0;
constexpr int16_t Carattere = 10;
constexpr int16_t Dimensione = 11;
constexpr int16_t Grassetto = 12;
constexpr int16_t Sottolineato = 13;
constexpr int16_t Colori = 14;
constexpr int16_t Corsivo = 15;
constexpr int16_t TestoStile = 20;
constexpr int16_t Testo = 21;
constexpr int16_t TestoDestra = 22;
constexpr int16_t TestoCentrato = 23;
constexpr int16_t Numero = 24;
constexpr int16_t Riquadro = 30;
constexpr int16_t LineaOrizzontale = 31;
constexpr int16_t LineaVerticale = 32;
constexpr int16_t Immagine = 90;
}  // namespace rec

// The texts of the number fields, remembered: a document writes the same rows, columns and
// widths over and over, and each text depends only on the number and the decimal separator.
class NumeriRecord {
public:
    // Leading blank or minus, the writer's decimal separator, trailing blank.
    const std::string& testo(float valore);
    // The code and the three numbers that open a text record (row, column and a width or a
    // reduction), as written: a page repeats them line after line.
    const std::string& testa(int16_t codice, float riga, float colonna, float terzo);

private:
    struct Testa {
        int16_t codice;
        uint32_t riga, colonna, terzo;
        bool operator==(const Testa& o) const {
            return codice == o.codice && riga == o.riga && colonna == o.colonna && terzo == o.terzo;
        }
    };
    // Open addressing: a page asks for the same few heads hundreds of thousands of times.
    struct PostoTesta {
        Testa chiave{};
        bool usato = false;
        std::string testo;
    };
    static size_t hashTesta(const Testa& t);
    void controllaSeparatore();

    QString separatore_;
    std::unordered_map<uint32_t, std::string> testi_;
    std::vector<PostoTesta> teste_;
    size_t usate_ = 0;
};

// One line of a page file, written field by field in UTF-8 at the end of `pagina`.
class RecordPagina {
public:
    // `numeri`, when given, remembers the texts of the number fields.
    RecordPagina(int16_t codice, std::string& pagina, NumeriRecord* numeri = nullptr);
    // Goes on with the record whose first fields end `pagina`.
    RecordPagina(std::string& pagina, NumeriRecord* numeri) : numeri_(numeri), riga_(pagina) {}
    // A number: leading blank or minus, the writer's decimal separator, trailing blank.
    RecordPagina& numero(float valore);
    RecordPagina& intero(int16_t valore);
    RecordPagina& variante(double valore);
    // A text as it stands, except that a Tab is written as character 27, CR as 28 and LF as
    // 29, so that the record keeps its fields and stays one line; the player turns them back.
    RecordPagina& testo(const QString& valore);
    // The line end.
    void fine();

private:
    NumeriRecord* numeri_;
    std::string& riga_;
};

// The fields of a record line, as written.
QStringList CampiRecord(const QString& riga);
// A number field read back: blanks ignored, the first comma taken as the decimal point.
double LeggiNumero(const QString& campo);
// An integer field read back, halves to the even number; beyond the 16-bit range it raises
// Overflow (platform::RuntimeError 6), as does a Single field beyond the range of a Single when
// a page is replayed.
int16_t LeggiIntero(const QString& campo);

// The folder of the page files: TEMP, or the program folder when TEMP is empty.
QString CartellaTemp();
// The full path of the page file of `indice`.
QString NomeFilePagina(int indice);
// Deletes every "~VRK*.Tmp" of CartellaTemp (and nothing else).
void CancellaFilePagina();

// Starts a recording: NumPagina 0, FilePagina set, old page files deleted, page 0 open.
void InizioAnteprima(PageEngine& e);
// Record 0 with the pitches and the current font, while recording.
void ScriviStatoPagina(PageEngine& e);
// While recording the next page file; otherwise a new page of the printer.
void NuovaPagina(PageEngine& e);
// While recording closes the last page file and drops it when at most 60 bytes long;
// otherwise ends the printer's document. FilePagina is left to the caller.
void FineStampa(PageEngine& e);
// Replays page NumPagina on the printer or the preview surface (as Zoom says).
void RiproduciPagina(PageEngine& e);
// Prints pages `prima` to `ultima` (from 1) on the printer and ends the document.
void StampaPagine(PageEngine& e, int16_t prima, int16_t ultima);

}  // namespace printing
