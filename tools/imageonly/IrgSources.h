#pragma once

#include <QString>
#include <QVector>

// The IRG source references of an ideograph (Unihan kIRG_*Source), named for a Chinese reader:
// the letters of a source say whose submission the character came from, and its document code
// ("GHZR-10110.18", "UK-02764") where in that submission it lies.
namespace IrgSources {

struct Reference {
    QString source; // the letters between "kIRG_" and "Source": "G", "UK", "KP"
    QString code;   // the value as Unihan gives it
};

// "G" → "中国大陆", "UK" → "英国"; an unknown source stays as it is.
QString sourceName(const QString& source);

// "中国大陆 GHZR-10110.18；英国 UK-02764".
QString describe(const QVector<Reference>& references);

} // namespace IrgSources
