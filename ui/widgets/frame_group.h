#pragma once

#include <QColor>
#include <QString>
#include "ui/widgets/mouse_area.h"

// An etched 3-D frame with a caption in its top edge, holding a group of
// controls. Children placed in a layout sit inside the frame (the contents
// margins leave room for the caption). Captions are drawn as given, leading
// and inner blanks included, since some captions use blanks to stand over the
// controls below them.
//
// The frame reports mouse presses and releases of any button, clicked() for a
// left press and release on it, doubleClicked() and every mouse move (the
// window sets tool tips there). Events over its child controls go to those
// controls.
class FrameGroup : public MouseArea {
    Q_OBJECT

public:
    explicit FrameGroup(QWidget* parent = nullptr);
    explicit FrameGroup(const QString& caption, QWidget* parent = nullptr);

    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    void SetTextColor(const QColor& color);
    QColor TextColor() const { return textColor_; }
    // An invalid colour (the default) leaves the parent's background showing.
    void SetBackColor(const QColor& color);
    QColor BackColor() const { return backColor_; }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateMargins();

    QString caption_;
    QColor textColor_{Qt::black};
    QColor backColor_;
};
