#pragma once

#include <vector>
#include <zinnia.h>

// The feature extraction of libzinnia, which the recogniser applies to every character it
// classifies. The library exports the class but installs no header for it; this declaration
// matches zinnia 0.06 (Debian's libzinnia0): one vector of (index, value) pairs, closed by an
// index of -1. The trainer needs exactly these features, so that the weights it writes mean
// the same to the recogniser. tst_handwritingtrainer checks the layout against the library.
namespace zinnia {

struct FeatureNode {
    int index;
    float value;
};

class Features {
public:
    bool read(const Character& character);
    const std::vector<FeatureNode>& nodes() const { return m_features; }

private:
    std::vector<FeatureNode> m_features;
};

} // namespace zinnia
