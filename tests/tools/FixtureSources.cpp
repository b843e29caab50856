/*
 * Writes a small tree of dictionary source files under one root and tells the build where they
 * lie. write() creates the unicode, cjkvi-ids, rime, hanzi package and hanzi-writer folders
 * through put(), which makes any missing parent folder and overwrites an existing file, and fills
 * them from the text constants below, wrapping the three hanzi package files with jsModule(). It
 * returns the SourcePaths it filled in, and requiredFiles() builds the same paths from them,
 * naming every file write() creates except the three stroke JSON files. The constants refer to
 * shared code points, characters and source ids across files; UK-01782, for example, appears in
 * both kIrgSources and kUSource.
 */
#include "FixtureSources.h"

#include <QDir>
#include <QFile>

namespace {

// Parent folders are made first, so root need not exist; a file that cannot be opened stops the
// run with qFatal rather than leaving the build to meet a missing source. Text goes out as UTF-8,
// so characters such as 江 keep their Unicode encoding.
void put(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(text.toUtf8());
}

// Exports text as a CommonJS template literal: "a:b" becomes module.exports = `a:b`;\n. The text
// must hold no backtick or ${, which would end or interpolate the literal; none of the three
// constants passed here contains either.
QString jsModule(const QString& text) {
    return QStringLiteral("module.exports = `") + text + QStringLiteral("`;\n");
}

// Tab-separated code point, field and value after one # comment. Every BMP character has
// kRSUnicode and kTotalStrokes; the primed 149' of U+8BF4 and U+8BA0 matches the 149' line of
// kRadicals, and U+F900 and U+FA11 give the compatibility-block cases. Every Extension G character
// has at least one IRG source id.
const char kIrgSources[] = "# Unihan_IRGSources.txt sample\n"
                           "U+4E00\tkRSUnicode\t1.0\nU+4E00\tkTotalStrokes\t1\n"
                           "U+4E28\tkRSUnicode\t2.0\nU+4E28\tkTotalStrokes\t1\n"
                           "U+4E36\tkRSUnicode\t3.0\nU+4E36\tkTotalStrokes\t1\n"
                           "U+5DE5\tkRSUnicode\t48.0\nU+5DE5\tkTotalStrokes\t3\n"
                           "U+6728\tkRSUnicode\t75.0\nU+6728\tkTotalStrokes\t4\n"
                           "U+68EE\tkRSUnicode\t75.8\nU+68EE\tkTotalStrokes\t12\n"
                           "U+6C34\tkRSUnicode\t85.0\nU+6C34\tkTotalStrokes\t4\n"
                           "U+6C35\tkRSUnicode\t85.0\nU+6C35\tkTotalStrokes\t3\n"
                           "U+6C5F\tkRSUnicode\t85.3\nU+6C5F\tkTotalStrokes\t6\n"
                           "U+8AAA\tkRSUnicode\t149.7\nU+8AAA\tkTotalStrokes\t14\n"
                           "U+8BF4\tkRSUnicode\t149'.7\nU+8BF4\tkTotalStrokes\t9\n"
                           "U+8A00\tkRSUnicode\t149.0\nU+8A00\tkTotalStrokes\t7\n"
                           "U+8BA0\tkRSUnicode\t149'.0\nU+8BA0\tkTotalStrokes\t2\n"
                           "U+F900\tkRSUnicode\t9.8\nU+F900\tkTotalStrokes\t10\n"
                           "U+FA11\tkRSUnicode\t46.8\nU+FA11\tkTotalStrokes\t11\n"
                           // Image-only characters of Extension G.
                           "U+30000\tkIRG_UKSource\tUK-02764\nU+30000\tkRSUnicode\t1.1\n"
                           "U+30000\tkTotalStrokes\t2\n"
                           "U+30003\tkIRG_GSource\tGHZR-10110.18\nU+30003\tkRSUnicode\t1.2\n"
                           "U+30003\tkTotalStrokes\t3\n"
                           "U+306CF\tkIRG_UKSource\tUK-01782\nU+306CF\tkRSUnicode\t85.4\n"
                           "U+306CF\tkTotalStrokes\t7\n"
                           "U+306D2\tkIRG_UKSource\tUK-01783\nU+306D2\tkRSUnicode\t85.5\n"
                           "U+306D2\tkTotalStrokes\t8\n"
                           "U+306ED\tkIRG_GSource\tGHZR-31737.07\nU+306ED\tkIRG_USource\tUTC-01240\n"
                           "U+306ED\tkRSUnicode\t85.7\nU+306ED\tkTotalStrokes\t10\n";

// 森 has kFourCornerCode but no kCangjie line here, while kCangjie below codes it ddd, so the two
// Cangjie sources do not cover the same characters.
const char kDictionaryLikeData[] = "U+5DE5\tkCangjie\tMLM\nU+5DE5\tkFourCornerCode\t1010.0\n"
                                   "U+6728\tkCangjie\tD\nU+6728\tkFourCornerCode\t4090.0\n"
                                   "U+68EE\tkFourCornerCode\t4099.4\n"
                                   "U+6C34\tkCangjie\tE\nU+6C34\tkFourCornerCode\t1223.0\n"
                                   "U+6C5F\tkCangjie\tEM\nU+6C5F\tkFourCornerCode\t3111.0\n"
                                   "U+8AAA\tkCangjie\tYRCRU\nU+8AAA\tkFourCornerCode\t0861.6\n";

// kHanYu and kKangXi for eight characters; U+6C34 and U+6C35 have values differing only in their
// last digit.
const char kDictionaryIndices[] = "U+5DE5\tkHanYu\t10410.060\nU+5DE5\tkKangXi\t0325.010\n"
                                  "U+6728\tkHanYu\t21149.060\nU+6728\tkKangXi\t0509.010\n"
                                  "U+68EE\tkHanYu\t21226.020\nU+68EE\tkKangXi\t0534.110\n"
                                  "U+6C34\tkHanYu\t31545.010\nU+6C34\tkKangXi\t0603.010\n"
                                  "U+6C35\tkHanYu\t31545.011\nU+6C35\tkKangXi\t0603.011\n"
                                  "U+6C5F\tkHanYu\t31551.030\nU+6C5F\tkKangXi\t0606.040\n"
                                  "U+8AAA\tkHanYu\t63979.031\nU+8AAA\tkKangXi\t1164.080\n"
                                  "U+8BF4\tkHanYu\t80013.130\nU+8BF4\tkKangXi\t1188.181\n";

// 水 and 說 have only kMandarin, 氵 has a toneless "shui", and 说 lists shuì, shuō and yuè across
// kTGHZ2013 and kXHC1983 while its kMandarin gives only shuō; U+306CF has a kCantonese reading and
// U+306D2's definition carries angle-bracket markup.
const char kReadings[] = "U+5DE5\tkHanyuPinyin\t10410.060:gōng\nU+5DE5\tkMandarin\tgōng\n"
                         "U+6728\tkDefinition\ttree; wood, lumber; wooden\nU+6728\tkMandarin\tmù\n"
                         "U+68EE\tkDefinition\tforest; luxuriant vegetation\nU+68EE\tkMandarin\tsēn\n"
                         "U+6C34\tkMandarin\tshuǐ\n"
                         "U+6C35\tkDefinition\twater; radical number 85\nU+6C35\tkMandarin\tshui\n"
                         "U+6C5F\tkDefinition\tlarge river; the Yangzi; surname\n"
                         "U+6C5F\tkHanyuPinyin\t31551.030:jiāng\nU+6C5F\tkMandarin\tjiāng\n"
                         "U+6C5F\tkTGHZ2013\t166.130:jiāng\nU+6C5F\tkXHC1983\t0559.040:jiāng\n"
                         "U+8AAA\tkMandarin\tshuō\n"
                         "U+8BF4\tkMandarin\tshuō\nU+8BF4\tkTGHZ2013\t344.140:shuì 345.070:shuō\n"
                         "U+8BF4\tkXHC1983\t1080.010:shuì 1082.010:shuō 1428.010:yuè\n"
                         "U+306CF\tkCantonese\tcung4\n"
                         "U+306CF\tkDefinition\ta place where small streams flow into a large one\n"
                         "U+306D2\tkDefinition\train<storm>\n";

// 水 and 氵 name each other as semantic variants with a "<kMatthews" suffix; 說 and 说 point at each
// other as simplified and traditional; 說's kZVariant U+8AAC has no line in any other constant.
const char kVariants[] = "U+6C34\tkSemanticVariant\tU+6C35<kMatthews\n"
                         "U+6C35\tkSemanticVariant\tU+6C34<kMatthews\n"
                         "U+8AAA\tkSimplifiedVariant\tU+8BF4\nU+8AAA\tkZVariant\tU+8AAC\n"
                         "U+8BF4\tkTraditionalVariant\tU+8AAA\n";

// Numbers of the 2013 list of common characters; 說 has none, its simplified form 说 has one.
const char kOtherMappings[] = "U+5DE5\tkTGH\t2013:26\nU+6728\tkTGH\t2013:87\nU+6C34\tkTGH\t2013:117\n"
                              "U+6C5F\tkTGH\t2013:538\nU+8BF4\tkTGH\t2013:1717\n";

// Semicolon-separated radical number, radical character and unified ideograph; 149' is a line of
// its own beside 149 and matches the primed kRSUnicode values.
const char kRadicals[] =
    "# CJKRadicals.txt sample\n"
    "1; 2F00; 4E00\n2; 2F01; 4E28\n3; 2F02; 4E36\n48; 2F2F; 5DE5\n75; 2F4A; 6728\n85; 2F54; 6C34\n"
    "149; 2F94; 8A00\n149'; 2EC8; 8BA0\n";

// UnicodeData fields separated by semicolons; the two Kangxi radicals carry a <compat>
// decomposition to their unified ideograph, the two supplement radicals carry none, and the 6C34
// line uses the "<..., First>" naming form instead of a character name.
const char kUnicodeData[] = "2EA1;CJK RADICAL WATER ONE;So;0;ON;;;;;N;;;;;\n"
                            "2EA2;CJK RADICAL WATER TWO;So;0;ON;;;;;N;;;;;\n"
                            "2F00;KANGXI RADICAL ONE;So;0;ON;<compat> 4E00;;;;N;;;;;\n"
                            "2F54;KANGXI RADICAL WATER;So;0;ON;<compat> 6C34;;;;N;;;;;\n"
                            "6C34;<CJK Ideograph, First>;Lo;0;L;;;;;N;;;;;\n";

// Code, ";", unified ideograph, then a "#" name; 2E99 and 2EA2 map to 6535 and 6C3A, which appear
// in no other constant, and 2E99 has no UnicodeData line.
const char kEquivalents[] = "# EquivalentUnifiedIdeograph.txt sample\n"
                            "2EA1       ; 6C35  #     CJK RADICAL WATER ONE\n"
                            "2EA2       ; 6C3A  #     CJK RADICAL WATER TWO\n"
                            "2E99       ; 6535  #     CJK RADICAL RAP\n"
                            "2F00       ; 4E00  #     KANGXI RADICAL ONE\n"
                            "2F54       ; 6C34  #     KANGXI RADICAL WATER\n";

// Semicolon-separated records keyed by source id, both ids also present in kIrgSources; the second
// description holds a full-width question mark as its unknown part.
const char kUSource[] = "# USourceData.txt sample\n"
                        "UK-01782;ExtG;U+306CF;85.4;;⿰氵从;UTCDoc L2/15-260 470;;7;3\n"
                        "UTC-01240;ExtG;U+306ED;85.7;;⿰氵？;UDR;;10;4\n";

// Stroke paths of hanzi-writer-data: 一 and 工 as the package has them; 水 is given 工's three
// strokes, so that its count disagrees with its four.
const char kStrokesOne[] =
    "{\"strokes\": [\"M 518 382 Q 572 385 623 389 Q 758 399 900 383 Q 928 379 935 390 Q 944 405"
    " 930 419 Q 896 452 845 475 Q 829 482 798 473 Q 723 460 480 434 Q 180 409 137 408 Q 130 408"
    " 124 408 Q 108 408 106 395 Q 105 380 127 363 Q 146 348 183 334 Q 195 330 216 338 Q 232 344"
    " 306 354 Q 400 373 518 382 Z\"], \"medians\": [[[121, 393], [193, 372], [417, 402], [827, "
    "434], [920, 401]]]}";

// The same three strokes, each with a median point list, are written as both 工.json and 水.json by
// write().
const char kStrokesGong[] =
    "{\"strokes\": [\"M 538 620 Q 614 633 697 643 Q 766 656 777 664 Q 787 673 783 682 Q 776 697"
    " 743 706 Q 709 716 675 704 Q 596 682 510 665 Q 416 649 306 645 Q 264 641 293 620 Q 336 589"
    " 402 601 Q 439 607 477 611 L 538 620 Z\", \"M 535 216 Q 562 534 573 562 Q 586 581 572 596 "
    "Q 554 611 538 620 C 512 636 463 637 477 611 Q 496 580 495 539 Q 491 385 487 212 C 486 182 "
    "532 186 535 216 Z\", \"M 521 162 Q 578 163 632 168 Q 779 178 927 159 Q 955 155 962 165 Q 9"
    "72 180 958 194 Q 924 228 873 252 Q 857 259 827 250 Q 754 237 678 228 Q 593 222 535 216 L 4"
    "87 212 Q 357 202 291 195 Q 218 186 109 188 Q 93 188 91 175 Q 90 160 111 143 Q 130 128 166 "
    "113 Q 179 109 200 117 Q 218 123 295 134 Q 397 153 521 162 Z\"], \"medians\": [[[296, 634],"
    " [346, 623], [389, 624], [512, 640], [710, 679], [769, 677]], [[485, 607], [534, 573], [51"
    "3, 239], [492, 220]], [[106, 173], [143, 157], [183, 150], [424, 181], [855, 211], [948, 1"
    "77]]]}";

// Structures for 森, 林 and 江 only: the other characters fall back to cjk-decomp.
const char kIds[] = "# Copyright (c) 2014-2017 CJKVI Database\n"
                    "U+6797\t林\t⿰木木\nU+68EE\t森\t⿱木林\nU+6C5F\t江\t⿰氵工\n";

// Stroke counts for 江 and 森 only, agreeing with their kTotalStrokes of 6 and 12 in kIrgSources.
const char kUcsStrokes[] = "U+6C5F\t江\t6\nU+68EE\t森\t12\n";

// A Rime dictionary: YAML header up to "...", then character and code lines. 水, 氵 and 江 appear
// twice with different codes, before and after the comment block, so which line a reader keeps
// decides their code.
const char kStroke[] = "# Rime dictionary: stroke\n#\n---\nname: stroke\n...\n\n"
                       "工\thsh\n木\thspn\n森\thspnhspnhspn\n水\tzzpn\n氵\tnnn\n江\tnnnhsh\n"
                       "說\tnhhhszhpnszhpz\n说\tnznpszhpz\n"
                       "\n#The above entries derived from CNS11643.\n#The following entries inherited.\n\n"
                       "水\tszpn\n氵\tnnh\n江\tnnhhsh\n";

// Character, code, weight and a fourth column on 工's first line; characters have codes of several
// lengths, 氵's zzpp line falls under the header's '^z.*$' exclude pattern, and 江水 is a
// two-character word among single characters.
const char kWubi[] = "# Rime dictionary: wubi86\n---\nname: wubi86\nencoder:\n  exclude_patterns:\n"
                     "    - '^z.*$'\n...\n"
                     "工\ta\t99454797\taa\n江\tia\t42625935\n水\tii\t347707695\n说\tyu\t639297533\n"
                     "工\taaa\t551000000\n江\tiag\t105000000\n水\tiii\t752000000\n森\tsss\t102000000\n"
                     "工\taaaa\t551000000\n水\tiiii\t752000000\n氵\tiyyg\t763000\n木\tssss\t422000000\n"
                     "森\tsssu\t102000000\n说\tyukq\t759000000\n說\tywkq\t189000000\n氵\tzzpp\t623\n"
                     "江水\tiiii\t1000\n";

// 工 has a third column, 氵 two codes, and both 說 and 说 are coded here while kDictionaryLikeData
// gives a kCangjie only to 說.
const char kCangjie[] = "# Rime dictionary: cangjie5\n---\nname: cangjie5\n...\n"
                        "木\td\n森\tddd\n水\te\n江\tem\n说\tivcru\n工\tmlm\tm\n氵\txxym\n氵\tym\n說\tyrcru\n";

// Lines read "character:type(parts)"; 一 has two lines, 37204 is a component with a line of its own
// that 水 refers to, and the last line has no trailing newline.
const char kDecomp[] = "一:c()\n丨:c()\n一:me(一)\n⺀:rd(丶)\n丄:lock(丨,一)\n八:rrefr(㇒)\n十:lock(一,丨)\n"
                       "工:d/t(一,丄)\n木:wb(十,八)\n森:r3tr(木)\n水:w(亅,37204)\n37204:ra(丿)\n氵:d(⺀,㇀)\n"
                       "江:a(氵,工)\n說:a(言,兌)\n说:a(讠,兑)";

// Traditional, simplified, [pinyin] and /definitions/; 木 and 江 each have a capitalised surname
// line beside a lowercase one, 說 has two readings, and the four words match kFrequencies.
const char kCedict[] = "# CC-CEDICT\n#! version=1\n"
                       "木 木 [Mu4] /surname Mu/\n"
                       "木 木 [mu4] /(bound form) tree/(bound form) wood/unresponsive; numb; wooden/\n"
                       "木工 木工 [mu4 gong1] /woodwork/carpentry/woodworker/carpenter/\n"
                       "水 水 [shui3] /water/(after a name) ... River/\n"
                       "江 江 [Jiang1] /surname Jiang/(bound form) Yangtze River/\n"
                       "江 江 [jiang1] /river/CL:條|条[tiao2],道[dao4]/\n"
                       "江南 江南 [Jiang1 nan2] /south of Yangtze/\n"
                       "江水 江水 [jiang1 shui3] /river water/\n"
                       "說 说 [shui4] /to persuade/\n"
                       "說 说 [shuo1] /to speak; to talk; to say/\n"
                       "說話 说话 [shuo1 hua4] /to speak; to say/\n";

// Comma-separated word and count; each word also has a kCedict line.
const char kFrequencies[] = "说话,13042\n江南,1605\n江水,136\n木工,50\n";

} // namespace

namespace FixtureSources {

// Fills in each folder field as it goes, cjkvi-ids and the two hanzi-writer folders only where
// their files are written, and returns them all; existing files under root are overwritten.
SourcePaths write(const QString& root) {
    SourcePaths paths;
    paths.unicodeDir = root + QStringLiteral("/unicode");
    paths.rimeDir = root + QStringLiteral("/rime");
    paths.hanziPackageDir = root + QStringLiteral("/hanzi");
    const QString u = paths.unicodeDir + QLatin1Char('/');
    put(u + QStringLiteral("Unihan_IRGSources.txt"), QString::fromUtf8(kIrgSources));
    put(u + QStringLiteral("Unihan_DictionaryLikeData.txt"), QString::fromUtf8(kDictionaryLikeData));
    put(u + QStringLiteral("Unihan_DictionaryIndices.txt"), QString::fromUtf8(kDictionaryIndices));
    put(u + QStringLiteral("Unihan_Readings.txt"), QString::fromUtf8(kReadings));
    put(u + QStringLiteral("Unihan_Variants.txt"), QString::fromUtf8(kVariants));
    put(u + QStringLiteral("Unihan_OtherMappings.txt"), QString::fromUtf8(kOtherMappings));
    put(u + QStringLiteral("CJKRadicals.txt"), QString::fromUtf8(kRadicals));
    put(u + QStringLiteral("UnicodeData.txt"), QString::fromUtf8(kUnicodeData));
    put(u + QStringLiteral("EquivalentUnifiedIdeograph.txt"), QString::fromUtf8(kEquivalents));
    put(u + QStringLiteral("USourceData.txt"), QString::fromUtf8(kUSource));
    paths.idsDir = root + QStringLiteral("/cjkvi-ids");
    put(paths.idsDir + QStringLiteral("/ids.txt"), QString::fromUtf8(kIds));
    put(paths.idsDir + QStringLiteral("/ucs-strokes.txt"), QString::fromUtf8(kUcsStrokes));
    const QString r = paths.rimeDir + QLatin1Char('/');
    put(r + QStringLiteral("stroke.dict.yaml"), QString::fromUtf8(kStroke));
    put(r + QStringLiteral("wubi86.dict.yaml"), QString::fromUtf8(kWubi));
    put(r + QStringLiteral("cangjie5.dict.yaml"), QString::fromUtf8(kCangjie));
    // The three hanzi package files go under lib/data/, each wrapped by jsModule.
    const QString d = paths.hanziPackageDir + QStringLiteral("/lib/data/");
    put(d + QStringLiteral("cjk-decomp.txt.js"), jsModule(QString::fromUtf8(kDecomp)));
    put(d + QStringLiteral("cedict_ts.u8.js"), jsModule(QString::fromUtf8(kCedict)));
    put(d + QStringLiteral("leidenfreqdata.txt.js"), jsModule(QString::fromUtf8(kFrequencies)));
    paths.hanziWriterDir = root + QStringLiteral("/hanzi-writer");
    paths.hanziWriterDataDir = root + QStringLiteral("/hanzi-writer-data");
    // Only a one-line comment is written, so the file exists without library code.
    put(paths.hanziWriterDir + QStringLiteral("/dist/hanzi-writer.min.js"),
        QStringLiteral("/* stands in for the drawing library */\n"));
    const QString w = paths.hanziWriterDataDir + QLatin1Char('/');
    put(w + QStringLiteral("package.json"), QStringLiteral("{\"name\": \"hanzi-writer-data\"}\n"));
    put(w + QStringLiteral("一.json"), QString::fromUtf8(kStrokesOne));
    put(w + QStringLiteral("工.json"), QString::fromUtf8(kStrokesGong));
    put(w + QStringLiteral("水.json"), QString::fromUtf8(kStrokesGong));
    return paths;
}

// Builds paths in the order write() creates them, from the given paths alone rather than from
// files on disk; 一.json, 工.json and 水.json are left out.
QStringList requiredFiles(const SourcePaths& paths) {
    QStringList out;
    for (const char* name :
         {"Unihan_IRGSources.txt", "Unihan_DictionaryLikeData.txt", "Unihan_DictionaryIndices.txt",
          "Unihan_Readings.txt", "Unihan_Variants.txt", "Unihan_OtherMappings.txt", "CJKRadicals.txt",
          "UnicodeData.txt",
          "EquivalentUnifiedIdeograph.txt", "USourceData.txt"})
        out.append(paths.unicodeDir + QLatin1Char('/') + QString::fromLatin1(name));
    for (const char* name : {"ids.txt", "ucs-strokes.txt"})
        out.append(paths.idsDir + QLatin1Char('/') + QString::fromLatin1(name));
    for (const char* name : {"stroke.dict.yaml", "wubi86.dict.yaml", "cangjie5.dict.yaml"})
        out.append(paths.rimeDir + QLatin1Char('/') + QString::fromLatin1(name));
    for (const char* name : {"cjk-decomp.txt.js", "cedict_ts.u8.js", "leidenfreqdata.txt.js"})
        out.append(paths.hanziPackageDir + QStringLiteral("/lib/data/") + QString::fromLatin1(name));
    out.append(paths.hanziWriterDir + QStringLiteral("/dist/hanzi-writer.min.js"));
    out.append(paths.hanziWriterDataDir + QStringLiteral("/package.json"));
    return out;
}

} // namespace FixtureSources
