#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

// The compact window's level picture: the speaker level as a bar on the left, the line level
// on the right, each rising from the bottom by its part (0..1) of the height, with a gap of
// gapPx either side of the middle. A double-click asks for both levels to be reset.
class LevelBars : public QWidget {
    Q_OBJECT

public:
    explicit LevelBars(QWidget* parent = nullptr);

    void SetLevels(double speaker, double line);
    void SetColors(const QColor& speaker, const QColor& line);
    void SetGap(double gapPx) { gap_ = gapPx; }

    // Where the two bars stand in a picture of the given size.
    static QRectF SpeakerBar(QSizeF size, double part, double gapPx);
    static QRectF LineBar(QSizeF size, double part, double gapPx);

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double speaker_ = 0, line_ = 0, gap_ = 1.3;
    QColor speakerColor_{Qt::white}, lineColor_{Qt::white};
};
