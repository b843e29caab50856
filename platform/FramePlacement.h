#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>

class QScreen;
class QWidget;

// Places a top-level window by its outer frame. Until the window manager has framed a window
// the toolkit does not know the frame, and a move puts the client area where the frame was
// meant to go: the frame then stands a title bar too high. The placement is therefore made
// again, once, when the frame's margins become known; a window that never gets a frame (no
// window manager) is placed right the first time. Moves by the user are never undone.
// Lifetime: one per window, a child of it, made on first use. Threading: user-interface thread.
class FramePlacement : public QObject {
    Q_OBJECT
public:
    // The frame's top-left corner at `topLeft`.
    static void moveFrameTo(QWidget* window, const QPoint& topLeft);
    // The frame centred in `area` (an odd remainder goes right and down).
    static void centreFrameIn(QWidget* window, const QRect& area);
    // Where centreFrameIn puts the top-left corner of a frame of size `frame`.
    static QPoint centredIn(const QRect& area, const QSize& frame);
    // The frame's top-left corner where `target` puts a frame of the given size; asked again
    // with the real size once the window manager has framed the window.
    static void placeFrame(QWidget* window, std::function<QPoint(const QSize& frame)> target);
    // The available area of `screen`, less a pixel on each side at a fractional scale: there the
    // window system rounds a place to whole device pixels, which can push a frame that ends at
    // the area's edge a pixel past it.
    static QRect usableArea(const QScreen* screen);
    // The frame's margins around the client area, or none while the window is not framed.
    static QMargins marginsOf(const QWidget* window);
    // The window's outer frame as the window system last reported it. A widget's own record of
    // its frame is only brought up to date when the window moves or changes size, and a window
    // manager may frame a window without moving its client area.
    static QRect frameOf(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FramePlacement(QWidget* window);
    static FramePlacement* of(QWidget* window);
    void place(std::function<QPoint(const QSize& frame)> target);
    void apply();

    QWidget* m_window;
    std::function<QPoint(const QSize& frame)> m_target;
    QMargins m_appliedWith;
    bool m_pending = false;
};
