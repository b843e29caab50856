/*
 * Wraps one zinnia recogniser. open() and openData() first run ZinniaModelCheck over the bytes,
 * and only then let the library load them, recording the outcome in m_open and m_error. classify()
 * copies an Ink's points into a zinnia character, asks for `count` answers and turns them into
 * Candidates. m_open is cleared at the start of each open, so a failed reopen leaves classify()
 * returning an empty list and size() returning 0.
 */
#include "HandwritingModel.h"

#include "ZinniaModelCheck.h"

#include <QFile>
#include <cmath>
#include <zinnia.h>

namespace {
struct CharacterDeleter {
    void operator()(zinnia::Character* c) const { delete c; }
};
struct ResultDeleter {
    void operator()(zinnia::Result* r) const { delete r; }
};
} // namespace

// Defined here, where zinnia's Recognizer is a complete type, so that the header can hold a
// unique_ptr to it with only a forward declaration.
void HandwritingModel::Deleter::operator()(zinnia::Recognizer* recognizer) const {
    delete recognizer;
}

HandwritingModel::HandwritingModel() : m_recognizer(zinnia::Recognizer::create()) {}

HandwritingModel::~HandwritingModel() = default;

bool HandwritingModel::open(const QString& path) {
    m_open = false;
    // Checked separately so that a missing file gets its own message rather than the open error.
    if (!QFile::exists(path)) {
        m_error = QStringLiteral("no handwriting model at %1").arg(path);
        return false;
    }
    // The library trusts the file's layout, so it is checked first, through a mapping of our own.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("cannot read the handwriting model %1: %2").arg(path, file.errorString());
        return false;
    }
    const qint64 size = file.size();
    // An empty file is never mapped and falls through to the "cannot be mapped" message.
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    const QString problem =
        mapped ? ZinniaModelCheck::problem(reinterpret_cast<const char*>(mapped), size_t(size))
               : QStringLiteral("it cannot be mapped");
    file.close();
    if (!problem.isEmpty()) {
        m_error = QStringLiteral("the handwriting model %1 is damaged: %2").arg(path, problem);
        return false;
    }
    // The library maps the file; it reads names as bytes of the local encoding.
    if (!m_recognizer->open(QFile::encodeName(path).constData())) {
        m_error = QStringLiteral("cannot open the handwriting model %1: %2")
                      .arg(path, QString::fromLocal8Bit(m_recognizer->what()));
        return false;
    }
    m_open = true;
    m_error.clear();
    return true;
}

bool HandwritingModel::openData(const char* data, size_t size, const QString& name) {
    m_open = false;
    const QString problem = ZinniaModelCheck::problem(data, size);
    if (!problem.isEmpty()) {
        m_error = QStringLiteral("%1: %2").arg(name, problem);
        return false;
    }
    // The library reads from `data` in place, which is why the caller must keep the bytes alive
    // and unchanged.
    if (!m_recognizer->open(data, size)) {
        m_error = QStringLiteral("cannot open the handwriting model %1: %2")
                      .arg(name, QString::fromLocal8Bit(m_recognizer->what()));
        return false;
    }
    m_open = true;
    m_error.clear();
    return true;
}

int HandwritingModel::size() const {
    return m_open ? int(m_recognizer->size()) : 0;
}

Candidates HandwritingModel::classify(const Ink& ink, int count) const {
    Candidates found;
    if (!m_open || ink.isEmpty() || count <= 0)
        return found;
    std::unique_ptr<zinnia::Character, CharacterDeleter> character(zinnia::Character::create());
    // The canvas size is rounded to whole units for the library's width and height.
    character->set_width(size_t(std::lround(ink.canvas.width())));
    character->set_height(size_t(std::lround(ink.canvas.height())));
    for (int s = 0; s < ink.strokes.size(); ++s) {
        for (const QPointF& p : ink.strokes[s])
            character->add(size_t(s), int(std::lround(p.x())), int(std::lround(p.y())));
    }
    std::unique_ptr<zinnia::Result, ResultDeleter> result(m_recognizer->classify(*character, size_t(count)));
    // A null result from the library yields an empty list rather than an error.
    if (!result)
        return found;
    found.reserve(int(result->size()));
    for (size_t i = 0; i < result->size(); ++i)
        found.append({QString::fromUtf8(result->value(i)), result->score(i)});
    return found;
}
