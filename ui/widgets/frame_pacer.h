#pragma once
// Repaints of the widgets a held tuning knob keeps changing (the knob itself, the digits, the
// scale, the meter) reach the screen together, at most once a frame. Each paint of a window
// is a trip to the X server and back; a knob frame, a tuning command's digits and scale and a
// meter reading asked for a few milliseconds apart were three of them, and now are one.
//
// A request when no frame was painted for a frame's time repaints at once, so a single change
// (a click, a key) shows without delay; requests within a frame of the last one wait for the
// next frame, when every widget that asked meanwhile is repainted in one go.

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <vector>

class FramePacer : public QObject {
    Q_OBJECT

public:
    // The shortest time between two frames: 15 a second, as often as the 1200-baud line carries
    // a tuning command at the fast speeds, so a held knob and the frequency it tunes move on
    // together, one paint a command; a turning knob still reads as moving, not jumping.
    static constexpr int kFrameMs = 67;
    // A frame asked for this little before it is due is painted at once: a timer of a frame's
    // length does not wait for another one of a millisecond or two.
    static constexpr int kEarlyMs = 5;

    // The application's pacer (one; it goes with the application object).
    static FramePacer& Instance();
    // Repaints the widget at the next frame (now when one is due).
    static void Update(QWidget* widget);

    void Request(QWidget* widget);
    // Paints what waits for the next frame at once; the next frame is a frame from now. For a
    // caller whose own timer already paces its changes to the frame rate (the held knob).
    void FrameNow();
    bool Waiting() const { return timer_.isActive(); }

private:
    explicit FramePacer(QObject* parent);
    void Frame();

    QTimer timer_;
    QElapsedTimer lastFrame_;
    std::vector<QPointer<QWidget>> waiting_;
};
