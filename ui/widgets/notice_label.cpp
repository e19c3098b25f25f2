#include "ui/widgets/notice_label.h"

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
    setGeometry(area);
    raise();
    show();
    hide_.start();
}
