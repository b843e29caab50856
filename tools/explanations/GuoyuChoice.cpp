/*
 * Chooses which 國語小字典 entries a character's page shows. It joins the character's own entries with
 * those of its Unihan traditional forms, filtered to the character's mainland standard readings.
 * The constructor builds a two-way variant graph once. entries then walks the kTraditionalVariant
 * list, replaces any form the dictionary lacks by a variant reached through that graph, and
 * filters each form's entries through traditionalEntries, which compares readings through matches
 * and match. isTraditionalForm uses the same matching to judge one form, while entries updates the
 * entry marks and Counts as it goes.
 */
#include "GuoyuChoice.h"

#include "CharBlocks.h"
#include "ReadingOrder.h"
#include "UnihanData.h"
#include "UnihanValues.h"
#include "Zhuyin.h"

#include <algorithm>

namespace {

// Decomposes to NFD so that each tone mark is a combining character of its own, drops the four
// tone marks (grave, acute, macron, caron), then recomposes: "jí" gives "ji" and "lǜ" gives "lü".
QString toneless(const QString& pinyin) {
    QString out;
    for (QChar c : pinyin.normalized(QString::NormalizationForm_D)) {
        // Tone marks only: ü's diaeresis (U+0308) and ê's circumflex (U+0302) stay.
        if (c.unicode() != 0x0300 && c.unicode() != 0x0301 && c.unicode() != 0x0304 && c.unicode() != 0x030C)
            out += c;
    }
    return out.normalized(QString::NormalizationForm_C);
}

// Readings are compared as pinyin with tone marks, converted from the entry's zhuyin.
QString pinyinOf(const GuoyuEntry& e) {
    return Zhuyin::toPinyin(e.zhuyin);
}

bool containsCodePoint(const std::vector<char32_t>& list, char32_t cp) {
    return std::find(list.begin(), list.end(), cp) != list.end();
}

} // namespace

GuoyuChoice::GuoyuChoice(const UnihanData& unihan, const GuoyuDictionary& guoyu,
                         const QVector<QPair<char32_t, char32_t>>& traditionalPairs)
    : m_unihan(unihan), m_guoyu(guoyu) {
    // Links both directions, so either side naming the other is enough; self-links and a zero code
    // point are skipped, and the contains checks keep each list free of duplicates.
    const auto link = [this](char32_t a, char32_t b) {
        if (a == b || a == 0 || b == 0)
            return;
        if (!m_variants[a].contains(b))
            m_variants[a].append(b);
        if (!m_variants[b].contains(a))
            m_variants[b].append(a);
    };
    // Variant lists grow in the order Unihan's code points are visited, then the pairs follow;
    // reachedForm tries variants in this order.
    for (char32_t cp : unihan.codePoints()) {
        for (UnihanData::Field field : {UnihanData::SemanticVariant, UnihanData::ZVariant}) {
            for (char32_t v : UnihanValues::variantCodePoints(unihan.value(cp, field)))
                link(cp, v);
        }
    }
    for (const auto& [simplified, traditional] : traditionalPairs)
        link(simplified, traditional);
}

// A code point with no links gives an empty vector.
QVector<char32_t> GuoyuChoice::variantsOf(char32_t codePoint) const {
    return m_variants.value(codePoint);
}

// Exact when the reading is itself standard. Otherwise a standard reading that is equal without
// tones counts only if no entry of the form has that standard reading exactly: for 擊 with standard
// jī, its entry jí is Toneless, but if 擊 also had an entry jī, only that one would match.
GuoyuChoice::Match GuoyuChoice::match(const QString& pinyin, const QStringList& standard,
                                      const QVector<GuoyuEntry>& formEntries) {
    if (standard.contains(pinyin))
        return Match::Exact;
    const QString plain = toneless(pinyin);
    for (const QString& r : standard) {
        if (toneless(r) != plain)
            continue;
        // The form's own entry in the standard reading is the match, not this one.
        const bool exactElsewhere = std::any_of(formEntries.cbegin(), formEntries.cend(),
                                                [&](const GuoyuEntry& e) { return pinyinOf(e) == r; });
        if (!exactElsewhere)
            return Match::Toneless;
    }
    return Match::None;
}

QVector<GuoyuChoice::Match> GuoyuChoice::matches(const QVector<GuoyuEntry>& formEntries,
                                                 const QStringList& standard) {
    QVector<Match> out;
    for (const GuoyuEntry& e : formEntries)
        out.append(match(pinyinOf(e), standard, formEntries));
    // Only a form with exactly one entry gets this fallback: 暫's single entry zhàn, against
    // standard zàn, becomes Toneless and is therefore kept and marked as a Taiwan reading. An
    // empty list stays empty.
    if (out.size() == 1 && out.front() == Match::None)
        out.front() = Match::Toneless;
    return out;
}

bool GuoyuChoice::isTraditionalForm(const QStringList& standard, char32_t traditional) const {
    const QString form = CharBlocks::characterText(traditional);
    if (m_guoyu.contains(form)) {
        // With no standard readings to test against, any form the dictionary has counts.
        if (standard.isEmpty())
            return true;
        // A standard character of its own in every reading the dictionary gives it (么 幺) is none.
        const QStringList ownStandard = ownStandardReadings(traditional);
        const QVector<GuoyuEntry> entries = m_guoyu.entries(form);
        const QVector<Match> found = matches(entries, standard);
        // One entry in a reading of the character that is not also the form's own standard reading
        // is enough.
        for (int i = 0; i < entries.size(); ++i) {
            if (found[i] != Match::None && !ownStandard.contains(pinyinOf(entries[i])))
                return true;
        }
        return false;
    }
    // Outside the dictionary, the form counts unless Unihan lists it as its own traditional form
    // or it has a nonzero TGH number.
    const bool ownTraditional = containsCodePoint(
        UnihanValues::variantCodePoints(m_unihan.value(traditional, UnihanData::TraditionalVariant)),
        traditional);
    return !ownTraditional && UnihanValues::tghNumber(m_unihan.value(traditional, UnihanData::TGH)) == 0;
}

QStringList GuoyuChoice::ownStandardReadings(char32_t form) const {
    // Forms without a TGH number have no standard readings of their own; otherwise only the
    // TGHZ2013 value is passed to ReadingOrder::fromUnihan, and its standard list is used.
    if (UnihanValues::tghNumber(m_unihan.value(form, UnihanData::TGH)) == 0)
        return {};
    return ReadingOrder::fromUnihan({}, {}, {}, m_unihan.value(form, UnihanData::TGHZ2013)).standard;
}

// Returns the first variant, in m_variants order, with an entry whose reading matches exactly or
// without tone. The single-entry fallback of matches is not applied here, so a reached form needs
// a reading in common.
char32_t GuoyuChoice::reachedForm(char32_t codePoint, const QStringList& standard) const {
    for (char32_t v : variantsOf(codePoint)) {
        const QVector<GuoyuEntry> entries = m_guoyu.entries(CharBlocks::characterText(v));
        if (std::any_of(entries.cbegin(), entries.cend(), [&](const GuoyuEntry& e) {
                return match(pinyinOf(e), standard, entries) != Match::None;
            }))
            return v;
    }
    return 0;
}

QVector<GuoyuEntry> GuoyuChoice::traditionalEntries(char32_t form, const QStringList& standard,
                                                    Counts& counts) const {
    const QVector<GuoyuEntry> all = m_guoyu.entries(CharBlocks::characterText(form));
    // A form that is a standard character of its own keeps the text of its own standard readings.
    const QStringList ownStandard = ownStandardReadings(form);
    const QVector<Match> found = matches(all, standard);
    QVector<GuoyuEntry> out;
    for (int i = 0; i < all.size(); ++i) {
        GuoyuEntry e = all[i];
        // An entry in one of the form's own standard readings is forced out even when it matches,
        // so its text stays on the form's own page.
        const Match m = ownStandard.contains(pinyinOf(e)) ? Match::None : found[i];
        if (m == Match::None) {
            ++counts.traditionalEntriesDropped;
            continue;
        }
        // Toneless covers both the toneless match and the single-entry fallback, so both are shown
        // as Taiwan readings.
        e.taiwanReading = m == Match::Toneless;
        out.append(e);
    }
    return out;
}

QVector<GuoyuEntry> GuoyuChoice::entries(char32_t codePoint, const QStringList& standard,
                                         const QStringList& order, Counts& counts) const {
    const QString zi = CharBlocks::characterText(codePoint);
    // The character's own entries, sorted by `order`, are marked as Taiwan readings only when
    // standard readings exist and the entry's reading is not among them.
    QVector<GuoyuEntry> out = m_guoyu.entries(zi, order);
    for (GuoyuEntry& e : out)
        e.taiwanReading = !standard.isEmpty() && !standard.contains(pinyinOf(e));

    QVector<char32_t> forms;
    bool reached = false;
    for (char32_t t :
         UnihanValues::variantCodePoints(m_unihan.value(codePoint, UnihanData::TraditionalVariant))) {
        if (t == codePoint)
            continue;
        // A listed form the dictionary lacks is swapped for a variant with a matching reading.
        // With no standard readings there is nothing to match, so the form is kept as it is and
        // later contributes no entries.
        if (!m_guoyu.contains(CharBlocks::characterText(t)) && !standard.isEmpty()) {
            if (const char32_t v = reachedForm(t, standard)) {
                t = v;
                reached = true;
            }
        }
        // The check against codePoint is repeated because a reached variant can be the character
        // itself when the two are linked; duplicates from several listed forms are dropped too.
        if (!forms.contains(t) && t != codePoint)
            forms.append(t);
    }
    // The character's own Taiwan form where neither it nor its listed forms have one (侄 姪).
    const bool listedHaveEntries = std::any_of(forms.cbegin(), forms.cend(), [&](char32_t t) {
        return m_guoyu.contains(CharBlocks::characterText(t));
    });
    // This last resort runs only when the character has no entries of its own and no listed form
    // has any; it replaces the listed forms, which would give nothing.
    if (!listedHaveEntries && out.isEmpty() && !standard.isEmpty()) {
        if (const char32_t v = reachedForm(codePoint, standard)) {
            forms = {v};
            reached = true;
        }
    }
    // Each form's entries in the order of the character's readings, the forms in Unihan's order.
    auto place = [&](const GuoyuEntry& e) {
        // Readings not in `order` sort after all listed ones, and stable_sort keeps file order
        // among equals.
        const int at = order.indexOf(pinyinOf(e));
        return at < 0 ? order.size() : at;
    };
    QVector<GuoyuEntry> traditional;
    for (char32_t t : std::as_const(forms)) {
        // Without standard readings, every entry of a form is shown unfiltered and unmarked.
        QVector<GuoyuEntry> ofForm = standard.isEmpty() ? m_guoyu.entries(CharBlocks::characterText(t))
                                                        : traditionalEntries(t, standard, counts);
        std::stable_sort(ofForm.begin(), ofForm.end(),
                         [&](const GuoyuEntry& a, const GuoyuEntry& b) { return place(a) < place(b); });
        traditional += ofForm;
    }
    // Counted at most once per page: when some form was reached through variants and the forms
    // together gave at least one entry.
    if (reached && !traditional.isEmpty())
        ++counts.reachedThroughVariants;
    out += traditional;
    // Own and traditional entries are both counted; the bool adds as 0 or 1.
    for (const GuoyuEntry& e : std::as_const(out))
        counts.taiwanReadings += e.taiwanReading;
    return out;
}
