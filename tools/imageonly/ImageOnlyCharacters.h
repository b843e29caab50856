#pragma once

#include "DescriptionSequences.h"
#include "ImageOnlyUnihan.h"
#include "RadicalForms.h"
#include "RadicalTable.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <functional>

class Decomposition;
class StatementExecutor;

// One row of zihai6, with the components zibujian2 lists for it.
struct ImageCharRecord {
    int id = 0;
    char32_t codePoint = 0;
    QString zi;
    QString bs; // the radical's ideograph, as zdbs writes it
    int bhs = 0;
    QString js;
    int ym = 0; // page in the Hanyu Da Zidian, second edition; 0 for none
    QString sx; // position on that page
    QMap<QString, int> components;
};

// The image-only characters: Extensions G and H, which no indexed id is left for and which the
// program shows only as pictures. Ids run from 90001 in code-point order over the characters
// that an installed face draws; a character without a picture would be of no use to anyone.
class ImageOnlyCharacters {
public:
    static constexpr int kFirstId = 90001;

    struct Sources {
        const ImageOnlyUnihan* unihan = nullptr;
        const RadicalTable* radicals = nullptr;
        const RadicalForms* radicalForms = nullptr;
        const DescriptionSequences* descriptions = nullptr;
        const Decomposition* decomposition = nullptr; // deeper components of the described parts
    };
    using Drawable = std::function<bool(const QString&)>;

    // Without `drawable` every character is kept.
    static QVector<ImageCharRecord> build(const Sources& sources, const Drawable& drawable = {});

    // "GHZR-74163.01" → page 4163, position "1" (the volume digit is dropped: the second
    // edition numbers its pages through all volumes). Other sources: page 0.
    struct PageReference {
        int page = 0;
        QString position;
    };
    static PageReference hanyuSecondEdition(const QStringList& sources);

    // The entry text: the English definition where Unihan has one, the code point with its
    // block, and the source references, one labelled line each, joined by "<br>".
    static QString explanation(char32_t codePoint, const ImageOnlyUnihan::Entry& entry);

    // Inserts the rows of zihai6 and zibujian2; runs inside the caller's transaction.
    static void insert(StatementExecutor& executor, const QVector<ImageCharRecord>& records);
};
