/*
 * Turns file URLs into addresses of the page scheme and back, decides which addressed file may be
 * served, and builds the Content-Security-Policy each page carries. servedFile checks the path on
 * its encoded form, decodes it once, resolves links, and accepts only a regular file under a
 * resolved served folder of one of the program folders. policy takes the program folder to be the
 * folder above the page's own, allows scripts, styles and fonts only from its html/, and pictures
 * from html/, hanzi/ and each given source that pictureSource can turn into a source expression.
 * withPolicy places that policy as a meta element after any document type.
 */
#include "LocalPages.h"

#include <QDir>
#include <QFileInfo>

const char* const LocalPages::scheme = "qingwu-page";
const char* const LocalPages::host = "local";

namespace {
// Percent-encoded, with the characters that end a directive or a source list encoded too.
QString sourceText(const QByteArray& encoded) {
    QByteArray text = encoded;
    // Only these four characters are encoded on top of the percent-encoding, so that a source can
    // neither end a directive, split a source list nor open a quote: "a;b" becomes "a%3Bb".
    text.replace(';', "%3B").replace(',', "%2C").replace('\'', "%27").replace('"', "%22");
    return QString::fromLatin1(text);
}

// A folder as a source expression of the page scheme; the trailing "/" allows what lies below.
QString folderSource(QString folder) {
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    // The scheme, host and encoded folder form one source expression. "/p/my pics" becomes
    // "<scheme>://local/p/my%20pics/", with "/" kept as a separator because it is passed as a
    // character to leave unencoded.
    return QStringLiteral("%1://%2").arg(QLatin1String(LocalPages::scheme), QLatin1String(LocalPages::host)) +
           sourceText(QUrl::toPercentEncoding(folder, "/"));
}

// pageFolder: relative sources ("../") name a folder as seen from the page.
QString pictureSource(const QString& text, const QString& pageFolder) {
    // An empty result means "leave this source out", and the caller drops it.
    if (text.isEmpty()) {
        return QString();
    }
    if (QDir::isAbsolutePath(text)) {
        return folderSource(QDir::cleanPath(text));
    }
    // Strict mode refuses text that a lenient parse would repair, so such text is left out instead
    // of being turned into some other address.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        return QString();
    }
    if (url.isRelative()) {
        // Resolved against the page's folder: with pageFolder "/p/tmp", the text "../hanzi" cleans
        // to "/p/hanzi" and becomes that folder's source.
        return folderSource(QDir::cleanPath(pageFolder + QLatin1Char('/') + url.path()));
    }
    if (url.isLocalFile()) {
        return folderSource(QDir::cleanPath(url.toLocalFile()));
    }
    const QString scheme = url.scheme();
    // Only http and https addresses with a host are kept; any other scheme, or an address without
    // a host, is left out.
    if ((scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty()) {
        return QString();
    }
    // Query, fragment and user info are dropped, so only scheme, host, port and path reach the
    // policy, still passed through sourceText.
    QUrl source = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
    return sourceText(source.toEncoded());
}

// Where the document type ends, or 0: a meta element before it would switch the page into quirks
// mode and change how it looks.
int afterDocumentType(const QByteArray& html) {
    // A leading byte-order mark is skipped, so the meta element goes after it and never in front
    // of it.
    const int afterMark = html.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    int at = afterMark;
    while (at < html.size() && QChar::isSpace(uchar(html.at(at)))) {
        ++at;
    }
    // When there is no document type, the meta element goes right after the mark, or at 0.
    if (html.mid(at, 9).toLower() != "<!doctype") {
        return afterMark;
    }
    const int end = html.indexOf('>', at);
    // With "<!DOCTYPE html>\n<p>" this returns 15, just past the '>'. A document type with no '>'
    // puts the element at the very end.
    return end < 0 ? html.size() : end + 1;
}
} // namespace

const QStringList& LocalPages::servedFolders() {
    static const QStringList folders{QStringLiteral("html"), QStringLiteral("tmp"), QStringLiteral("hanzi"),
                                     QStringLiteral("zi2")};
    return folders;
}

std::optional<LocalPages::ServedFile> LocalPages::servedFile(const QUrl& pageUrl,
                                                             const QString& programFolder) {
    return servedFile(pageUrl, QStringList{programFolder});
}

std::optional<LocalPages::ServedFile> LocalPages::servedFile(const QUrl& pageUrl,
                                                             const QStringList& programFolders) {
    // Any other scheme or host is refused before the path is looked at.
    if (!isPageUrl(pageUrl) || pageUrl.host() != QLatin1String(host)) {
        return std::nullopt;
    }
    // The path as it travelled, every escape still in place.
    const QByteArray encoded = pageUrl.path(QUrl::FullyEncoded).toLatin1();
    const QByteArray lower = encoded.toLower();
    // These checks run before decoding, because after decoding an encoded "/" or "\" could no
    // longer be told apart from a real separator.
    if (lower.contains("%2f") || lower.contains("%5c") || lower.contains("%00") || encoded.contains('\\')) {
        return std::nullopt;
    }
    // Decoded exactly once, so "%252F" leaves the text "%2F" inside a name and never becomes a
    // separator.
    const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)) || path.contains(QLatin1Char('\\'))) {
        return std::nullopt;
    }
    // An encoded "%2e%2e" is caught here as well, since the segments are checked after decoding.
    for (const QStringView segment : QStringView(path).split(QLatin1Char('/'))) {
        if (segment == QLatin1String("..")) {
            return std::nullopt;
        }
    }
    const QFileInfo info(path);
    // Every symbolic link is resolved. The result is empty when nothing exists at the path, which
    // refuses it.
    const QString file = info.canonicalFilePath();
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        return std::nullopt;
    }
    for (const QString& programFolder : programFolders) {
        // An empty entry is skipped: QDir would treat it as the current folder.
        if (programFolder.isEmpty())
            continue;
        const QDir program(programFolder);
        for (const QString& folder : servedFolders()) {
            // The root is resolved as well, so a program folder reached through a link still
            // matches. The added "/" keeps "/p/html2/x" from passing as inside "/p/html".
            const QString root = QFileInfo(program.filePath(folder)).canonicalFilePath();
            if (!root.isEmpty() && file.startsWith(root + QLatin1Char('/'))) {
                // The policy is built from the path as addressed, while the resolved file is what
                // gets read.
                return ServedFile{path, file};
            }
        }
    }
    return std::nullopt;
}

bool LocalPages::isPageUrl(const QUrl& url) {
    return url.scheme() == QLatin1String(scheme);
}

QUrl LocalPages::pageUrl(const QUrl& fileUrl) {
    if (!fileUrl.isLocalFile()) {
        return fileUrl;
    }
    QUrl url = fileUrl;
    // Path, query and fragment are kept as they were; only the scheme and the host change.
    url.setScheme(QLatin1String(scheme));
    url.setHost(QLatin1String(host));
    return url;
}

QUrl LocalPages::fileUrl(const QUrl& pageUrl) {
    if (!isPageUrl(pageUrl)) {
        return pageUrl;
    }
    QUrl url = pageUrl;
    url.setScheme(QStringLiteral("file"));
    // Clearing the host undoes pageUrl, giving a file URL with no host.
    url.setHost(QString());
    return url;
}

QByteArray LocalPages::contentType(const QString& path) {
    static const struct {
        const char* suffix;
        const char* type;
    } kTypes[] = {
        {"html", "text/html;charset=utf-8"},
        {"htm", "text/html;charset=utf-8"},
        {"css", "text/css"},
        {"js", "text/javascript"},
        {"png", "image/png"},
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"gif", "image/gif"},
        {"webp", "image/webp"},
        {"woff", "font/woff"},
        {"woff2", "font/woff2"},
        {"ttf", "font/ttf"},
        {"otf", "font/otf"},
    };
    // The suffix after the last dot, lowercased: "A.PNG" gives "png", while "a.tar.gz" gives "gz",
    // which is not listed.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const auto& known : kTypes) {
        if (suffix == QLatin1String(known.suffix)) {
            return known.type;
        }
    }
    // An empty type means the file is refused.
    return QByteArray();
}

QString LocalPages::policy(const QString& pagePath, const QStringList& pictureSources) {
    // For "/p/tmp/3.html", pageFolder is "/p/tmp" and program is "/p".
    const QString pageFolder = QFileInfo(pagePath).absolutePath();
    const QString program = QFileInfo(pageFolder).absolutePath();
    const QString html = folderSource(QDir::cleanPath(program + QStringLiteral("/html")));
    const QString glyphs = folderSource(QDir::cleanPath(program + QStringLiteral("/hanzi")));
    QStringList pictures{html, glyphs};
    for (const QString& text : pictureSources) {
        const QString source = pictureSource(text, pageFolder);
        if (!source.isEmpty()) {
            pictures << source;
        }
    }
    // Inline scripts stay allowed: "javascript:" links run in the page, and pages may define
    // the functions those links call. They can reach nothing, since nothing may be fetched.
    return QStringLiteral("default-src 'none'; script-src 'unsafe-inline' %1; style-src 'unsafe-inline' %1; "
                          "font-src %1; img-src %2; base-uri 'none'; form-action 'none'")
        .arg(html, pictures.join(QLatin1Char(' ')));
}

QByteArray LocalPages::withPolicy(const QByteArray& html, const QString& policy) {
    // Escaping keeps any quote in the policy from ending the content attribute.
    const QByteArray meta =
        "<meta http-equiv=\"Content-Security-Policy\" content=\"" + policy.toHtmlEscaped().toUtf8() + "\">";
    QByteArray result = html;
    return result.insert(afterDocumentType(html), meta);
}
