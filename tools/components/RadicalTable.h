#pragma once

#include <QHash>
#include <QString>
#include <QVector>

// The radicals of CJKRadicals.txt ("85; 2F54; 6C34", "120'; 2EB0; 7E9F"): the radical number,
// with "'" for a simplified form, its radical character, and the unified ideograph of its third
// field, which is how the dictionary writes a radical (so that the radical picker and the radical
// search agree). The file is read here once; the equivalents and the radical forms build on it.
class RadicalTable {
public:
    struct Radical {
        QString number;
        char32_t character = 0; // U+2F54; 0 when the field is empty
        char32_t ideograph = 0; // U+6C34
    };

    void addText(QStringView text);
    // "85" → "水", "120'" → "纟"; empty when the number is unknown.
    QString ideograph(const QString& radicalNumber) const;
    // 0 when the number is unknown.
    char32_t character(const QString& radicalNumber) const;
    // Every line read, in the file's order.
    const QVector<Radical>& radicals() const { return m_radicals; }
    int size() const { return m_byNumber.size(); }

private:
    const Radical* find(const QString& radicalNumber) const;
    QVector<Radical> m_radicals;
    QHash<QString, int> m_byNumber; // the last line of a number stands
};
