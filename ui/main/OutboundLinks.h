#pragma once

#include <QString>

struct AppSettings;
struct CurrentEntry;

// The addresses that the logo, the footer labels and the link buttons open in the desktop's
// browser. Keys are appended unchanged: no encoding, trimming or check of their form.
namespace OutboundLinks {

enum class Target { Logo, Books, Dictionary, Kangxi, Shuowen, HanyuDaZidian, Components, TwoSteps, Online };

QString address(Target target, const AppSettings& settings, const CurrentEntry& entry);

} // namespace OutboundLinks
