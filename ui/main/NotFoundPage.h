#pragma once

#include <QString>

// The page the pane shows when a search finds nothing, so that the entry shown before is not
// taken for the answer. It is a page file like an entry's (same head, same style sheet).
namespace NotFoundPage {

// The search text is shown as text: nothing in it is read as markup.
QString compose(const QString& searchText, const QString& hint);

// The line under the result list for the same search.
QString statusLine(const QString& searchText);

} // namespace NotFoundPage
