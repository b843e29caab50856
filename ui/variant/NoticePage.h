#pragma once

#include <QString>

// The page the variant window shows each time it opens: a request to get the add-on first, two
// places to get it from, a disclaimer and where to ask. The add-on comes with the program, so
// the two places are its home page on the local server and the files beside the program; it
// needs no access code.
namespace NoticePage {

// The "about:" address that shows the page; programFolder ends in "/".
QString address(const QString& programFolder);

} // namespace NoticePage
