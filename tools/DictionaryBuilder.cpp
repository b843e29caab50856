/*
 * Builds the dictionary content from the source files. `load` reads every source into a `Sources`
 * value. `build` then orders the characters that have a radical-stroke value and chooses the
 * characters a reader types. It makes one `CharRecord` per character through `record`, ranks
 * commonness, gathers traditional forms and stroke animations, and builds the picker lists and the
 * variant links. Order matters: the component rules get their corrections before the reader
 * characters are chosen and those characters before any record. `radicalKeyOf` is filled while
 * records are made. One `BuildReport` inside the content collects counts from every step.
 */
#include "DictionaryBuilder.h"

#include "CedictIndex.h"
#include "CharBlocks.h"
#include "ComponentRules.h"
#include "Decomposition.h"
#include "Explanation.h"
#include "InputCodeTables.h"
#include "Pinyin.h"
#include "RadicalTable.h"
#include "ReadingOrder.h"
#include "SourceText.h"
#include "StrokeChoice.h"
#include "UnihanData.h"
#include "UnihanValues.h"
#include "VariantGraph.h"
#include "VariantTable.h"

#include <QDir>
#include <QSet>
#include <algorithm>

namespace {

// `load` feeds each of these files to three readers: the Unihan data, the image-only copy and the
// commonness ranks.
const char* const kUnihanFiles[] = {"Unihan_IRGSources",        "Unihan_DictionaryLikeData",
                                    "Unihan_DictionaryIndices", "Unihan_Readings",
                                    "Unihan_Variants",          "Unihan_OtherMappings"};
const char kFrequencyList[] = "frequencyjunda.txt.js";

// CJKRadicals.txt first; the others describe the image-only characters' radical forms and parts.
const char* const kUnicodeFiles[] = {"CJKRadicals.txt", "UnicodeData.txt", "EquivalentUnifiedIdeograph.txt",
                                     "USourceData.txt"};

QString unicodePath(const QString& dir, const char* name) {
    return SourceText::locate(dir, {QString::fromLatin1(name)});
}

QString strokeLibraryPath(const QString& packageDir) {
    return SourceText::locate(QDir(packageDir).filePath(QStringLiteral("dist")),
                              {QString::fromLatin1(StrokeAnimations::kLibraryFile)});
}

// Offers the .bz2 name before the plain one, so either form of a Unihan file can be supplied.
QString unihanPath(const QString& dir, const char* base) {
    const QString name = QString::fromLatin1(base) + QStringLiteral(".txt");
    return SourceText::locate(dir, {name + QStringLiteral(".bz2"), name});
}

QString hanziDataPath(const QString& packageDir, const char* name) {
    return SourceText::locate(QDir(packageDir).filePath(QStringLiteral("lib/data")),
                              {QString::fromLatin1(name)});
}

QString readerTablePath(const char* name) {
    return SourceText::locate(QStringLiteral(QW_READER_TABLES_DIR), {QString::fromLatin1(name)});
}

// Files ending in .js have their module wrapper removed before the bytes are decoded as UTF-8.
QString readText(const QString& path) {
    QByteArray bytes = SourceText::readFile(path);
    if (path.endsWith(QLatin1String(".js")))
        bytes = SourceText::unwrapJsModule(bytes);
    return QString::fromUtf8(bytes);
}

// Takes the first listed total; an empty or non-numeric value gives 0, which callers read as
// unknown.
int totalStrokes(const UnihanData& unihan, char32_t cp) {
    return UnihanValues::firstValue(unihan.value(cp, UnihanData::TotalStrokes)).toInt();
}

// A component's stroke count: Unihan's for an ideograph, 1 for a stroke of the CJK Strokes
// block, else the length of its stroke order in the rime table, else the sum over its
// decomposition (radical forms such as ⺀ are only known that way); 0 when nothing knows it.
int knownStrokes(const QString& component, const UnihanData& unihan, const QHash<QString, QString>& strokes) {
    const char32_t cp = CharBlocks::singleCodePoint(component);
    if (const int n = totalStrokes(unihan, cp))
        return n;
    // Characters of the CJK Strokes block are single strokes.
    if (cp >= 0x31C0 && cp <= 0x31EF)
        return 1;
    // The decompositions draw the shape ㇕ + 一 with the katakana コ, which no stroke table lists.
    if (cp == 0x30B3)
        return 2;
    // The rime stroke order has one digit per stroke, so its length is the count; an absent
    // component gives 0.
    return strokes.value(component).size();
}

// Falls back to summing the parts' known counts through the decomposition, so a radical form such
// as ⺀ gets a count from its pieces.
int componentStrokes(const QString& component, const UnihanData& unihan,
                     const QHash<QString, QString>& strokes, const Decomposition& decomposition) {
    const auto known = [&](const QString& c) { return knownStrokes(c, unihan, strokes); };
    if (const int n = known(component))
        return n;
    return decomposition.strokeCount(component, known);
}

} // namespace

DictionaryBuilder::DictionaryBuilder(SourcePaths paths, Progress progress)
    : m_paths(std::move(paths)), m_progress(std::move(progress)) {}

// Progress reporting is optional; without a callback messages are dropped.
void DictionaryBuilder::report(const QString& message) const {
    if (m_progress)
        m_progress(message);
}

// Lists the path of every source file; the two hanzi-writer entries appear only when their
// directories are set.
QStringList DictionaryBuilder::checkSources() const {
    QStringList paths;
    for (const char* base : kUnihanFiles)
        paths.append(unihanPath(m_paths.unicodeDir, base));
    for (const char* name : kUnicodeFiles)
        paths.append(unicodePath(m_paths.unicodeDir, name));
    for (const char* name : {"ids.txt", "ucs-strokes.txt"})
        paths.append(SourceText::locate(m_paths.idsDir, {QString::fromLatin1(name)}));
    for (const char* name : {"shape-forms.txt", "part-corrections.txt"})
        paths.append(readerTablePath(name));
    paths.append(SourceText::locate(m_paths.guoyuDir, {QString::fromLatin1(GuoyuDictionary::kFile)}));
    for (const char* name : {"stroke.dict.yaml", "wubi86.dict.yaml", "cangjie5.dict.yaml"})
        paths.append(SourceText::locate(m_paths.rimeDir, {QString::fromLatin1(name)}));
    for (const char* name : {"cedict_ts.u8.js", "cjk-decomp.txt.js", "leidenfreqdata.txt.js", kFrequencyList})
        paths.append(hanziDataPath(m_paths.hanziPackageDir, name));
    if (!m_paths.hanziWriterDir.isEmpty())
        paths.append(strokeLibraryPath(m_paths.hanziWriterDir));
    if (!m_paths.hanziWriterDataDir.isEmpty())
        paths.append(SourceText::locate(m_paths.hanziWriterDataDir, {QStringLiteral("package.json")}));
    return paths;
}

DictionaryContent DictionaryBuilder::build() const {
    checkSources();
    const Sources sources = load();

    report(QStringLiteral("gathering the characters"));
    // Only code points with a radical-stroke value become characters.
    std::vector<char32_t> candidates;
    for (char32_t cp : sources.unihan.codePoints()) {
        if (!sources.unihan.value(cp, UnihanData::RSUnicode).isEmpty())
            candidates.push_back(cp);
    }
    // Each record's id is its position in this order plus one, which the rank lookup below relies
    // on.
    const std::vector<char32_t> order = CharBlocks::idOrder(candidates);
    DictionaryContent content;
    report(QStringLiteral("choosing the characters a reader types"));
    // The rules get their corrections before `readerCharacters` asks for previous rounds, and the
    // reader set before any record asks for final components.
    ComponentRules components(sources.ids, sources.decomposition, sources.equivalents);
    components.setCorrections(&sources.partCorrections);
    const ReaderCharacters readers = readerCharacters(sources, components, order);
    components.setReaderCharacters(&readers);
    content.report.readerCharacters = readers.size();
    content.report.partCorrectionLines = sources.partCorrections.lineCount();

    // CC-CEDICT pairs each character with its traditional form, also where Unihan has no link (侄 姪).
    QVector<QPair<char32_t, char32_t>> cedictPairs;
    // Only entries whose two forms differ make a pair.
    for (const CedictIndex::Entry& e : sources.cedict.entries()) {
        if (e.traditional != e.simplified)
            cedictPairs.append(
                {CharBlocks::singleCodePoint(e.simplified), CharBlocks::singleCodePoint(e.traditional)});
    }
    const GuoyuChoice guoyu(sources.unihan, sources.guoyu, cedictPairs);
    content.records.reserve(static_cast<int>(order.size()));
    // Keyed by radical ideograph; characters sharing a radical write the same key again.
    QHash<QString, QString> radicalKeyOf; // ideograph → "85" / "120'"
    for (char32_t cp : order) {
        CharRecord r = record(sources, components, guoyu, cp, content.report);
        r.id = content.records.size() + 1;
        if (!r.bs.isEmpty())
            radicalKeyOf.insert(
                r.bs, UnihanValues::radicalStroke(sources.unihan.value(cp, UnihanData::RSUnicode)).radical);
        content.records.append(r);
    }
    const QVector<int> ranks = sources.commonness.ranks(order);
    for (CharRecord& r : content.records)
        r.commonness = ranks.at(r.id - 1);

    content.guoyuEntries = sources.guoyu.allEntries();
    // Every form Unihan lists. The character itself, where Unihan lists it, only when the
    // 國語小字典 has it too (干 stands in traditional text beside 乾 and 幹; 头 never does): the
    // search then starts its pattern with a plain character where it can, which is three times
    // faster than a set of them. Characters whose only form is themselves are left out.
    for (char32_t cp : sources.unihan.codePoints()) {
        const std::vector<char32_t> listed =
            UnihanValues::variantCodePoints(sources.unihan.value(cp, UnihanData::TraditionalVariant));
        // Skips code points listing no form, or only themselves.
        if (std::none_of(listed.begin(), listed.end(), [cp](char32_t t) { return t != cp; }))
            continue;
        QString forms;
        for (char32_t t : listed) {
            // The character itself is kept only when the 國語小字典 has it: for 干 listing 干, 乾 and 幹, 干
            // stays only if that dictionary contains it.
            if (t != cp || sources.guoyu.contains(CharBlocks::characterText(t)))
                forms += CharBlocks::characterText(t);
        }
        content.traditionalForms.append({CharBlocks::characterText(cp), forms});
    }
    content.report.guoyuEntries = sources.guoyu.entryCount();
    content.report.guoyuCharacters = sources.guoyu.characterCount();

    if (!m_paths.hanziWriterDataDir.isEmpty()) {
        report(QStringLiteral("reading the stroke paths"));
        content.strokeAnimations.addPackage(m_paths.hanziWriterDataDir);
        for (CharRecord& r : content.records) {
            r.strokeAnimation = content.strokeAnimations.contains(r.zi);
            // Records characters whose animation has a different stroke count from a known `bhs`.
            if (r.strokeAnimation && r.bhs > 0 && content.strokeAnimations.strokeCount(r.zi) != r.bhs)
                content.strokeCountDisagreements.append(r.zi);
        }
    }

    report(QStringLiteral("choosing the picker lists"));
    // Comes after the records, whose loop filled `radicalKeyOf`.
    content.radicals = radicalList(sources, radicalKeyOf);
    // Counts the final components of every record, after all reader rules.
    content.components = componentList(sources, content.records, content.report);
    report(QStringLiteral("linking the variants"));
    // `linkVariants` also fills each record's variant lists before the graph goes to the table.
    content.variants =
        VariantTable::build(sources.unihan, sources.radicals,
                            linkVariants(sources, guoyu, order, content.records, content.report));

    report(QStringLiteral("gathering the image-only characters"));
    // These pointers refer into `sources`, which outlives the call below since both are inside
    // `build`.
    ImageOnlyCharacters::Sources imageSources;
    imageSources.unihan = &sources.imageOnlyUnihan;
    imageSources.radicals = &sources.radicals;
    imageSources.radicalForms = &sources.radicalForms;
    imageSources.descriptions = &sources.descriptions;
    imageSources.decomposition = &sources.decomposition;
    content.imageOnly = ImageOnlyCharacters::build(imageSources, m_drawable);
    return content;
}

// Reads every source in a dependency order: the equivalents take the radicals before the
// equivalents file and shape forms, and `RadicalForms` needs both.
DictionaryBuilder::Sources DictionaryBuilder::load() const {
    Sources s;
    report(QStringLiteral("reading Unihan"));
    for (const char* base : kUnihanFiles) {
        const QString text = readText(unihanPath(m_paths.unicodeDir, base));
        s.unihan.addText(text);
        s.imageOnlyUnihan.addText(text);
        s.commonness.addUnihanText(text);
    }
    s.commonness.addFrequencyList(readText(hanziDataPath(m_paths.hanziPackageDir, kFrequencyList)));
    s.radicals.addText(readText(unicodePath(m_paths.unicodeDir, "CJKRadicals.txt")));
    s.equivalents.addRadicals(s.radicals);
    s.equivalents.addEquivalents(readText(unicodePath(m_paths.unicodeDir, "EquivalentUnifiedIdeograph.txt")));
    s.radicalForms =
        RadicalForms(s.radicals, s.equivalents, readText(unicodePath(m_paths.unicodeDir, "UnicodeData.txt")));
    s.descriptions.addUSourceText(readText(unicodePath(m_paths.unicodeDir, "USourceData.txt")));

    report(QStringLiteral("reading the rime tables"));
    const QDir rime(m_paths.rimeDir);
    const QString strokeTable = readText(rime.filePath(QStringLiteral("stroke.dict.yaml")));
    s.strokes = InputCodeTables::strokeOrders(strokeTable);
    s.strokeSections = InputCodeTables::strokeOrderSections(strokeTable);
    s.wubi = InputCodeTables::wubiCodes(readText(rime.filePath(QStringLiteral("wubi86.dict.yaml"))));
    s.cangjie = InputCodeTables::cangjieCodes(readText(rime.filePath(QStringLiteral("cangjie5.dict.yaml"))));

    report(QStringLiteral("reading CC-CEDICT and the decompositions"));
    s.cedict.addDictionary(readText(hanziDataPath(m_paths.hanziPackageDir, "cedict_ts.u8.js")));
    s.cedict.addFrequencies(readText(hanziDataPath(m_paths.hanziPackageDir, "leidenfreqdata.txt.js")));
    // Indexing needs the entries and the frequencies loaded first; the reading-use counts below
    // then take each word's frequency.
    s.cedict.index(kWordsPerCharacter);
    for (const CedictIndex::Entry& e : s.cedict.entries())
        s.readingUse.addWord(e.simplified, e.traditional, e.reading, s.cedict.frequency(e.simplified));
    s.decomposition.addText(readText(hanziDataPath(m_paths.hanziPackageDir, "cjk-decomp.txt.js")));

    report(QStringLiteral("reading the structures of cjkvi-ids"));
    const QDir ids(m_paths.idsDir);
    s.ids.addText(readText(ids.filePath(QStringLiteral("ids.txt"))));
    s.ucsStrokes = StrokeChoice::ucsStrokes(readText(ids.filePath(QStringLiteral("ucs-strokes.txt"))));
    const QString shapeForms = readerTablePath("shape-forms.txt");
    s.equivalents.addShapeForms(readText(shapeForms), shapeForms);
    const QString corrections = readerTablePath("part-corrections.txt");
    s.partCorrections.addText(readText(corrections), corrections);

    report(QStringLiteral("reading the 國語小字典"));
    const QString guoyuPath = QDir(m_paths.guoyuDir).filePath(QString::fromLatin1(GuoyuDictionary::kFile));
    s.guoyu.addJson(SourceText::readFile(guoyuPath), guoyuPath);
    return s;
}

// Starts with every character holding a general-standard number, with its total strokes. It then
// counts, for each character, the components the previous round gives it, and adds whatever the
// picker would offer from those counts. The skip count here is discarded.
ReaderCharacters DictionaryBuilder::readerCharacters(const Sources& s, const ComponentRules& rules,
                                                     const std::vector<char32_t>& order) {
    ReaderCharacters readers;
    for (char32_t cp : s.unihan.codePoints()) {
        if (UnihanValues::tghNumber(s.unihan.value(cp, UnihanData::TGH)) > 0)
            readers.add(CharBlocks::characterText(cp), totalStrokes(s.unihan, cp));
    }
    // The picker as the previous rules fill it: what a reader picks there, a reader types.
    QHash<QString, int> characterCount;
    for (char32_t cp : order) {
        const QMap<QString, int> previous = rules.previousRound(CharBlocks::characterText(cp));
        for (auto it = previous.constBegin(); it != previous.constEnd(); ++it)
            ++characterCount[it.key()];
    }
    int skipped = 0;
    for (const PickerItem& item : pickedComponents(s, characterCount, skipped))
        readers.add(item.bs, item.bhs);
    return readers;
}

CharRecord DictionaryBuilder::record(const Sources& s, const ComponentRules& components,
                                     const GuoyuChoice& guoyu, char32_t cp, BuildReport& report) {
    // `cp` comes from `build`'s order, drawn from Unihan's own code points.
    const UnihanData::Entry& u = *s.unihan.entry(cp);
    CharRecord r;
    r.codePoint = cp;
    r.zi = CharBlocks::characterText(cp);
    r.ucode = CharBlocks::ucodeText(cp);
    if (CharBlocks::isCompatibilityUnified(cp))
        ++report.compatibilityIndexed;

    // Candidate counts are Unihan's totals, then any count from ucs-strokes not already among
    // them.
    QList<int> counts = StrokeChoice::parseCounts(u[UnihanData::TotalStrokes]);
    for (int n : s.ucsStrokes.value(r.zi)) {
        if (!counts.contains(n))
            counts.append(n);
    }
    // The choice weighs the mainland and Taiwan orders against the candidate counts and reports
    // which section it used.
    const StrokeChoice::Choice strokes = StrokeChoice::choose(s.strokeSections.mainland.value(r.zi),
                                                              s.strokeSections.taiwan.value(r.zi), counts);
    r.bhs = strokes.count;
    r.bishun = strokes.order;
    r.orderAgreesWithCount = strokes.agrees;
    report.ordersFromMainland += strokes.source == StrokeChoice::Source::Mainland;
    report.ordersFromTaiwan += strokes.source == StrokeChoice::Source::Taiwan;
    report.countsTakenFromOrderForm += strokes.countChanged;
    // Only characters with both an order and a count enter the disagreement share.
    if (!r.bishun.isEmpty() && r.bhs > 0) {
        ++report.ordersAndCounts;
        if (!strokes.agrees)
            report.contradictions.append(r.zi);
    }

    r.wu86 = s.wubi.value(r.zi);
    // Unihan's Cangjie code is uppercased; the rime table is used only when Unihan has none.
    r.cj = u[UnihanData::Cangjie].toUpper();
    if (r.cj.isEmpty())
        r.cj = s.cangjie.value(r.zi);
    r.fc = UnihanValues::firstValue(u[UnihanData::FourCornerCode]);
    const UnihanValues::RadicalStroke rs = UnihanValues::radicalStroke(u[UnihanData::RSUnicode]);
    r.bs = s.radicals.ideograph(rs.radical);
    r.residualStrokes = rs.residualStrokes;
    r.kangxiu = UnihanValues::kangxiPage(u[UnihanData::KangXi]);
    r.kangxiInDictionary = UnihanValues::kangxiInDictionary(u[UnihanData::KangXi]);
    if (!r.kangxiu.isEmpty() && !r.kangxiInDictionary)
        ++report.kangxiPagesHidden;
    r.hydzd = UnihanValues::hanyuPage(u[UnihanData::HanYu]);
    ReadingOrder::Lines readings =
        ReadingOrder::fromUnihan(u[UnihanData::Mandarin], u[UnihanData::HanyuPinyin], u[UnihanData::XHC1983],
                                 u[UnihanData::TGHZ2013], r.zi);
    ReadingOrder::orderByUse(readings, u[UnihanData::HanyuPinlu], u[UnihanData::Mandarin],
                             s.readingUse.of(r.zi));

    Explanation::Counts senses;
    r.jb = Explanation::of(s.cedict, r.zi, readings.all(), u[UnihanData::Definition], senses,
                           &r.explanationVariants);
    // A reading the explanation files a line under is shown, and found, with the others.
    for (const QString& reading : ReadingOrder::explanationReadings(r.jb))
        readings.addOther(reading);
    r.readings = readings.all();
    // `readings.all()` starts with the standard readings, so this count marks where the main
    // reading line ends.
    r.mainReadingCount = readings.standard.size();
    report.explanationLines += senses.lines;
    report.notationCleaned += senses.notationCleaned;
    report.selfVariantsDropped += senses.selfVariantsDropped;
    report.surnameLines += senses.surnameLines;
    report.pronunciationNotesFolded += senses.pronunciationNotesFolded;

    const ComponentRules::Result parts = components.of(r.zi);
    r.components = parts.components;
    r.parts = parts.parts;
    if (!r.components.isEmpty()) {
        // Each character with components adds to exactly one source counter.
        ++(parts.fromStructure ? report.componentsFromStructure : report.componentsFromDecomp);
        // U+2B820 to U+2EBEF are Extensions E and F.
        if (cp >= 0x2B820 && cp <= 0x2EBEF)
            ++report.extEFWithComponents;
    }
    report.shapeSplitsDropped += parts.shapeSplitsDropped;
    report.modifiedOperandsDropped += parts.modifiedOperandsDropped;
    report.radicalEquivalentsAdded += parts.radicalEquivalentsAdded;
    report.splitPairsAdded += parts.splitPairsAdded;
    // The previous round is what the rules changed from, for the before and after tallies.
    report.countReaderRules(parts, components.previousRound(r.zi),
                            UnihanValues::tghNumber(u[UnihanData::TGH]));

    r.tghNumber = UnihanValues::tghNumber(u[UnihanData::TGH]);
    // A rare character's only reading is no standard one: its entries are not marked as Taiwan's.
    const bool hasStandard = !u[UnihanData::TGHZ2013].isEmpty() || !u[UnihanData::XHC1983].isEmpty();
    r.guoyu =
        guoyu.entries(cp, hasStandard ? readings.standard : QStringList(), r.readings, report.guoyuChoice);
    // A character shown only through its traditional form counts under `guoyuThroughTraditional`.
    const bool ownGuoyu = s.guoyu.contains(r.zi);
    if (!r.guoyu.isEmpty()) {
        ++(ownGuoyu ? report.guoyuOwn : report.guoyuThroughTraditional);
        if (r.tghNumber > 0 && r.tghNumber <= BuildReport::kCommonCharacters)
            ++report.guoyuCommon;
    }
    for (const CedictIndex::Entry* w : s.cedict.words(r.zi)) {
        CharRecord::Word word;
        // The word is shown in whichever form contains the character, so a traditional character
        // sees the traditional spelling.
        word.text = w->simplified.contains(r.zi) ? w->simplified : w->traditional;
        word.reading = Pinyin::markedReading(w->reading);
        word.gloss = Explanation::wordGloss(*w, r.zi);
        r.words.append(word);
    }
    return r;
}

// Gathers the pairs each explanation names and each character's standard readings, then builds the
// graph. Every link becomes a variant list entry on its record. Each call to the traditional-form
// test that rejects a pair adds to `traditionalFormsDropped`.
VariantGraph DictionaryBuilder::linkVariants(const Sources& s, const GuoyuChoice& guoyu,
                                             const std::vector<char32_t>& order, QVector<CharRecord>& records,
                                             BuildReport& report) {
    QVector<QPair<char32_t, char32_t>> explanationPairs;
    for (const CharRecord& r : std::as_const(records)) {
        for (const QString& other : r.explanationVariants)
            explanationPairs.append({r.codePoint, CharBlocks::singleCodePoint(other)});
    }
    QHash<char32_t, QStringList> standardOf;
    for (const CharRecord& r : std::as_const(records))
        standardOf.insert(r.codePoint, r.readings.mid(0, r.mainReadingCount));
    const auto isTraditionalForm = [&](char32_t simplified, char32_t traditional) {
        const bool kept = guoyu.isTraditionalForm(standardOf.value(simplified), traditional);
        report.traditionalFormsDropped += !kept;
        return kept;
    };
    VariantGraph graph(s.unihan, order, explanationPairs, isTraditionalForm);
    for (CharRecord& r : records) {
        for (const VariantGraph::Link& l : graph.links(r.codePoint)) {
            const QString zi = CharBlocks::characterText(l.codePoint);
            switch (l.relation) {
            case VariantEntry::Traditional:
                r.traditional.append(zi);
                break;
            case VariantEntry::Simplified:
                r.simplified.append(zi);
                break;
            case VariantEntry::Semantic:
                r.otherVariants.append(zi);
                break;
            case VariantEntry::SpecializedSemantic:
                r.specializedVariants.append(zi);
                break;
            case VariantEntry::Shape:
            // `RelationCount` is not a relation; it shares the shape branch so the switch covers
            // every enumerator.
            case VariantEntry::RelationCount:
                r.shapeVariants.append(zi);
                break;
            }
        }
    }
    return graph;
}

// Sorts radicals by stroke count, then by key: "120" maps to 480 and "120'" to 481, so the
// traditional form precedes its simplified one.
QVector<PickerItem> DictionaryBuilder::radicalList(const Sources& s,
                                                   const QHash<QString, QString>& radicalKeyOf) {
    // Each radical once, ordered by stroke count, then by radical number, the traditional form
    // before its simplified one.
    auto radicalOrder = [](const QString& key) {
        QString digits = key;
        digits.remove(QLatin1Char('\''));
        return digits.toInt() * 4 + key.count(QLatin1Char('\''));
    };
    QVector<PickerItem> out;
    for (auto it = radicalKeyOf.constBegin(); it != radicalKeyOf.constEnd(); ++it)
        out.append({totalStrokes(s.unihan, CharBlocks::singleCodePoint(it.key())), it.key()});
    std::sort(out.begin(), out.end(), [&](const PickerItem& a, const PickerItem& b) {
        if (a.bhs != b.bhs)
            return a.bhs < b.bhs;
        return radicalOrder(radicalKeyOf.value(a.bs)) < radicalOrder(radicalKeyOf.value(b.bs));
    });
    return out;
}

QVector<PickerItem> DictionaryBuilder::componentList(const Sources& s, const QVector<CharRecord>& records,
                                                     BuildReport& report) {
    // Each record counts once per component, whatever the component's own count.
    QHash<QString, int> characterCount;
    for (const CharRecord& r : records) {
        for (auto it = r.components.constBegin(); it != r.components.constEnd(); ++it)
            ++characterCount[it.key()];
    }
    return pickedComponents(s, characterCount, report.pickerComponentsSkipped);
}

// Takes `characterCount` by value because it erases entries while filtering. Undrawable
// components, and radical forms whose ideograph is also counted, are dropped and added to
// `skipped`. The rest are ordered by how many characters use them, cut to `kMaxPickerComponents`,
// then regrouped by stroke count.
QVector<PickerItem> DictionaryBuilder::pickedComponents(const Sources& s, QHash<QString, int> characterCount,
                                                        int& skipped) {
    // The components found in the most characters, by stroke count, the most used first
    // within a stroke count.
    // Only what the faces draw: assigned ideographs, radicals and strokes; a radical form is
    // left to its unified ideograph, which finds the same characters and is what users type.
    for (auto it = characterCount.begin(); it != characterCount.end();) {
        const char32_t cp = CharBlocks::singleCodePoint(it.key());
        const QString ideograph = s.equivalents.ideograph(it.key());
        // Drawable means assigned and kept unchanged by the ids table's own character choice.
        const bool drawable =
            QChar::category(cp) != QChar::Other_NotAssigned && IdsTable::keptCharacter(cp) == it.key();
        if (!drawable || (!ideograph.isEmpty() && characterCount.contains(ideograph))) {
            ++skipped;
            it = characterCount.erase(it);
        } else {
            ++it;
        }
    }
    QVector<QPair<int, QString>> byCount;
    for (auto it = characterCount.constBegin(); it != characterCount.constEnd(); ++it)
        byCount.append({it.value(), it.key()});
    // Ties in count go by text, so the cut below is the same on every run.
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    if (byCount.size() > kMaxPickerComponents)
        byCount.resize(kMaxPickerComponents);
    QVector<QPair<PickerItem, int>> picked;
    for (const auto& [count, component] : std::as_const(byCount))
        picked.append(
            {PickerItem{componentStrokes(component, s.unihan, s.strokes, s.decomposition), component},
             count});
    // Stable sort by rising stroke count; within a count, the most used come first.
    std::stable_sort(picked.begin(), picked.end(), [](const auto& a, const auto& b) {
        return a.first.bhs != b.first.bhs ? a.first.bhs < b.first.bhs : a.second > b.second;
    });
    QVector<PickerItem> out;
    for (const auto& p : std::as_const(picked))
        out.append(p.first);
    return out;
}
