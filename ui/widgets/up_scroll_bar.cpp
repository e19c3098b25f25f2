#include "ui/widgets/up_scroll_bar.h"

UpScrollBar::UpScrollBar(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
    setInvertedAppearance(true);
    setInvertedControls(true);
    // The step actions arrive here with the slider position already moved and the value not
    // yet: an arrow or a page click is turned round before anything sees it.
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        switch (action) {
        case SliderSingleStepAdd: setSliderPosition(value() - singleStep()); break;
        case SliderSingleStepSub: setSliderPosition(value() + singleStep()); break;
        case SliderPageStepAdd: setSliderPosition(value() - pageStep()); break;
        case SliderPageStepSub: setSliderPosition(value() + pageStep()); break;
        default: break;
        }
    });
}

void UpScrollBar::wheelEvent(QWheelEvent* event) {
    // The keys need the inverted controls; the wheel follows the drawing, as on any scroll bar.
    setInvertedControls(false);
    QScrollBar::wheelEvent(event);
    setInvertedControls(true);
}
