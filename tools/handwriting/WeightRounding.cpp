/*
 * Walks a stroke-grouped model group by group and collects the byte offset of every bias and
 * weight float. It then rounds the raw bits of each float to the requested mantissa width. The
 * data is changed only when every group walks to exactly its stated size.
 */
#include "WeightRounding.h"

#include "StrokeGroupedModel.h"

#include <QtEndian>
#include <vector>

namespace WeightRounding {

bool round(QByteArray& model, int bits, QString* error) {
    if (bits < 1 || bits > 23) {
        *error = QStringLiteral("bits must be 1 to 23");
        return false;
    }
    // A float has 23 mantissa bits, and the mask keeps the sign, the exponent and the top `bits`
    // of them. For bits 9 it clears the low 14 bits. Half, 1 << 13, is added first so that the
    // dropped part rounds to nearest, with any carry rising into the exponent. At 23 nothing
    // changes.
    const quint32 mask = 0xffffffffu << (23 - bits);
    const quint32 half = bits < 23 ? 1u << (22 - bits) : 0;
    std::vector<qsizetype> weights; // offsets, rounded only once the whole walk succeeded
    const char* data = model.constData();
    const qsizetype total = model.size();
    const QByteArray magic = QByteArray(StrokeGroupedModel::kMagic) + '\n';
    if (!model.startsWith(magic)) {
        *error = QStringLiteral("not a stroke-grouped model");
        return false;
    }
    auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(data + at); };
    qsizetype pos = magic.size();
    while (pos < total) {
        const qsizetype lineEnd = model.indexOf('\n', pos);
        // Each group opens with a text line of two space-separated fields, the second being the
        // group's byte size.
        const QList<QByteArray> fields = model.mid(pos, lineEnd < 0 ? 0 : lineEnd - pos).split(' ');
        const qsizetype size = fields.value(1).toLongLong();
        // A size above 12 leaves room for the three uint32 that are read first; the last test
        // keeps the group inside the buffer.
        if (lineEnd < 0 || fields.size() != 2 || size <= 12 || size > total - lineEnd - 1) {
            *error = QStringLiteral("bad group header at byte %1").arg(pos);
            return false;
        }
        const qsizetype start = lineEnd + 1, end = start + size;
        // Skips the magic and the version to reach the character count.
        qsizetype q = start + 8;
        const quint32 characters = u32(q);
        q += 4;
        for (quint32 c = 0; c < characters; ++c) {
            if (q + 20 > end) {
                *error = QStringLiteral("group at byte %1 is cut short").arg(start);
                return false;
            }
            // Skips the 16-byte name.
            q += 16;
            weights.push_back(q); // the bias
            q += 4;
            for (;;) {
                if (q + 8 > end) {
                    *error = QStringLiteral("group at byte %1 is cut short").arg(start);
                    return false;
                }
                const qint32 index = qint32(u32(q));
                // When the index is -1 its float is stepped over too; that is the closing float.
                q += 8;
                if (index == -1)
                    break;
                weights.push_back(q - 4);
            }
        }
        // Leftover bytes mean the layout was misread, so the whole file is refused.
        if (q != end) {
            *error = QStringLiteral("group at byte %1 has %2 bytes left over").arg(start).arg(end - q);
            return false;
        }
        pos = end;
    }
    // Writing only after the walk leaves the model untouched on any error above.
    char* out = model.data();
    for (qsizetype at : weights)
        qToLittleEndian<quint32>((qFromLittleEndian<quint32>(out + at) + half) & mask, out + at);
    return true;
}

} // namespace WeightRounding
