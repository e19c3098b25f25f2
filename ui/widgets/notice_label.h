#pragma once
// A short message shown over other controls for a few seconds, then gone: it says why an action
// did nothing. Clicks pass through it to the controls below.

#include <QLabel>
#include <QTimer>

class NoticeLabel : public QLabel {
    Q_OBJECT
public:
    static constexpr int kShowMs = 3000;

    explicit NoticeLabel(QWidget* parent);
    // Shows the text over the area (in the parent's coordinates, taller if the text needs it)
    // for kShowMs; a second notice replaces the first and starts the time again.
    void Show(const QString& text, const QRect& area);
    QTimer& HideTimer() { return hide_; }

private:
    QTimer hide_;
};
