#pragma once

#include "AppSettings.h"
#include "Connection.h"
#include "FontRules.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

// The built dictionary the benchmarks read: QINGWU_DIST, or the repository's dist/.
inline QString benchDistFolder() {
    const QByteArray env = qgetenv("QINGWU_DIST");
    return QString::fromLocal8Bit(env.isEmpty() ? QByteArray(QINGWU_DIST_DEFAULT) : env) + QLatin1Char('/');
}

inline AppSettings benchSettings() {
    return AppSettings::load(benchDistFolder() + QStringLiteral("qingwu.ini"));
}

// A connection to the main dictionary, keyed as the program keys it.
inline void keyMainDictionary(Connection& c) {
    c.setDatabase(benchDistFolder() + QStringLiteral("hanzi.dbx"));
    c.setSpecificOption(QStringLiteral("EncryptionAlgorithm"), QStringLiteral("leAES256"));
    c.setSpecificOption(QStringLiteral("EncryptionKey"), benchSettings().databaseKey);
}

// The face rules the program loads at start, from the same folder: without them the face names
// the windows ask for resolve to the system's substitutes.
inline void loadBenchFontRules() {
    if (!FontRules::load(FontRules::pathIn(benchDistFolder())))
        fprintf(stderr, "font rules not loaded from %s\n", qPrintable(FontRules::pathIn(benchDistFolder())));
}
