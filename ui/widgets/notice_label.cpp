#include "ui/widgets/notice_label.h"

#include <algorithm>

NoticeLabel::NoticeLabel(QWidget* parent) : QLabel(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameShape(QFrame::Box);
    hide();
    hide_.setSingleShot(true);
    hide_.setInterval(kShowMs);
    connect(&hide_, &QTimer::timeout, this, &QWidget::hide);
}

void NoticeLabel::Show(const QString& text, const QRect& area) {
    setText(text);
    // Taller when the text needs more lines at that width: it is never cut.
    QRect r = area;
    r.setHeight(std::max(area.height(), heightForWidth(area.width())));
    setGeometry(r);
    raise();
    show();
    hide_.start();
}
