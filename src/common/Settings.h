#pragma once

// The settings file Zenfa.ini of the program folder, the file associations and opening a document
// with its associated program.

#include <QString>
#include <QVariant>

// The folder of the program (App.Path): the folder of the executable.
QString CartellaProgramma();
// CartellaProgramma() + "/Zenfa.ini".
QString FileIni();

// The value text, or a null QVariant when the key is absent or its value is empty.
QVariant LeggiIni(const QString& section, const QString& key, const QString& file);
void ScriviIni(const QString& section, const QString& key, const QString& file,
               const QString& value);

void LeggiChiaveHKCR(const QString& keyPath, const QString& valueName, QVariant& value);
void ApriDocumento(QString& document);
