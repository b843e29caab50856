#include "ComponentRules.h"

#include "CharBlocks.h"

#include <algorithm>

ComponentRules::Result ComponentRules::of(const QString& character) const {
    Result r;
    const QMap<QString, int> listed = m_decomposition.components(character);
    if (m_ids.contains(character)) {
        r.fromStructure = true;
        r.components = m_ids.components(character);
        r.parts = m_ids.parts(character);
    } else {
        r.components = m_decomposition.readerComponents(character);
        r.parts = m_decomposition.parts(character);
    }

    const QList<QString> keys = r.components.keys();
    for (const QString& key : keys) {
        const QString ideograph = m_equivalents.ideograph(key);
        if (ideograph.isEmpty() || ideograph == character)
            continue;
        int& count = r.components[ideograph];
        if (count == 0)
            ++r.radicalEquivalentsAdded;
        count = std::max(count, r.components.value(key));
    }

    // What cjk-decomp alone would have listed and the rules above leave out.
    const QMap<QString, int> readerListed = m_decomposition.readerComponents(character);
    for (auto it = listed.constBegin(); it != listed.constEnd(); ++it) {
        const QString ideograph = m_equivalents.ideograph(it.key());
        if (r.components.contains(it.key()) || (!ideograph.isEmpty() && r.components.contains(ideograph)))
            continue;
        ++r.shapeSplitsDropped;
        if (!readerListed.contains(it.key()))
            ++r.modifiedOperandsDropped;
    }
    return r;
}
