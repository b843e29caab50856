#pragma once

#include <QString>
#include <optional>

class Query;

// The lookup of the variant window without the window: the text rule, the statement, the
// address of a character's page on the add-on's site, and the new-window rule.
namespace VariantLookup {

inline constexpr char kEmptyInput[] = "请输入一个汉字即可。";
// A character that has no page (the add-on has pages only for characters with variants), and
// where the add-on's radical index lists those it has; `trimmedText` is named when not empty.
// Carriage returns only, no line feeds.
QString notFoundMessage(const QString& trimmedText);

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

// Where a page's request for a new window goes. The address is never the one the page asked
// for, which a script may choose, but the link under the pointer (the pane's status text): a
// page of the add-on opens in the pane, a web address in the desktop's browser, and anything
// else (no link under the pointer) nowhere.
enum class NewWindowTarget { Pane, DesktopBrowser, Nowhere };
NewWindowTarget newWindowTarget(const QString& statusText);

} // namespace VariantLookup
