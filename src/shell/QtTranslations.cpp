#include "shell/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Texts of Qt's dialogs that are missing from its Italian catalog (the type column of the file
// dialog, a tab of the printer's properties, choices of the print dialog). The catalog is asked
// first; these answer only where it has nothing.
class TestiMancanti final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char*, int) const override {
        struct Testo {
            const char* inglese;
            const char* italiano;
        };
        static const Testo testi[] = {{"Folder", "Cartella"},
                                      {"Advanced", "Avanzate"},
                                      {"Pages", "Pagine"},
                                      {"Double Sided Printing", "Stampa fronte/retro"},
                                      {"Off", "Disattivato"},
                                      {"Long side binding", "Rilegatura sul lato lungo"},
                                      {"Short side binding", "Rilegatura sul lato corto"}};
        // Qt's own classes only.
        if (!context || context[0] != 'Q' || !source) return {};
        for (const auto& t : testi)
            if (qstrcmp(source, t.inglese) == 0) return QString::fromUtf8(t.italiano);
        return {};
    }
};

}  // namespace

bool CaricaTraduzioniQt(QCoreApplication& app) {
    auto* catalogo = new QTranslator(&app);
    if (!catalogo->load(QStringLiteral("qtbase_it"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete catalogo;
        return false;
    }
    // The translator installed last is asked first.
    QCoreApplication::installTranslator(new TestiMancanti(&app));
    return QCoreApplication::installTranslator(catalogo);
}
