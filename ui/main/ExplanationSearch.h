#pragma once

#include "SearchStatements.h"

class Connection;

// The explanation search has a connection of its own to the main dictionary. Its statement reads
// every explanation, English and Chinese, through LIKE and GLOB; on this connection they search
// for their literal runs (TextMatch), several times faster than the engine's own matching. The
// other modes keep the main connection, where a LIKE prefix finds its rows through an index, which
// only the engine's own LIKE can do. The connection's page cache holds the whole table of
// explanations, read in when the connection opens (in the background, as the mode is chosen), so
// that no search decrypts its pages again.
namespace ExplanationSearch {

// Sets the options that make `dictionary` (already named and keyed as the main dictionary) the
// explanation search's connection; they apply from its next opening. Without `fillCache` the
// pages are read by the first search instead (for measuring that search).
void setUp(Connection& dictionary, bool fillCache = true);

// The list of mode 反查 for a trimmed, non-empty `searchText`: every match of the explanation
// search's statement, the most relevant first (ExplanationRanking), at most kListCap, as a
// statement over their ids for the result list, with its probe. Runs the matching on `search`
// (the connection set up here); the list's statement runs on any connection to the dictionary.
// Throws DbError as the statement does.
SearchStatements::Statement rankedList(Connection& search, const QString& searchText,
                                       const SearchStatements::TraditionalForms& traditionalForms);

} // namespace ExplanationSearch
