#pragma once

#include <QHash>
#include <QString>

// The radicals of CJKRadicals.txt ("85; 2F54; 6C34", "120'; 2EB0; 7E9F"): the radical number,
// with "'" for a simplified form, mapped to the unified ideograph of its third field, which is
// how the dictionary writes a radical (so that the radical picker and the radical search agree).
class RadicalTable {
public:
    void addText(QStringView text);
    // "85" → "水", "120'" → "纟"; empty when the number is unknown.
    QString ideograph(const QString& radicalNumber) const;
    int size() const { return m_ideographs.size(); }

private:
    QHash<QString, QString> m_ideographs;
};
