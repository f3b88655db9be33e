/*
 * Rewrites one Jet SQL text into SQLite's dialect in a single left-to-right pass, without parsing
 * it. Literals, bracketed names, words and single characters are copied to the output in turn, and
 * the last word or symbol is remembered so that pairs such as GROUP BY are recognised. The pass
 * also notes where the outermost grouping terms lie, and an ORDER BY over the same terms is added
 * at the end if the text has none.
 */
#include "platform/dao/DaoInternal.h"

#include <QHash>

namespace dao::detail {

namespace {

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Functions of the store's SQL that SQLite spells otherwise (same arguments); LCase and UCase are
// the store's own functions of those names.
QString sqliteFunction(const QString& word) {
    static const QHash<QString, QString> names = {
        {QStringLiteral("len"), QStringLiteral("length")},
        {QStringLiteral("mid"), QStringLiteral("substr")},
        {QStringLiteral("trim"), QStringLiteral("trim")},
        {QStringLiteral("ltrim"), QStringLiteral("ltrim")},
        {QStringLiteral("rtrim"), QStringLiteral("rtrim")},
    };
    // An unknown word gives an empty string, which translate takes to mean that the call is copied
    // as written.
    return names.value(word.toLower());
}

}  // namespace

// resolve maps a name to the spelling to use, and may be empty. It is also handed keywords such as
// SELECT, so it must return a word it does not know unchanged: one that comes back different is
// written as a quoted identifier.
QString translate(const QString& jet, const std::function<QString(const QString&)>& resolve) {
    QString out;
    out.reserve(jet.size() + 16);
    QString lastWord;  // last keyword or identifier seen, upper-cased
    int depth = 0;
    int groupStart = -1, groupEnd = -1;
    bool hasOrder = false;
    const int n = static_cast<int>(jet.size());
    auto word = [&](const QString& w) { lastWord = w.toUpper(); };
    for (int i = 0; i < n;) {
        const QChar c = jet[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A Jet string literal in either quote; SQLite's is in single quotes.
            QString lit;
            int j = i + 1;
            for (; j < n; ++j) {
                if (jet[j] == c) {
                    if (j + 1 < n && jet[j + 1] == c) {
                        // A doubled quote stands for one: "say ""hi""" is gathered as say "hi" and
                        // written as 'say "hi"'.
                        lit += c;
                        ++j;
                        continue;
                    }
                    break;
                }
                lit += jet[j];
            }
            if (j >= n) raise(err::SyntaxError, jet);
            lit.replace(QLatin1Char('\''), QStringLiteral("''"));
            out += QLatin1Char('\'') + lit + QLatin1Char('\'');
            // A marker that matches no keyword, so that a literal 'DELETE' or 'GROUP' cannot pass
            // for one in the tests on lastWord.
            word(QStringLiteral("'"));
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const int close = jet.indexOf(QLatin1Char(']'), i + 1);
            if (close < 0) raise(err::SyntaxError, jet);
            const QString name = jet.mid(i + 1, close - i - 1);
            out += quoteId(resolve ? resolve(name) : name);
            word(QStringLiteral("[]"));
            i = close + 1;
            continue;
        }
        if (isWordChar(c)) {
            int j = i;
            while (j < n && isWordChar(jet[j]))
                ++j;
            const QString w = jet.mid(i, j - i);
            const QString up = w.toUpper();
            int k = j;
            while (k < n && jet[k].isSpace())
                ++k;
            const bool call = k < n && jet[k] == QLatin1Char('(');
            const QString fn = call ? sqliteFunction(w) : QString();
            if (!fn.isEmpty()) {
                out += fn;
            } else if (up == QLatin1String("DISTINCTROW")) {
                out += QStringLiteral("DISTINCT");
            } else if (!c.isDigit() && !call && resolve) {
                const QString r = resolve(w);
                out += r == w ? w : quoteId(r);
            } else {
                out += w;
            }
            if (depth == 0) {
                if (up == QLatin1String("BY") && lastWord == QLatin1String("GROUP")) {
                    groupStart = static_cast<int>(out.size());
                } else if (up == QLatin1String("BY") && lastWord == QLatin1String("ORDER")) {
                    hasOrder = true;
                }
                // The word was appended just before, so taking its length off gives the offset
                // where the grouping terms end. Subqueries do not get here, since depth is above
                // zero inside them.
                if (groupStart >= 0 && groupEnd < 0 &&
                    (up == QLatin1String("HAVING") || up == QLatin1String("ORDER") ||
                     up == QLatin1String("LIMIT") || up == QLatin1String("UNION")))
                    groupEnd = static_cast<int>(out.size() - w.size());
            }
            word(w);
            i = j;
            continue;
        }
        if (c == QLatin1Char('*') && lastWord == QLatin1String("DELETE")) {
            // DELETE * FROM: SQLite names no columns there.
            ++i;
            continue;
        }
        if (c == QLatin1Char('&')) {
            out += QStringLiteral("||");
            ++i;
            continue;
        }
        if (c == QLatin1Char('(')) ++depth;
        if (c == QLatin1Char(')')) --depth;
        // Spaces leave lastWord alone, so GROUP and BY pair up across them; in Count(*) the
        // parenthesis replaces the word, and the star is kept.
        if (!c.isSpace()) word(QString(c));
        out += c;
        ++i;
    }
    // Strip the closing semicolons: one statement per text.
    while (!out.isEmpty() && (out.back().isSpace() || out.back() == QLatin1Char(';')))
        out.chop(1);
    // Groups come in ascending order of the grouping terms.
    if (groupStart >= 0 && !hasOrder) {
        // GROUP BY City HAVING Count(*) > 1 gets ORDER BY City after the HAVING condition. The
        // closing semicolons have to be gone by now, or the new clause would land behind them.
        const int end = groupEnd >= 0 ? groupEnd : static_cast<int>(out.size());
        const QString terms = out.mid(groupStart, end - groupStart).trimmed();
        if (!terms.isEmpty()) out += QStringLiteral(" ORDER BY ") + terms;
    }
    return out;
}

}  // namespace dao::detail
