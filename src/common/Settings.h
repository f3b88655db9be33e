#pragma once

// The settings file Zenfa.ini of the program folder, the file associations and opening a document
// with its associated program.

#include <QString>
#include <QVariant>

#include <cstdint>

namespace platform::registry {
struct Key;
}

// The folder of the program: the folder of the executable.
QString CartellaProgramma();
// Makes CartellaProgramma() answer `folder` (tests); "" returns to the executable's folder.
void ImpostaCartellaProgramma(const QString& folder);
// CartellaProgramma() + "/Zenfa.ini".
QString FileIni();

// The value text (at most 254 characters), or a null QVariant when the key is absent, its value
// is empty or the file cannot be read.
QVariant LeggiIni(const QString& section, const QString& key, const QString& file);
// Reports nothing; a value holding a line break is stored as empty.
void ScriviIni(const QString& section, const QString& key, const QString& file,
               const QString& value);

// The file associations of the desktop, in the form of the classes root: `value` receives the
// data, or is left as it was when there is none.
void LeggiChiaveHKCR(const QString& keyPath, const QString& valueName, QVariant& value);
// 0 on success, else an error code; `value` is left as it was on failure.
int32_t LeggiValoreRegistro(const platform::registry::Key& key, const QString& valueName,
                            QVariant& value);
// Starts the program associated with the document's extension ("calc.exe": the desktop's
// calculator), without waiting; nothing happens when nothing is associated. A program that
// cannot be started raises platform::RuntimeError (53, "File not found").
void ApriDocumento(const QString& document);
