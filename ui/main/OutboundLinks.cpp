/*
 * Turns a link target, the settings' two base addresses and the keys of the entry on show into an
 * address and a state. resolve checks in order: first the base address the target needs
 * (variantSite for Online, website for the rest), then the entry key named by pageKey, and only
 * then builds the address through address(). So a Live link always has a set base and, for the
 * three keyed targets, a non-empty key.
 */
#include "OutboundLinks.h"

#include "AppSettings.h"
#include "CurrentEntry.h"

namespace OutboundLinks {

namespace {
// The key a target's page is named by, or nullptr for a target whose address needs none. The
// dictionary label needs no key: without one it opens the website's front page.
const QString* pageKey(Target target, const CurrentEntry& e) {
    // Only Kangxi, Shuowen and HanyuDaZidian name a key here; Dictionary falls to the default, so
    // an empty dictionaryKey never greys it.
    switch (target) {
    case Target::Kangxi:
        return &e.kangxiKey;
    case Target::Shuowen:
        return &e.shuowenKey;
    case Target::HanyuDaZidian:
        return &e.hanyuKey;
    default:
        return nullptr;
    }
}

QString settingToolTip(const char* setting) {
    return QStringLiteral(
               "未设置出品方网址：在程序文件夹的 qingwu.ini 中 [maker] 一节写上 %1=http://…/ 后可用")
        .arg(QLatin1String(setting));
}
} // namespace

QString websiteToolTip() {
    return settingToolTip("website");
}

QString address(Target target, const AppSettings& s, const CurrentEntry& e) {
    const QString& site = s.website;
    // Online is tested before the website, so it never depends on that setting and returns
    // variantSite even when it is empty.
    if (target == Target::Online)
        return s.variantSite;
    if (site.isEmpty())
        return QString();
    switch (target) {
    case Target::Logo:
        return site;
    case Target::Books:
        return site + QStringLiteral("guji/");
    case Target::Dictionary:
        // Example: dictionaryKey "abc" gives website + "zidian/abc.html"; an empty key gives the
        // website itself.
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
    case Target::HardCharacters:
        return site + QStringLiteral("zidian/nanjian/");
    case Target::Online:
        break;
    }
    return QString();
}

Link resolve(Target target, const AppSettings& s, const CurrentEntry& e) {
    Link link;
    const bool online = target == Target::Online;
    if ((online ? s.variantSite : s.website).isEmpty()) {
        // With no base address, Components alone becomes Local instead of greyed, so its control
        // still does something.
        if (target == Target::Components) {
            link.state = State::Local;
            return link;
        }
        link.state = State::NeedsSetting;
        link.toolTip = settingToolTip(online ? "variantSite" : "website");
        return link;
    }
    if (const QString* key = pageKey(target, e); key && key->isEmpty()) {
        link.state = State::NoKey;
        link.toolTip = QStringLiteral("当前的字没有这一页");
        return link;
    }
    link.state = State::Live;
    link.address = address(target, s, e);
    return link;
}

} // namespace OutboundLinks
