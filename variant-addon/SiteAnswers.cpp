/*
 * Answers a request path. The identity path returns a proof over the query's nonce, any other path
 * is looked up in the site, and a miss gets a 404 page. A raw target is first split into path and
 * query.
 */
#include "SiteAnswers.h"

#include "AddOnIdentity.h"
#include "VariantSite.h"

namespace {

const char kHtml[] = "text/html; charset=utf-8";
const char kNotFound[] =
    "<!DOCTYPE html>\n<html lang=\"zh\"><head><meta charset=\"utf-8\"><title>404</title>"
    "</head><body><p>没有这一页。<a href=\"/index.htm\">异体字字典首页</a></p></body></html>\n";

} // namespace

SiteAnswers::SiteAnswers(const VariantSite* site, QByteArray secret)
    : m_site(site), m_secret(std::move(secret)) {}

ChannelAnswer SiteAnswers::answer(const QByteArray& encodedPath, const QUrlQuery& query) const {
    ChannelAnswer answer;
    // Kept for answers that carry no body, such as the 400, which sets only the status.
    answer.mimeType = "application/x-empty";
    if (encodedPath == AddOnIdentity::kPath) {
        const QByteArray nonce = query.queryItemValue(QLatin1String(AddOnIdentity::kNonceKey)).toLatin1();
        if (AddOnIdentity::isNonce(nonce)) {
            answer.body = AddOnIdentity::proof(m_secret, nonce);
            answer.mimeType = "text/plain";
        } else {
            answer.status = 400;
        }
    } else if (const auto page = m_site->page(QString::fromLatin1(encodedPath))) {
        answer.body = page->body;
        answer.mimeType = page->mimeType;
    } else {
        answer.status = 404;
        answer.body = kNotFound;
        answer.mimeType = kHtml;
    }
    return answer;
}

ChannelAnswer SiteAnswers::answer(const QByteArray& target) const {
    // Only the first "?" splits the target: "/a.htm?x=1?y" gives the path "/a.htm" and the query
    // "x=1?y".
    const int question = target.indexOf('?');
    if (question < 0)
        return answer(target, QUrlQuery());
    return answer(target.left(question), QUrlQuery(QString::fromLatin1(target.mid(question + 1))));
}
