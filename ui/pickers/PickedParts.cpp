#include "PickedParts.h"

// For example, with parts 口 and 木 and the box still reading 口木, picking 十 gives 口木十; if the box
// reads 林 instead, the set restarts as 十 alone.
void PickedParts::pick(const QString& part, const QString& boxText, bool searchedSince) {
    if (searchedSince || boxText != text())
        m_parts.clear();
    m_parts.append(part);
}

bool PickedParts::takeBack() {
    if (m_parts.isEmpty())
        return false;
    m_parts.removeLast();
    return true;
}
