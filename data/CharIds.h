#pragma once

// The one id space of indexed characters (table ziindex) and image-only characters (zihai6),
// and every boundary that the program tests on an id.
namespace CharIds {
// Below: indexed characters; above: image-only characters; the boundary itself is neither.
constexpr long long kIndexedImageOnlyBoundary = 90000;
// Up to here the maker's online dictionary keys a page by the code point; above by "z" + id + zmf.
constexpr long long kLastCodePointKeyed = 22000;
// Above this, glyph pictures are drawn with the wide-coverage face.
constexpr long long kLastCommonGlyph = 27484;
// Image-only page references: below to the Hanyu Da Zidian, above to the Zhonghua Zihai.
constexpr long long kPageReferenceBoundary = 100000;
// Image-only pictures above this id come from the image server's second folder.
constexpr long long kLastFirstPictureFolder = 128164;

inline bool isIndexed(long long id) {
    return id < kIndexedImageOnlyBoundary;
}
inline bool isImageOnly(long long id) {
    return id > kIndexedImageOnlyBoundary;
}
} // namespace CharIds
