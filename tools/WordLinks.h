#pragma once

#include <QString>
#include <functional>

// A word of the 常用词语 list as the entry page shows it: each of its characters a link to that
// character's entry, so that a reader goes from 旅行 on 行's page to 旅 in one click.
namespace WordLinks {

// `isIndexed` as EntryBody::compose takes it: a character without an entry stays plain text.
// The character of the page itself links too, as every other in-page link does.
QString html(const QString& word, const std::function<bool(const QString&)>& isIndexed = {});

} // namespace WordLinks
