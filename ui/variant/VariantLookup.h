#pragma once

#include <QString>
#include <optional>

class Query;

// The lookup of the variant window without the window: the text rule, the statement, the
// address of a character's page on the add-on's server, and the new-window rule.
namespace VariantLookup {

inline constexpr char kEmptyInput[] = "请输入一个汉字即可。";
// Carriage returns only, no line feeds.
QString notFoundMessage();

// Removes characters of code 32 or below from both ends.
QString trimmed(const QString& text);

// The page of a page name on the server, relative to its home. The name is lower-cased (ASCII
// letters only) first; a name holding "fu" lies in folder "yiti<3rd letter>/fu<3rd letter>/",
// any other in "yiti<1st letter>/fr<1st letter>/" under "fr" + name.
QString pagePath(const QString& pageName);

struct Found {
    QString address; // the add-on's home + pagePath(u)
    QString ucode;
};
// Runs the lookup of `trimmedText` on `query` (which stays open); nothing when yitizi has no
// such row. Throws DbError.
std::optional<Found> find(Query& query, const QString& trimmedText);

// Whether a request for a new window opens `statusText` in the pane instead: when the maker's
// domain is absent from it or starts it. (A domain found further in, as in
// "http://www.<domain>/...", opens in the desktop's browser.)
bool newWindowOpensInPane(const QString& statusText, const QString& domain);

} // namespace VariantLookup
