#include "OutboundLinks.h"

#include "AppSettings.h"
#include "CurrentEntry.h"

namespace OutboundLinks {

QString address(Target target, const AppSettings& s, const CurrentEntry& e) {
    const QString& site = s.website;
    switch (target) {
    case Target::Logo:
        return site;
    case Target::Books:
        return site + QStringLiteral("guji/");
    case Target::Dictionary:
        return e.dictionaryKey.isEmpty()
                   ? site
                   : site + QStringLiteral("zidian/") + e.dictionaryKey + QStringLiteral(".html");
    case Target::Kangxi:
        return site + QStringLiteral("kangxi/") + e.kangxiKey + QStringLiteral(".html");
    case Target::Shuowen:
        return site + QStringLiteral("ShuoWenJieZi/") + e.shuowenKey + QStringLiteral(".html");
    case Target::HanyuDaZidian:
        return site + QStringLiteral("kangxi/pic.php?f=dzd&p=") + e.hanyuKey;
    case Target::Components:
        return site + QStringLiteral("zidian/bujian/");
    case Target::TwoSteps:
        return site + QStringLiteral("zidian/2bu/");
    case Target::Online:
        return s.variantSite;
    }
    return QString();
}

} // namespace OutboundLinks
