#pragma once

#include <QString>

struct AppSettings;
struct CurrentEntry;

// The addresses that the logo, the footer labels and the link buttons open in the desktop's
// browser, and whether each control has anything to open at all. Keys are appended unchanged:
// no encoding, trimming or check of their form.
//
// Every address lies on the maker's website (the hidden 在线 button: the variant site). While
// that setting is unset, which is how the program ships, a control would only hand the browser
// an address that leads nowhere: it is shown greyed instead, with a tooltip that names the
// setting, and 部件查字 opens the program's own component picker. A link to a page named by a
// key of the entry on show is greyed while that entry has no such key.
namespace OutboundLinks {

enum class Target {
    Logo,
    Books,
    Dictionary,
    Kangxi,
    Shuowen,
    HanyuDaZidian,
    Components,
    TwoSteps,
    HardCharacters,
    Online
};

enum class State {
    Live,         // opens `address` in the desktop's browser
    Local,        // opens the program's own counterpart instead (部件查字: the component picker)
    NeedsSetting, // greyed: the maker's address it needs is not set
    NoKey,        // greyed: the entry on show has no such page
};

struct Link {
    State state = State::NeedsSetting;
    QString address; // only for State::Live
    QString toolTip; // why a greyed control is greyed; empty otherwise
};

Link resolve(Target target, const AppSettings& settings, const CurrentEntry& entry);

// Why a control whose address lies on the maker's website is greyed while that setting is unset.
QString websiteToolTip();

// The address alone, whatever the state; empty when the setting it needs is unset.
QString address(Target target, const AppSettings& settings, const CurrentEntry& entry);

} // namespace OutboundLinks
