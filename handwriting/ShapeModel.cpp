/*
 * Loads a binary model made of a feature centre, a projection and int8-quantised character means,
 * and turns the means back into floats with their squared lengths worked out ahead. classify()
 * builds direction features, centres and projects them, and ranks the characters by squared
 * distance to each mean. serialise() writes the same layout from float means for the trainer.
 * open() reads the whole file and hands it to openData(); on any fault the character list is
 * emptied, so isOpen() is false and classify() returns nothing.
 */
#include "ShapeModel.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// These caps keep absurd headers out before any memory is set aside, and keep the size sum below
// inside qint64: 4096 dimensions × 2^20 characters is 2^32 bytes of means at most.
constexpr quint32 kMaxDimensions = 4096;
constexpr quint32 kMaxCharacters = 1u << 20;

// Reads little-endian values from a byte range, refusing to go past its end.
class Reader {
public:
    // Reads go forward from position 0, and the position moves only when a read succeeds.
    Reader(const char* data, qint64 size) : m_data(data), m_size(size) {}
    qint64 left() const { return m_size - m_pos; }
    bool u32(quint32* out) {
        if (left() < 4)
            return false;
        *out = qFromLittleEndian<quint32>(m_data + m_pos);
        m_pos += 4;
        return true;
    }
    bool floats(std::vector<float>* out, qint64 count) {
        // Dividing left() by 4, rather than multiplying count by 4, keeps a huge count from
        // overflowing. For example, with 10 bytes left, a count of 3 is refused because 10/4 is 2.
        if (count < 0 || left() / 4 < count)
            return false;
        out->resize(size_t(count));
        for (qint64 i = 0; i < count; ++i)
            (*out)[size_t(i)] = qFromLittleEndian<float>(m_data + m_pos + 4 * i);
        m_pos += 4 * count;
        return true;
    }
    // The pointer aims into the caller's buffer with nothing copied, so it is usable only while
    // that buffer lives.
    const char* take(qint64 count) {
        if (count < 0 || left() < count)
            return nullptr;
        const char* at = m_data + m_pos;
        m_pos += count;
        return at;
    }

private:
    const char* m_data;
    qint64 m_size, m_pos = 0;
};

void putU32(QByteArray& out, quint32 v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

void putFloat(QByteArray& out, float v) {
    char bytes[4];
    qToLittleEndian(v, bytes);
    out.append(bytes, 4);
}

} // namespace

// A missing file and an unreadable one each get their own message, so the user can tell them
// apart.
bool ShapeModel::open(const QString& path) {
    QFile file(path);
    if (!file.exists()) {
        m_characters.clear();
        m_error = QStringLiteral("no handwriting shape model at %1").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        m_characters.clear();
        m_error =
            QStringLiteral("cannot read the handwriting shape model %1: %2").arg(path, file.errorString());
        return false;
    }
    // A model is a few megabytes; a file far larger is not one and is not read into memory.
    if (file.size() > 256 * 1024 * 1024) {
        m_characters.clear();
        m_error = QStringLiteral("the handwriting shape model %1 is damaged: it is too large").arg(path);
        return false;
    }
    // The whole file is read into memory because openData() works on one contiguous byte array.
    return openData(file.readAll(), path);
}

bool ShapeModel::openData(const QByteArray& data, const QString& name) {
    m_characters.clear();
    // Every member is reset, not only the list, so that nothing half-read from a rejected file can
    // stay behind with the next model.
    auto fail = [&](const QString& what) {
        m_characters.clear();
        m_centre.clear();
        m_projection.clear();
        m_means.clear();
        m_meanNorms.clear();
        m_dimensions = 0;
        m_error = QStringLiteral("the handwriting shape model %1 is damaged: %2").arg(name, what);
        return false;
    };
    const QByteArray magic = QByteArray(kMagic) + '\n';
    if (!data.startsWith(magic))
        return fail(QStringLiteral("it does not start with \"%1\"").arg(QLatin1String(kMagic)));
    Reader in(data.constData() + magic.size(), data.size() - magic.size());
    quint32 features = 0, dimensions = 0, characters = 0, listBytes = 0;
    if (!in.u32(&features) || !in.u32(&dimensions) || !in.u32(&characters) || !in.u32(&listBytes))
        return fail(QStringLiteral("its header is cut short"));
    if (features != quint32(DirectionFeatures::kSize))
        return fail(QStringLiteral("it has %1 features, not %2").arg(features).arg(DirectionFeatures::kSize));
    if (dimensions == 0 || dimensions > kMaxDimensions)
        return fail(QStringLiteral("it has %1 dimensions").arg(dimensions));
    if (characters == 0 || characters > kMaxCharacters)
        return fail(QStringLiteral("it has %1 characters").arg(characters));
    // Every count is bounded above, so these sizes cannot overflow.
    const qint64 expected = 4 * qint64(features) + 4 * qint64(dimensions) * features +
                            4 * qint64(dimensions) + qint64(characters) * dimensions + qint64(listBytes);
    // Demanding an exact match rejects a cut-short file and trailing bytes alike. It also means
    // the reads below cannot fail, so their results go unchecked.
    if (in.left() != expected)
        return fail(QStringLiteral("its counts need %1 bytes after the header, it has %2")
                        .arg(expected)
                        .arg(in.left()));
    std::vector<float> scale;
    in.floats(&m_centre, features);
    in.floats(&m_projection, qint64(dimensions) * features);
    in.floats(&scale, dimensions);
    const char* quantised = in.take(qint64(characters) * dimensions);
    const char* list = in.take(listBytes);
    // A NaN or infinity here would make every distance in classify() meaningless, so one is
    // refused at load.
    for (float f : m_centre)
        if (!std::isfinite(f))
            return fail(QStringLiteral("its centre is not a number"));
    for (float f : m_projection)
        if (!std::isfinite(f))
            return fail(QStringLiteral("its projection is not a number"));
    for (float f : scale)
        if (!std::isfinite(f))
            return fail(QStringLiteral("its scales are not numbers"));
    const QString text = QString::fromUtf8(list, int(listBytes));
    if (!text.endsWith(QLatin1Char('\n')))
        return fail(QStringLiteral("its character list does not end with a line feed"));
    // chopped(1) drops the final line feed, so split() gives one name per line. A doubled line
    // feed shows up as an empty name, which is refused.
    QStringList names = text.chopped(1).split(QLatin1Char('\n'));
    if (quint32(names.size()) != characters || names.contains(QString()))
        return fail(
            QStringLiteral("its character list holds %1 names, not %2").arg(names.size()).arg(characters));
    m_dimensions = int(dimensions);
    m_means.resize(size_t(characters) * dimensions);
    m_meanNorms.assign(characters, 0.0f);
    for (quint32 c = 0; c < characters; ++c) {
        for (quint32 d = 0; d < dimensions; ++d) {
            // The cast to qint8 reads the byte as signed, from -128 to 127. Example: scale 0.02
            // and a stored value of -10 give -0.2.
            const float v = scale[d] * float(static_cast<qint8>(quantised[size_t(c) * dimensions + d]));
            m_means[size_t(c) * dimensions + d] = v;
            // These squared lengths let classify() expand each distance and avoid a subtraction
            // per dimension for every character.
            m_meanNorms[c] += v * v;
        }
    }
    m_characters = std::move(names);
    m_error.clear();
    return true;
}

Candidates ShapeModel::classify(const Ink& framedInk, int count) const {
    Candidates found;
    if (!isOpen() || framedInk.isEmpty() || count <= 0)
        return found;
    const DirectionFeatures::Vector x = DirectionFeatures::of(framedInk);
    const int features = DirectionFeatures::kSize;
    std::vector<float> centred(features);
    for (int f = 0; f < features; ++f)
        centred[size_t(f)] = x[size_t(f)] - m_centre[size_t(f)];
    std::vector<float> y(static_cast<size_t>(m_dimensions));
    // y[d] is the dot product of projection row d with the centred features, so y lies in the
    // model's reduced space.
    for (int d = 0; d < m_dimensions; ++d) {
        const float* row = &m_projection[size_t(d) * features];
        y[size_t(d)] = std::inner_product(row, row + features, centred.begin(), 0.0f);
    }
    const float yNorm = std::inner_product(y.begin(), y.end(), y.begin(), 0.0f);
    const int n = size();
    std::vector<float> distance(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        const float* mean = &m_means[size_t(c) * m_dimensions];
        // This uses |y − m|² = |y|² + |m|² − 2·y·m. Example: y = (1,2) and m = (3,0) give 5 + 9 −
        // 6 = 8, which equals (−2)² + 2².
        distance[size_t(c)] = yNorm + m_meanNorms[size_t(c)] -
                              2 * std::inner_product(mean, mean + m_dimensions, y.begin(), 0.0f);
    }
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // At most n characters can be returned. Only the first `kept` positions are sorted, and ties
    // among them come out in no fixed order.
    const int kept = std::min(count, n);
    std::partial_sort(order.begin(), order.begin() + kept, order.end(),
                      [&](int a, int b) { return distance[size_t(a)] < distance[size_t(b)]; });
    found.reserve(kept);
    for (int i = 0; i < kept; ++i)
        found.append({m_characters[order[size_t(i)]], -0.5f * distance[size_t(order[size_t(i)])]});
    return found;
}

// The number of dimensions is taken from the projection's row count. The centre's length is
// written as the feature count, which openData() will compare with DirectionFeatures::kSize.
QByteArray ShapeModel::serialise(const Trained& trained) {
    const int dimensions = int(trained.projection.size());
    QByteArray list;
    for (const QString& c : trained.characters)
        list += c.toUtf8() + '\n';
    QByteArray out = QByteArray(kMagic) + '\n';
    putU32(out, quint32(trained.centre.size()));
    putU32(out, quint32(dimensions));
    putU32(out, quint32(trained.characters.size()));
    putU32(out, quint32(list.size()));
    for (float v : trained.centre)
        putFloat(out, v);
    for (const auto& row : trained.projection)
        for (float v : row)
            putFloat(out, v);
    // One scale per dimension: the largest magnitude of that dimension maps to 127.
    std::vector<float> scale(size_t(dimensions), 0.0f);
    for (const auto& mean : trained.means)
        for (int d = 0; d < dimensions; ++d)
            scale[size_t(d)] = std::max(scale[size_t(d)], std::abs(mean[size_t(d)]) / 127.0f);
    // A dimension that is zero in every mean would have a scale of 0 and turn every value into
    // NaN; a scale of 1 stores it as zeros instead.
    for (float& s : scale)
        if (s <= 0)
            s = 1;
    for (float s : scale)
        putFloat(out, s);
    for (const auto& mean : trained.means)
        for (int d = 0; d < dimensions; ++d)
            out.append(
                char(qint8(std::lround(std::clamp(mean[size_t(d)] / scale[size_t(d)], -127.0f, 127.0f)))));
    // The list comes last so that the layout matches the order in which openData() reads.
    out += list;
    return out;
}
