#include "ToolWindowFit.h"

#include "ToolWindowPlacement.h"

namespace ToolWindowFit {

QSize size(const QSize& client, const QMargins& margins, const QRect& screen, const QRect& owner,
           const QRect& keepVisible) {
    if (!keepVisible.isValid())
        return client;
    const QRect placed = ToolWindowPlacement::place({screen, owner, keepVisible, client.grownBy(margins)});
    const bool overOwner = placed.intersects(owner);
    if (!overOwner || (!placed.intersects(keepVisible) && placed.top() >= keepVisible.top()))
        return client;
    const QSize room(screen.right() - keepVisible.right(), screen.bottom() + 1 - keepVisible.top());
    // A little to spare: a window not yet framed has its frame estimated, and a frame a few
    // pixels larger than the estimate would otherwise be pushed back over what must stay in sight.
    const QSize fitted = client.boundedTo(room.shrunkBy(margins) - QSize(kSlack, kSlack));
    return fitted.width() >= kMinimumWidth ? fitted : client;
}

} // namespace ToolWindowFit
