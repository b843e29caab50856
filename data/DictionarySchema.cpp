#include "DictionarySchema.h"

namespace DictionarySchema {

QStringList mainTables() {
    return {
        QStringLiteral(
            "create table ziindex (id INTEGER PRIMARY KEY, zi TEXT, ucode TEXT, bishun TEXT, "
            "bhs INTEGER, wu86 TEXT, zmf TEXT, kangxiu TEXT, shuowenu TEXT, hydzd INTEGER, cypm INTEGER)"),
        QStringLiteral("create table zidian (id INTEGER PRIMARY KEY, zi TEXT, ucode TEXT, cj TEXT, fc TEXT, "
                       "jb TEXT, bs TEXT, cypm INTEGER, bhs INTEGER)"),
        QStringLiteral("create table zipy (id INTEGER, yin TEXT, zi TEXT, bhs INTEGER, cypm INTEGER)"),
        QStringLiteral(
            "create table zihai6 (id INTEGER PRIMARY KEY, zi TEXT, zmf TEXT, bs TEXT, bhs INTEGER, "
            "js TEXT, ym INTEGER, sx TEXT)"),
        QStringLiteral("create table zibujian (a TEXT, cnt INTEGER, b TEXT)"),
        QStringLiteral("create table zibujian2 (a TEXT, cnt INTEGER, b TEXT)"),
        QStringLiteral("create table zibujian3 (bhs INTEGER, bs TEXT)"),
        QStringLiteral("create table zdbs (bhs INTEGER, bs TEXT)"),
        QStringLiteral("create table yitizi (zi TEXT, u TEXT, ucode TEXT)"),
        QStringLiteral("create table tmp (zi TEXT)"),
        // The explanation search reads every explanation: a table of only the rows that have
        // one, and of only the columns that search lists, is a few times fewer pages to decrypt
        // than zidian. The triggers keep it equal to those rows and columns of zidian; the
        // dictionary tool then adds the Chinese explanation of each character to its row, so
        // that one scan finds either.
        QStringLiteral("create table zidian_jb (id INTEGER PRIMARY KEY, zi TEXT, jb TEXT, cypm INTEGER)"),
        QStringLiteral(
            "create trigger zidian_jb_insert after insert on zidian when new.jb is not null begin "
            "insert into zidian_jb (id, zi, jb, cypm) values (new.id, new.zi, new.jb, new.cypm); end"),
        QStringLiteral("create trigger zidian_jb_delete after delete on zidian begin "
                       "delete from zidian_jb where id=old.id; end"),
        QStringLiteral("create trigger zidian_jb_update after update on zidian begin "
                       "delete from zidian_jb where id=old.id; "
                       "insert into zidian_jb (id, zi, jb, cypm) select new.id, new.zi, new.jb, new.cypm "
                       "where new.jb is not null; "
                       "end"),
        QStringLiteral("create table guoyu (zi TEXT, zhuyin TEXT, pinyin TEXT, js TEXT)"),
        QStringLiteral("create table fanti (zi TEXT PRIMARY KEY, fanti TEXT)"),
    };
}

namespace {
// The condition that a value of `b` is not one unified ideograph. The index and the statement
// that reads it share this text: the engine uses a partial index only for a statement whose
// condition repeats the index's.
QString notUnifiedIdeograph() {
    QStringList ranges;
    for (const CodePointRange& range : kUnifiedIdeographs)
        ranges << QStringLiteral("b between '%1' and '%2'")
                      .arg(QString::fromUcs4(&range.first, 1), QString::fromUcs4(&range.last, 1));
    return QStringLiteral("not (length(b)=1 and (") + ranges.join(QStringLiteral(" or ")) +
           QStringLiteral("))");
}
} // namespace

QString otherComponentValues(const QString& table) {
    return QStringLiteral("select distinct b from ") + table + QStringLiteral(" where ") +
           notUnifiedIdeograph();
}

QStringList mainIndexes() {
    return {
        // The component search's list joins tmp by character and sorts by commonness: with the
        // rank in the index, the join reads the index alone.
        QStringLiteral("create index ziindex_zi on ziindex (zi, cypm)"),
        // The full list reads id and zi of every row in id order: a narrow covering index
        // instead of the whole rows.
        QStringLiteral("create index ziindex_id_zi on ziindex (id, zi)"),
        QStringLiteral("create index ziindex_ucode on ziindex (ucode)"),
        QStringLiteral("create index ziindex_bishun on ziindex (bishun collate nocase)"),
        // The code searches list by code and then by commonness: the index gives both orders, so
        // a search stops at its cap without sorting every match.
        QStringLiteral("create index ziindex_wu86 on ziindex (wu86 collate nocase, cypm)"),
        QStringLiteral("create index ziindex_bhs on ziindex (bhs, cypm)"),
        QStringLiteral("create index zidian_ucode on zidian (ucode)"),
        QStringLiteral("create index zidian_cj on zidian (cj collate nocase, cypm)"),
        QStringLiteral("create index zidian_fc on zidian (fc collate nocase, cypm)"),
        // The radical search lists by strokes, then by commonness.
        QStringLiteral("create index zidian_bs on zidian (bs, bhs, cypm)"),
        QStringLiteral("create index zipy_yin on zipy (yin, bhs, cypm)"),
        QStringLiteral("create index zibujian_a on zibujian (a, cnt, b)"),
        QStringLiteral("create index zibujian2_a on zibujian2 (a, cnt, b)"),
        // Whether a character holds a component, for the component search with several of them:
        // the lookups for one component stay within the few pages of that component.
        QStringLiteral("create index zibujian_ab on zibujian (a, b, cnt)"),
        QStringLiteral("create index zibujian2_ab on zibujian2 (a, b, cnt)"),
        QStringLiteral("create index zibujian_other on zibujian (b) where ") + notUnifiedIdeograph(),
        QStringLiteral("create index zibujian2_other on zibujian2 (b) where ") + notUnifiedIdeograph(),
        QStringLiteral("create index zibujian3_bhs on zibujian3 (bhs)"),
        QStringLiteral("create index zdbs_bhs on zdbs (bhs)"),
        QStringLiteral("create index yitizi_zi on yitizi (zi)"),
        QStringLiteral("create unique index guoyu_zi on guoyu (zi, zhuyin)"),
    };
}

QStringList mainStatistics() {
    return {
        QStringLiteral("analyze"),
        QStringLiteral("delete from sqlite_stat1 where tbl='tmp'"),
        QStringLiteral("insert into sqlite_stat1 (tbl, idx, stat) values ('tmp', NULL, '100')"),
    };
}

QStringList mainJournal() {
    return {QStringLiteral("pragma journal_mode=wal")};
}

QStringList scratchStandIns() {
    // Without statistics the planner already walks the small temporary table and looks each
    // candidate up by index.
    return {QStringLiteral("create temp table tmp (zi TEXT)")};
}

QStringList bodiesTables() {
    return {QStringLiteral("create table hanzi (id INTEGER PRIMARY KEY, body TEXT)")};
}

QStringList bodiesIndexes() {
    return {};
}

} // namespace DictionarySchema
