#pragma once

#include "GuoyuDictionary.h"

#include <QHash>
#include <QPair>
#include <QStringList>
#include <QVector>

class UnihanData;

// Which 國語小字典 entries a character's page shows, and which of Unihan's traditional forms of a
// simplified character really are its traditional forms.
//
// A traditional form stands for the simplified character only in the readings the simplified
// character has in the standard: 干 shows 乾 gān but not 乾 qián (the trigram), and a
// traditional form that is itself a standard character in a reading keeps that reading's text
// to its own page (复 shows 複 and 復, not 覆 fù; 征 not 徵 zhǐ; 了 not 瞭 liào). Where the
// 國語小字典 lacks the traditional form (净 凈), or the character has none (卧), the Taiwan
// standard form is reached through Unihan's semantic and shape variants, either side naming
// the other (淨, 臥), when one of its readings is a reading of the character.
//
// A reading is matched exactly, else without its tone when the form has no entry in the exact
// reading (击 jī, 擊 jí); a listed traditional form with a single entry that matches neither way
// is the same word read the Taiwan way (暂 zàn, 暫 zhàn). Such an entry, and an entry of the
// character's own whose reading is not a mainland standard one (期 qí), is marked as a Taiwan
// reading.
class GuoyuChoice {
public:
    struct Counts {
        int traditionalEntriesDropped = 0; // entries of a traditional form outside the readings
        int reachedThroughVariants = 0;    // pages whose entries come from a variant's form
        int taiwanReadings = 0;            // entries marked as Taiwan readings
    };

    // `traditionalPairs`: simplified and traditional forms that another dictionary pairs
    // (CC-CEDICT's "姪 侄"), reached like variants where Unihan links none.
    GuoyuChoice(const UnihanData& unihan, const GuoyuDictionary& guoyu,
                const QVector<QPair<char32_t, char32_t>>& traditionalPairs = {});

    // `standard`: the character's mainland standard readings, empty when it has none (a rare
    // character is then not marked); `order`: all its readings, most used first.
    QVector<GuoyuEntry> entries(char32_t codePoint, const QStringList& standard, const QStringList& order,
                                Counts& counts) const;

    // Whether `traditional`, named by the simplified character's kTraditionalVariant, is one of
    // its traditional forms: the 國語小字典 reads it in one of the character's standard readings,
    // or, where that dictionary lacks it, it is not itself a character of simplified text
    // (只 lists 戠, which lists itself as its own traditional form; 么 lists 幺, read yāo).
    bool isTraditionalForm(const QStringList& standard, char32_t traditional) const;

private:
    enum class Match { None, Exact, Toneless };
    static Match match(const QString& pinyin, const QStringList& standard,
                       const QVector<GuoyuEntry>& formEntries);
    // The match of each entry of a form; a single entry that matches no way is the Taiwan
    // reading of the same word.
    static QVector<Match> matches(const QVector<GuoyuEntry>& formEntries, const QStringList& standard);
    // The standard readings of a form that is itself in the general-standard list; else none.
    QStringList ownStandardReadings(char32_t form) const;
    // The forms that Unihan's semantic and shape variants relate to `codePoint`, either way.
    QVector<char32_t> variantsOf(char32_t codePoint) const;
    // A form the 國語小字典 has, reached from `codePoint` through its variants, with a reading
    // of `standard`; 0 when none.
    char32_t reachedForm(char32_t codePoint, const QStringList& standard) const;
    // The entries of `form` for the page of a simplified character.
    QVector<GuoyuEntry> traditionalEntries(char32_t form, const QStringList& standard, Counts& counts) const;

    const UnihanData& m_unihan;
    const GuoyuDictionary& m_guoyu;
    QHash<char32_t, QVector<char32_t>> m_variants;
};
