#pragma once

// The program's one printer object: the system's default CUPS printer, or a PDF file when the
// system has no printer.

#include <QString>

class QPrinter;

namespace platform {

QPrinter& ProgramPrinter();
// True when no system printer exists and output goes to a PDF file.
bool PrinterIsPdfFile();
// The PDF file the printer writes when it has no system printer.
QString PrinterPdfPath();
void SetPrinterPdfPath(const QString& path);

}  // namespace platform
