#pragma once

#include <QString>

// The variant window's own pages, each an "about:" address: one short heading and what to do,
// in the program's words. None of them loads anything.
namespace NoticePage {

// While the add-on starts.
QString starting();
// The add-on cannot be started: why (`problem`), where its files belong and how to try again.
// programFolder ends in "/".
QString cannotStart(const QString& programFolder, const QString& problem);
// What answers on the add-on's channel cannot prove that it is our add-on.
QString notOurAddOn();
// A page of the add-on that could not be loaded.
QString pageFailed();
// A link that leads away from the add-on's site; `openedOutside` when the desktop's browser
// was given it.
QString leftSite(bool openedOutside);

} // namespace NoticePage
