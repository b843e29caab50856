#pragma once

#include "VariantEntry.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QString>
#include <QVector>
#include <optional>

// The add-on's pages, made on request from its entries: "index.htm" (also "/"), one style
// sheet, one page per radical and one per character. Nothing is read from disk here, so a
// request can reach nothing but these pages.
//
// Request paths are matched as the client sent them, still percent-encoded: only the exact
// spellings below are pages, and everything else (an unknown name, "..", an encoded character,
// an upper-case letter, a path longer than kMaxPathLength) is no page.
//   /  /index.htm  /style.css  /bs/<radical>.htm  /yiti<c>/fr<c>/fr<name>.htm
// where <c> is the first character of <name>.
// Threading: read-only after construction; any thread.
class VariantSite {
public:
    static constexpr int kMaxPathLength = 64;

    struct Page {
        QByteArray body;
        QByteArray mimeType;
    };

    explicit VariantSite(QVector<VariantEntry> entries);

    std::optional<Page> page(QStringView path) const;

    // The path of a character's page, without the leading "/": "yiti9/fr9/fr9580.htm".
    static QString pagePath(const QString& name);
    int entryCount() const { return m_entries.size(); }

private:
    QByteArray indexPage() const;
    QByteArray radicalPage(int radical) const;
    QByteArray characterPage(const VariantEntry& entry) const;
    QString link(const QString& name) const;

    QVector<VariantEntry> m_entries;
    QHash<QString, int> m_byName;
    QMap<int, QVector<int>> m_byRadical; // radical → entries, by residual strokes, then code point
};
