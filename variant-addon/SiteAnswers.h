#pragma once

#include "ChannelAnswer.h"

#include <QByteArray>
#include <QUrlQuery>

class VariantSite;

// What the add-on answers for a path, whether the request came over HTTP (running alone, for a
// browser) or over the program's channel: a page of the site, the identity proof at
// AddOnIdentity::kPath (400 without a well-formed nonce), or 404 with a short page of its own.
// Lifetime: the site must outlive it. Threading: read-only; any thread.
class SiteAnswers {
public:
    SiteAnswers(const VariantSite* site, QByteArray secret);

    // `encodedPath` is the path as the client sent it, percent-encoding kept: an encoded dot or
    // slash is never a page.
    ChannelAnswer answer(const QByteArray& encodedPath, const QUrlQuery& query) const;
    // The same for a request target as the channel carries it: path, then "?" and the query.
    ChannelAnswer answer(const QByteArray& target) const;

private:
    const VariantSite* m_site;
    QByteArray m_secret;
};
