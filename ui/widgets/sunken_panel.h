#pragma once

#include <QColor>
#include <QString>
#include "ui/widgets/mouse_area.h"

// The inset display panel that holds the digits, the meter and the status
// labels. Its back and text colours go into its palette (Window and
// WindowText), so child labels that do not set colours of their own take the
// panel's text colour on the panel's background. An optional caption is drawn
// centred, as on a plain panel.
//
// Mouse reports as for FrameGroup: presses and releases of any button,
// clicked(), doubleClicked() and every move.
class SunkenPanel : public MouseArea {
    Q_OBJECT

public:
    explicit SunkenPanel(QWidget* parent = nullptr);

    void SetBackColor(const QColor& color);
    QColor BackColor() const { return backColor_; }
    void SetTextColor(const QColor& color);
    QColor TextColor() const { return textColor_; }
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }

    // Width of the inset edge; children in a layout sit inside it.
    static constexpr int kBevel = 2;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyPalette();

    QColor backColor_{10, 12, 14};
    QColor textColor_{90, 255, 110};
    QString caption_;
};
