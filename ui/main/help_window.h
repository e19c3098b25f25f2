#pragma once
// The user guide in its own window, beside the front panel (never modal: the operator reads it
// while tuning). The guide ships inside the program as HTML pages under qrc:/corlan/help/.

#include <QUrl>
#include <QWidget>

class QTextBrowser;
class QPushButton;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Back to the contents page, raised and shown: what "Contents" does.
    void ShowContents();

    QTextBrowser* Browser() const { return browser_; }

protected:
    // Esc closes the guide, as it closes any reading window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The guide's contents page.
    static QUrl ContentsUrl();
    void FollowTitle();
    QTextBrowser* browser_ = nullptr;
    QPushButton* contents_ = nullptr;
    QPushButton* back_ = nullptr;
    QPushButton* forward_ = nullptr;
};
