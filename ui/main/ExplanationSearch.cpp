#include "ExplanationSearch.h"

#include "Connection.h"

#include <QStringList>

namespace ExplanationSearch {

void setUp(Connection& dictionary, bool fillCache) {
    dictionary.setSpecificOption(QStringLiteral("TextMatch"), QStringLiteral("True"));
    // The explanations take about 3.5 MB of pages; the engine's default cache is 2 MB.
    QStringList statements = {QStringLiteral("pragma cache_size = -8000")};
    // Every text is read whole (a match needs it), with the pages it overflows into.
    if (fillCache)
        statements << QStringLiteral("select count(*) from zidian_jb where jb glob '*'");
    dictionary.setSessionStatements(statements);
}

} // namespace ExplanationSearch
