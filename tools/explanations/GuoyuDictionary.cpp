/*
 * Loads the 國語小字典 JSON into a flat entry list with an index from each character to its entry
 * positions, then attaches to each entry the headword pictures its text uses. The three entries
 * overloads read back through that index.
 */
#include "GuoyuDictionary.h"

#include "BuildError.h"
#include "GuoyuText.h"
#include "Zhuyin.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>

QString GuoyuDictionary::attribution() {
    return QStringLiteral(
        "中華民國教育部（Ministry of Education, R.O.C.）。《國語小字典》（版本編號：2019_20241223）"
        "網址：http://dict.mini.moe.edu.tw");
}

void GuoyuDictionary::addJson(const QByteArray& json, const QString& pathForErrors) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // A parse error, or any top-level value other than an array, throws BuildError with the path
    // and offset.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        throw BuildError(QStringLiteral("%1: not a JSON array of entries (%2 at offset %3)")
                             .arg(pathForErrors, error.errorString())
                             .arg(error.offset));
    const QJsonArray array = document.array();
    for (const QJsonValue& value : array) {
        // A value that is not an object gives an empty object, so it is skipped and counted like
        // an incomplete one.
        const QJsonObject o = value.toObject();
        GuoyuEntry e;
        e.character = o.value(QLatin1String("id")).toString();
        e.zhuyin = o.value(QLatin1String("non_radical_stroke_count")).toString();
        e.text = o.value(QLatin1String("bopomofo")).toString();
        if (e.character.isEmpty() || e.zhuyin.isEmpty() || e.text.isEmpty()) {
            ++m_skipped;
            continue;
        }
        // The index is recorded before appending, so it equals the entry's position in m_entries;
        // repeated calls keep adding to both.
        m_byCharacter[e.character].append(m_entries.size());
        m_entries.append(e);
    }
    // Pictures are collected over all entries loaded so far, including those from earlier calls,
    // and each entry keeps only the references its own text contains.
    const QHash<QString, QString> pictures = GuoyuText::headwordPictures(m_entries);
    for (GuoyuEntry& e : m_entries) {
        for (auto it = pictures.constBegin(); it != pictures.constEnd(); ++it) {
            if (e.text.contains(it.key()))
                e.pictures.insert(it.key(), it.value());
        }
    }
}

QVector<GuoyuEntry> GuoyuDictionary::entries(const QString& character) const {
    QVector<GuoyuEntry> out;
    for (int i : m_byCharacter.value(character))
        out.append(m_entries[i]);
    return out;
}

QVector<GuoyuEntry> GuoyuDictionary::entries(const QString& character, const QString& firstPinyin) const {
    QVector<GuoyuEntry> out = entries(character);
    // stable_partition keeps file order both among the matching entries and among the others.
    std::stable_partition(out.begin(), out.end(),
                          [&](const GuoyuEntry& e) { return Zhuyin::toPinyin(e.zhuyin) == firstPinyin; });
    return out;
}

QVector<GuoyuEntry> GuoyuDictionary::entries(const QString& character, const QStringList& readings) const {
    QVector<GuoyuEntry> out = entries(character);
    auto place = [&](const GuoyuEntry& e) {
        // A reading absent from `readings` gets its size, so it sorts after every listed one.
        const int at = readings.indexOf(Zhuyin::toPinyin(e.zhuyin));
        return at < 0 ? readings.size() : at;
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const GuoyuEntry& a, const GuoyuEntry& b) { return place(a) < place(b); });
    return out;
}
