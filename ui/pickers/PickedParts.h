#pragma once

#include <QString>
#include <QStringList>

// The parts picked in the component picker for the search being put together. The picker
// writes their text into the search box and searches after every change; a box whose text is no
// longer theirs (typed over, or filled by a search in another mode) means the reader has moved
// on, and the next part starts a new set.
// Widget-free, so that the rule is tested alone.
class PickedParts {
public:
    // Adds a part to the set, after starting a new set when the box no longer holds the set's
    // text or `searchedSince` says another search has run since the last part.
    void pick(const QString& part, const QString& boxText, bool searchedSince);
    // Takes back the last part; false when there was none.
    bool takeBack();
    void clear() { m_parts.clear(); }

    bool isEmpty() const { return m_parts.isEmpty(); }
    const QStringList& parts() const { return m_parts; }
    // What goes into the search box.
    QString text() const { return m_parts.join(QString()); }

private:
    QStringList m_parts;
};
