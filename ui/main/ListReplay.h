#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// A list of characters given by their ids, for a list whose own statement cannot run again (the
// component search's, over a scratch table that a later search refills). The ids are bound as
// one text of fixed-width numbers, whatever their count: the engine limits the number of bound
// values, not their length.
namespace ListReplay {

struct Statement {
    QString sql;
    QVariantList params;
};

// Lists `ids` in their order, with the columns of the component search's list (id, id, 汉字),
// from `table` (a table with the columns id and zi); without one, from the image-only characters
// when the first id is one of theirs, else from the indexed ones. Ids that are not decimal numbers
// of at most seven digits are left out. The third parameter is `matched`, how many the list was
// taken from (its ids when negative), for a probe that asks whether the list was cut:
// "select 1 where ?3 > …".
Statement ofIds(const QStringList& ids, int matched = -1, const QString& table = {});

} // namespace ListReplay
