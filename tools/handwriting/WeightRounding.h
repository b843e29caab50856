#pragma once

#include <QByteArray>
#include <QString>

// Rounds every weight of a stroke-grouped model file (see StrokeGroupedModel) to `bits` bits
// of mantissa in place, keeping its layout. The scores, sums of thousands of weights, barely
// move, while the many repeated byte patterns let xz pack the repository's copy far smaller.
// The walk follows zinnia 0.06's binary model: three uint32 (magic, version, characters), then
// per character 16 bytes of name, a float bias and (int index, float weight) pairs closed by
// index -1 and one more float.
// Error policy: a file that does not walk to exactly its group sizes is left unchanged and
// false returned with the reason in `error`.
namespace WeightRounding {

bool round(QByteArray& model, int bits, QString* error);

} // namespace WeightRounding
