/*
 * Shows the built-in guide in a window of its own, with buttons for the contents page and for
 * moving back and forward. The text browser keeps the page history; its signals enable the buttons
 * and bring the window's title up to date.
 */
#include "ui/main/help_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
const QString kGuideTitle = QStringLiteral("Corlan Help");
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(kGuideTitle);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    contents_ = new QPushButton(QStringLiteral("Contents"), this);
    back_ = new QPushButton(QStringLiteral("Back"), this);
    forward_ = new QPushButton(QStringLiteral("Forward"), this);
    bar->addWidget(contents_);
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addStretch();
    layout->addLayout(bar);
    browser_ = new QTextBrowser(this);
    // Links to the web (none in the guide today) go to the desktop's browser, not into this one.
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);
    // The browser signals changes of the history, so the state before any page is set by hand.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(contents_, &QPushButton::clicked, this, &HelpWindow::ShowContents);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::FollowTitle);
    resize(720, 640);
    // Loaded last, with the connections in place, so that the first page also sets the title.
    browser_->setSource(ContentsUrl());
}

QUrl HelpWindow::ContentsUrl() { return QUrl(QStringLiteral("qrc:/corlan/help/index.html")); }

void HelpWindow::ShowContents() {
    // Setting the page again would lose the reader's place in it.
    if (browser_->source() != ContentsUrl()) browser_->setSource(ContentsUrl());
    // show alone does not bring forward a window that is already open behind others; raise and
    // activateWindow do that.
    show();
    raise();
    activateWindow();
}

void HelpWindow::FollowTitle() {
    const QString page = browser_->documentTitle();
    // A page titled "Tuning" puts that word and a dash before the guide's title. An untitled page,
    // or one bearing the guide's own title, gets the plain title and no doubling.
    setWindowTitle(page.isEmpty() || page == kGuideTitle ? kGuideTitle : page + QStringLiteral(" - ") + kGuideTitle);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier is passed on like any other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
