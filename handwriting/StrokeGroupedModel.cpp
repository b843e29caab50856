/*
 * Memory-maps a file of zinnia models, one per stroke count, and opens each group from its byte
 * range inside the mapping, so m_file has to stay open and mapped while the groups exist.
 * classify() asks the groups whose stroke counts lie near the ink's count and merges their lists
 * by score. Writer lays out the same format and replaces the target file only when every write has
 * succeeded.
 */
#include "StrokeGroupedModel.h"

#include <QSaveFile>
#include <algorithm>

bool StrokeGroupedModel::open(const QString& path) {
    // The groups are dropped before the file is closed, because closing it unmaps the bytes they
    // were opened from.
    m_groups.clear();
    m_size = 0;
    m_file.close();
    m_file.setFileName(path);
    if (!m_file.exists()) {
        m_error = QStringLiteral("no handwriting model at %1").arg(path);
        return false;
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read the handwriting model %1: %2").arg(path, m_file.errorString());
        return false;
    }
    const qint64 total = m_file.size();
    const uchar* data = total > 0 ? m_file.map(0, total) : nullptr;
    auto fail = [&](const QString& what) {
        m_groups.clear();
        m_size = 0;
        m_file.close();
        m_error = QStringLiteral("the handwriting model %1 is damaged: %2").arg(path, what);
        return false;
    };
    if (!data)
        return fail(QStringLiteral("it cannot be mapped"));
    const char* bytes = reinterpret_cast<const char*>(data);
    qint64 pos = 0;
    // One header line; false at a missing line feed.
    auto line = [&](QByteArray* out) {
        // A header line is looked for only within 64 bytes, so a longer line counts as having no
        // line feed.
        const char* end =
            static_cast<const char*>(memchr(bytes + pos, '\n', size_t(std::min<qint64>(total - pos, 64))));
        if (!end)
            return false;
        *out = QByteArray(bytes + pos, int(end - (bytes + pos)));
        pos = end - bytes + 1;
        return true;
    };
    QByteArray header;
    if (!line(&header) || header != kMagic)
        return fail(QStringLiteral("it does not start with \"%1\"").arg(QLatin1String(kMagic)));
    while (pos < total) {
        QByteArray group;
        if (!line(&group))
            return fail(QStringLiteral("a group header at byte %1 is cut short").arg(pos));
        const QList<QByteArray> fields = group.split(' ');
        bool strokesOk = false, sizeOk = false;
        const int strokes = fields.value(0).toInt(&strokesOk);
        const qint64 size = fields.value(1).toLongLong(&sizeOk);
        // Checking size against total − pos keeps each group's bytes inside the file.
        if (fields.size() != 2 || !strokesOk || !sizeOk || strokes <= 0 || size <= 0 || size > total - pos)
            return fail(QStringLiteral("bad group header \"%1\"").arg(QString::fromLatin1(group)));
        auto model = std::make_unique<HandwritingModel>();
        if (!model->openData(bytes + pos, size_t(size),
                             QStringLiteral("%1 (%2 strokes)").arg(path).arg(strokes)))
            return fail(model->error());
        m_size += model->size();
        // A std::map keeps the groups sorted by stroke count, which the lower_bound lookups in
        // classify() depend on.
        m_groups[strokes] = std::move(model);
        pos += size;
    }
    if (m_groups.empty())
        return fail(QStringLiteral("it holds no model"));
    m_error.clear();
    return true;
}

Candidates StrokeGroupedModel::classify(const Ink& ink, int count) const {
    Candidates merged;
    if (m_groups.empty() || ink.isEmpty() || count <= 0)
        return merged;
    const int n = int(ink.strokes.size());
    std::vector<const HandwritingModel*> asked;
    // Example: with groups {3,4,7} and ink of 5 strokes, the search starts at 4, asks it, and
    // stops at 7 because 7 is above 6.
    for (auto it = m_groups.lower_bound(n - 1); it != m_groups.end() && it->first <= n + 1; ++it)
        asked.push_back(it->second.get());
    if (asked.empty()) {
        // More (or fewer) strokes than any character has: the nearest count.
        auto above = m_groups.lower_bound(n);
        auto nearest = above == m_groups.end() ? std::prev(above) : above;
        if (above != m_groups.begin() && above != m_groups.end() &&
            n - std::prev(above)->first < above->first - n)
            nearest = std::prev(above);
        asked.push_back(nearest->second.get());
    }
    for (const HandwritingModel* model : asked)
        merged += model->classify(ink, count);
    // A stable sort keeps equal scores in group order, which is ascending stroke count.
    std::stable_sort(merged.begin(), merged.end(),
                     [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    merged.resize(std::min<int>(count, merged.size()));
    return merged;
}

// Groups are written in the order they were added; open() accepts any order.
bool StrokeGroupedModel::Writer::write(const QString& path, QString* error) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    file.write(QByteArray(kMagic) + '\n');
    for (const auto& [strokes, model] : m_groups) {
        file.write(QByteArray::number(strokes) + ' ' + QByteArray::number(model.size()) + '\n');
        file.write(model);
    }
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
