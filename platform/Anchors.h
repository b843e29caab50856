#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps children at their anchored distances when their parent is resized, measured against
// the parent's design size:
//   left+right stretches, right alone moves with the right edge, neither keeps the horizontal
//   centre at the same fraction of the parent's width (rounded to the nearest pixel);
//   the same vertically with top and bottom.
// A child aligned to the bottom spans the full width at a fixed height.
// Lifetime: installed on the parent, owned by it; children must be registered after they have
// their design geometry.
class Anchors : public QObject {
    Q_OBJECT
public:
    enum Edge { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    Anchors(QWidget* parent, QSize designSize);

    void add(QWidget* child, int edges);
    void alignBottom(QWidget* child);
    // When the program moves or resizes an anchored child itself (a drag, a caption that
    // changes a label's width), its new place becomes the one that anchors keep. Children are
    // watched for that; calling this directly does the same at once.
    void childMoved(QWidget* child);
    void apply();

    // The geometry for a design rectangle at a given parent size; exposed for tests.
    static QRect place(const QRect& design, int edges, QSize designParent, QSize parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QRect design;
        QRect applied; // where the anchors last put the child
        int edges = Left | Top;
        bool alignBottom = false;
    };
    QWidget* m_parent;
    QSize m_designSize;
    QHash<QWidget*, Entry> m_entries;
};
