/*
 * Reads and writes the program's settings and opens documents with the command the registry holds
 * for their type. FileIni builds its path on CartellaProgramma, while LeggiIni and ScriviIni work
 * on the file they are handed. ApriDocumento goes from extension to class to command through
 * LeggiChiaveHKCR, completes the command with sostituisci and starts it. Absent registry entries
 * end it silently; a program that cannot be found or started throws.
 */
#include "common/Settings.h"

#include "platform/ProfileStrings.h"
#include "platform/Registry.h"
#include "platform/RuntimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Empty means that no folder was set, and CartellaProgramma falls back to that of the executable.
QString cartellaImpostata;

// GetPrivateProfileString reads into 255 characters, one of them the terminator.
constexpr int LunghezzaMassimaValore = 254;

const int ErrFileNonTrovato = 53;

// One pass, so that a file name holding "%1" or "%SystemRoot%" is never read again.
QString sostituisci(const QString& arg, const QString& documento, bool& usato) {
    static const QString radice = QStringLiteral("%SystemRoot%");
    QString out;
    for (qsizetype i = 0; i < arg.size(); ++i) {
        if (arg.at(i) == u'%') {
            // The match is case-sensitive. One less than the length is added because the loop
            // steps on by itself.
            if (QStringView(arg).mid(i).startsWith(radice)) {
                out += qEnvironmentVariable("SystemRoot");
                i += radice.size() - 1;
                continue;
            }
            if (i + 1 < arg.size()) {
                const QChar c = arg.at(i + 1);
                if (c == u'1') {
                    out += documento;
                    usato = true;
                    ++i;
                    continue;
                }
                if (c == u'%') {
                    out += u'%';
                    ++i;
                    continue;
                }
                if (c == u'*') {
                    ++i;
                    continue;
                }
            }
        }
        // A "%" that starts none of the known codes stays as it is.
        out += arg.at(i);
    }
    return out;
}

[[noreturn]] void fileNonTrovato() {
    throw platform::RuntimeError(ErrFileNonTrovato);
}

}  // namespace

QString CartellaProgramma() {
    if (!cartellaImpostata.isEmpty()) return cartellaImpostata;
    return QCoreApplication::applicationDirPath();
}

void ImpostaCartellaProgramma(const QString& folder) {
    cartellaImpostata = folder;
}

QString FileIni() {
    return QDir(CartellaProgramma()).filePath(QStringLiteral("Zenfa.ini"));
}

QVariant LeggiIni(const QString& section, const QString& key, const QString& file) {
    const auto valore = platform::readProfileString(file, section, key);
    // A missing key and an empty value look alike to the caller: both give an invalid QVariant.
    if (!valore || valore->isEmpty()) return {};
    return QVariant(valore->left(LunghezzaMassimaValore));
}

void ScriviIni(const QString& section, const QString& key, const QString& file,
               const QString& value) {
    // A line break would split the line and could plant keys of its own.
    const bool spezza = value.contains(u'\n') || value.contains(u'\r') || value.contains(QChar(0));
    platform::writeProfileString(file, section, key, spezza ? QString() : value);
}

// Assigns `value` only when it returns 0; otherwise the caller's content stays.
int32_t LeggiValoreRegistro(const platform::registry::Key& key, const QString& valueName,
                            QVariant& value) {
    constexpr int32_t ErroreHandle = 6;
    constexpr int32_t ErroreNonTrovato = 2;
    if (!key.open) return ErroreHandle;
    const auto v = platform::registry::queryValue(key, valueName);
    if (!v) return ErroreNonTrovato;
    value = *v;
    return 0;
}

// The result code is dropped, so callers pass an empty `value` and test it afterwards.
void LeggiChiaveHKCR(const QString& keyPath, const QString& valueName, QVariant& value) {
    const auto key = platform::registry::openClassesRoot(keyPath);
    LeggiValoreRegistro(key, valueName, value);
}

void ApriDocumento(const QString& document) {
    const qsizetype punto = document.lastIndexOf(u'.');
    const QString estensione = punto < 0 ? QString() : document.mid(punto);

    QVariant classe;
    LeggiChiaveHKCR(estensione, QString(), classe);
    if (classe.toString().isEmpty()) return;
    QVariant comando;
    LeggiChiaveHKCR(classe.toString() + QStringLiteral("\\shell\\open\\command"), QString(),
                    comando);
    if (comando.toString().isEmpty()) return;

    // Splitting comes before the document's name is filled in, so a name with blanks stays one
    // argument.
    const QStringList parti = platform::registry::splitCommandLine(comando.toString());
    QStringList args;
    bool usato = false;
    for (const QString& p : parti) {
        // Left out whole, since sostituisci would turn it into an empty argument.
        if (p == QStringLiteral("%*")) continue;
        args << sostituisci(p, document, usato);
    }
    // A command without "%1" gets the document as its last argument.
    if (!usato) args << document;
    if (args.isEmpty()) return;

    QString programma = args.takeFirst();
    if (programma.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        programma = platform::registry::programForWindowsName(programma);
    else if (!QFileInfo(programma).isAbsolute())
        programma = QStandardPaths::findExecutable(programma);
    if (programma.isEmpty()) fileNonTrovato();
    // startDetached does not wait for the program to end; false means it did not start, reported
    // like a program not found.
    if (!QProcess::startDetached(programma, args)) fileNonTrovato();
}
