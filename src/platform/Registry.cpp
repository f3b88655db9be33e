/*
 * Answers registry-style questions from the desktop's own files. An extension goes through the
 * MIME database to a desktop-file id, searched for in the mimeapps.list files, then in the MIME
 * caches and desktop entries; a class with the open-command suffix goes from that id to its Exec
 * line. Opening a key already runs the whole lookup to learn whether it exists, and queryValue
 * runs it again. The calculator search and the command-line splitter stand apart from this path.
 */
#include "platform/Registry.h"

#include "platform/ProfileStrings.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>

namespace platform::registry {
namespace {

const QString ComandoApri = QStringLiteral("\\shell\\open\\command");
const QString ClasseEseguibili = QStringLiteral("exefile");

// The variable is a colon-separated list, so "ubuntu:GNOME" gives "ubuntu" and "gnome", the
// lower-case form used in names such as gnome-mimeapps.list.
QStringList desktopCorrenti() {
    QStringList out;
    const auto parti = qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts);
    for (const QString& d : parti)
        out << d.toLower();
    return out;
}

QStringList cartelleApplicazioni() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

// mimeapps.list files, the most important first.
QStringList fileMimeApps() {
    QStringList cartelle = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    // Configuration folders come before data folders, and in each folder the desktop's own file
    // before the general one. applicazionePerMime takes the first match, so this order decides
    // which application wins.
    cartelle += cartelleApplicazioni();
    const QStringList desktop = desktopCorrenti();
    QStringList out;
    for (const QString& c : cartelle) {
        for (const QString& d : desktop)
            out << QDir(c).filePath(d + QStringLiteral("-mimeapps.list"));
        out << QDir(c).filePath(QStringLiteral("mimeapps.list"));
    }
    return out;
}

const QString SezioneVoce = QStringLiteral("Desktop Entry");

// Finds the file of a desktop id, or "" when there is none. A dash may stand for a subfolder, so
// "kde-foo.desktop" is tried as such and then as "kde/foo.desktop", in each folder before the next
// one.
QString fileDesktop(const QString& id) {
    if (id.isEmpty() || id.contains(u'/') || !id.endsWith(QStringLiteral(".desktop"))) return {};
    for (const QString& c : cartelleApplicazioni()) {
        QStringList candidati{QDir(c).filePath(id)};
        for (qsizetype i = id.indexOf(u'-'); i > 0; i = id.indexOf(u'-', i + 1)) {
            QString sotto = id;
            sotto[i] = u'/';
            candidati << QDir(c).filePath(sotto);
        }
        for (const QString& f : candidati) {
            if (!QFileInfo(f).isFile()) continue;
            const auto nascosto = readProfileString(f, SezioneVoce, QStringLiteral("Hidden"));
            // A hidden entry ends the search instead of passing to the next folder, so an entry in
            // an earlier folder can switch off one of the same id further on.
            if (nascosto && nascosto->compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
                return {};
            return f;
        }
    }
    return {};
}

QStringList elenco(const std::optional<QString>& valore) {
    return valore ? valore->split(u';', Qt::SkipEmptyParts) : QStringList();
}

// Explicit defaults from all list files come first, then added associations, then what the
// installed entries declare. Ids without a usable desktop file are passed over, so a stale default
// does not block a later choice.
QString applicazionePerMime(const QString& mime) {
    const QStringList files = fileMimeApps();
    QSet<QString> tolte;
    for (const QString& f : files) {
        for (const QString& id :
             elenco(readProfileString(f, QStringLiteral("Default Applications"), mime)))
            if (!tolte.contains(id.trimmed()) && !fileDesktop(id.trimmed()).isEmpty())
                return id.trimmed();
        // Collected after this file's defaults are tested: a removal bars the id from the defaults
        // of less important files, not from those of its own.
        for (const QString& id :
             elenco(readProfileString(f, QStringLiteral("Removed Associations"), mime)))
            tolte.insert(id.trimmed());
    }
    for (const QString& f : files)
        for (const QString& id :
             elenco(readProfileString(f, QStringLiteral("Added Associations"), mime)))
            if (!tolte.contains(id.trimmed()) && !fileDesktop(id.trimmed()).isEmpty())
                return id.trimmed();
    for (const QString& c : cartelleApplicazioni()) {
        const QString cache = QDir(c).filePath(QStringLiteral("mimeinfo.cache"));
        for (const QString& id :
             elenco(readProfileString(cache, QStringLiteral("MIME Cache"), mime)))
            if (!tolte.contains(id.trimmed()) && !fileDesktop(id.trimmed()).isEmpty())
                return id.trimmed();
        // The entries are read directly as well, so an application missing from the cache is still
        // found; sorting by name keeps the choice stable.
        const QStringList voci =
            QDir(c).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString& id : voci) {
            const auto tipi =
                readProfileString(QDir(c).filePath(id), SezioneVoce, QStringLiteral("MimeType"));
            if (elenco(tipi).contains(mime, Qt::CaseInsensitive) && !tolte.contains(id) &&
                !fileDesktop(id).isEmpty())
                return id;
        }
    }
    return {};
}

// Only the name counts, no file needs to exist: ".pdf" is looked up as "file.pdf". A lone "." or
// anything with a path separator has no class.
std::optional<QString> classePerEstensione(const QString& estensione) {
    if (estensione.compare(QStringLiteral(".exe"), Qt::CaseInsensitive) == 0)
        return ClasseEseguibili;
    if (estensione.size() < 2 || estensione.contains(u'/') || estensione.contains(u'\\'))
        return std::nullopt;
    static const QMimeDatabase db;
    const QMimeType tipo =
        db.mimeTypeForFile(QStringLiteral("file") + estensione, QMimeDatabase::MatchExtension);
    if (!tipo.isValid() || tipo.isDefault()) return std::nullopt;
    QStringList nomi{tipo.name()};
    nomi += tipo.aliases();
    // Aliases and parent types serve as fallbacks, so a source-code type without an application of
    // its own can open in one for text/plain. The generic octet-stream type is skipped below,
    // since it says nothing about the contents.
    nomi += tipo.allAncestors();
    for (const QString& n : nomi) {
        if (n == QStringLiteral("application/octet-stream")) continue;
        const QString id = applicazionePerMime(n);
        if (!id.isEmpty()) return id;
    }
    return std::nullopt;
}

// The general escapes of desktop-entry values (\s \n \t \r \\); the quoting of Exec stays.
QString togliEscape(const QString& s) {
    QString out;
    for (qsizetype i = 0; i < s.size(); ++i) {
        // An unknown escape keeps its backslash, as does one at the very end, so \" reaches
        // splitCommandLine intact.
        if (s.at(i) == u'\\' && i + 1 < s.size()) {
            const QChar c = s.at(i + 1);
            if (c == u's') {
                out += u' ';
                ++i;
                continue;
            }
            if (c == u'n') {
                out += u'\n';
                ++i;
                continue;
            }
            if (c == u't') {
                out += u'\t';
                ++i;
                continue;
            }
            if (c == u'r') {
                out += u'\r';
                ++i;
                continue;
            }
            if (c == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        }
        out += s.at(i);
    }
    return out;
}

// The Exec line with its file code written "%1" (the first one; the others and the codes for
// icon, name and location are dropped).
QString comandoDaExec(const QString& exec) {
    // For example, "app -i %i %U" becomes "app -i  %1": the icon code vanishes and the blanks
    // around it stay.
    QString out;
    bool fatto = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        if (exec.at(i) != u'%' || i + 1 >= exec.size()) {
            out += exec.at(i);
            continue;
        }
        const QChar c = exec.at(++i);
        // A literal percent stays doubled, which keeps it distinct from the placeholder.
        if (c == u'%') {
            out += QStringLiteral("%%");
        } else if (c == u'f' || c == u'F' || c == u'u' || c == u'U') {
            if (!fatto) out += QStringLiteral("%1");
            fatto = true;
        } else if (QStringLiteral("ickdDnNvm").contains(c)) {
        } else {
            out += u'%';
            out += c;
        }
    }
    return out;
}

std::optional<QString> comandoPerClasse(const QString& classe) {
    if (classe.compare(ClasseEseguibili, Qt::CaseInsensitive) == 0)
        return QStringLiteral("\"%1\" %*");
    const QString f = fileDesktop(classe);
    if (f.isEmpty()) return std::nullopt;
    // Quotes must stay: from "/opt/a b" "%f" with both words quoted, stripping the outer pair
    // would leave the inner quotes pairing the wrong text.
    const auto exec = readProfileString(f, SezioneVoce, QStringLiteral("Exec"), false);
    if (!exec || exec->isEmpty()) return std::nullopt;
    return comandoDaExec(togliEscape(*exec));
}

}  // namespace

// Knows three shapes of path: an extension, a class followed by the open command, and "", the root
// itself, which is open but has no value. Any other path gives a closed key.
Key openClassesRoot(const QString& path) {
    Key k{path, false};
    if (path.startsWith(u'.') && !path.contains(u'\\'))
        k.open = classePerEstensione(path).has_value();
    else if (path.endsWith(ComandoApri, Qt::CaseInsensitive))
        k.open = comandoPerClasse(path.left(path.size() - ComandoApri.size())).has_value();
    else
        k.open = path.isEmpty();
    return k;
}

std::optional<QString> queryValue(const Key& key, const QString& name) {
    // Only the default value exists here, so a named value gives nullopt even on an open key.
    if (!key.open || !name.isEmpty()) return std::nullopt;
    if (key.path.startsWith(u'.') && !key.path.contains(u'\\'))
        return classePerEstensione(key.path);
    if (key.path.endsWith(ComandoApri, Qt::CaseInsensitive))
        return comandoPerClasse(key.path.left(key.path.size() - ComandoApri.size()));
    return std::nullopt;
}

QStringList calculatorCandidates() {
    QStringList tutti{QStringLiteral("gnome-calculator"),
                      QStringLiteral("kcalc"),
                      QStringLiteral("mate-calc"),
                      QStringLiteral("galculator"),
                      QStringLiteral("qalculate-gtk"),
                      QStringLiteral("qalculate-qt"),
                      QStringLiteral("xcalc")};
    QStringList preferiti;
    for (const QString& d : desktopCorrenti()) {
        if (d == u"kde"_qs || d == u"plasma"_qs || d == u"lxqt"_qs)
            preferiti << QStringLiteral("kcalc");
        if (d == u"gnome"_qs || d == u"unity"_qs || d == u"budgie"_qs || d == u"cinnamon"_qs ||
            d == u"pantheon"_qs)
            preferiti << QStringLiteral("gnome-calculator");
        if (d == u"mate"_qs) preferiti << QStringLiteral("mate-calc");
        if (d == u"xfce"_qs || d == u"lxde"_qs) preferiti << QStringLiteral("galculator");
    }
    // Preferred programs leave the general list before the two are joined, so each name appears
    // once. On KDE the order is kcalc, gnome-calculator, mate-calc and so on.
    for (const QString& p : preferiti)
        tutti.removeAll(p);
    preferiti.removeDuplicates();
    return preferiti + tutti;
}

QString programForWindowsName(const QString& name) {
    QString base = name;
    // Either separator may end the folder part, so "C:\WINDOWS\CALC.EXE" is reduced to "CALC.EXE"
    // and matches without regard to case.
    const qsizetype sep = std::max(base.lastIndexOf(u'/'), base.lastIndexOf(u'\\'));
    if (sep >= 0) base = base.mid(sep + 1);
    if (base.compare(QStringLiteral("calc.exe"), Qt::CaseInsensitive) != 0) return {};
    for (const QString& p : calculatorCandidates()) {
        const QString path = QStandardPaths::findExecutable(p);
        if (!path.isEmpty()) return path;
    }
    return {};
}

// Quotes group text but do not end an argument: app "a b"c "" gives "app", "a bc" and an empty
// argument. An unclosed quote runs to the end of the text.
QStringList splitCommandLine(const QString& command) {
    QStringList args;
    QString corrente;
    bool inArg = false;
    bool virgolette = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command.at(i);
        if (virgolette) {
            // Inside quotes a backslash escapes only these four characters and is otherwise kept;
            // outside quotes it is an ordinary character.
            if (c == u'\\' && i + 1 < command.size() &&
                QStringLiteral("\"`$\\").contains(command.at(i + 1))) {
                corrente += command.at(++i);
            } else if (c == u'"') {
                virgolette = false;
            } else {
                corrente += c;
            }
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArg) args << corrente;
            corrente.clear();
            inArg = false;
        } else if (c == u'"') {
            virgolette = true;
            // Set at the opening quote, so that "" counts as an argument although it adds no
            // character.
            inArg = true;
        } else {
            corrente += c;
            inArg = true;
        }
    }
    if (inArg) args << corrente;
    return args;
}

}  // namespace platform::registry
