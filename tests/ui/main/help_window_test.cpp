/*
 * Checks the help window and the guide compiled into the program's resources. Two tests drive the
 * window and look at its browser's source, text and titles; the other two leave the window out,
 * read the pages as raw HTML through Page() and search them. Both routes reach the same resource
 * directory, written ":/corlan/help" for file access and "qrc:/corlan/help" as a URL.
 */
#include "ui/main/help_window.h"

#include "controls/tuning_keyboard.h"
#include "settings/settings_fields.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

const QString kGuide = QStringLiteral(":/corlan/help");
const QUrl kContents(QStringLiteral("qrc:/corlan/help/index.html"));

// A page that cannot be opened comes back as an empty string, the same as an empty page, so a
// missing file shows up as a failed text or emptiness check in the caller.
QString Page(const QString& name) {
    QFile f(kGuide + u'/' + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(HelpWindow, OpensTheGuideAtItsContentsPage) {
    HelpWindow help;
    help.ShowContents();
    EXPECT_TRUE(help.isVisible());
    EXPECT_FALSE(help.isModal());
    EXPECT_EQ(help.Browser()->source(), kContents);
    EXPECT_EQ(help.Browser()->documentTitle(), "Corlan Help");
    EXPECT_EQ(help.windowTitle(), "Corlan Help");
    EXPECT_TRUE(help.Browser()->toPlainText().contains("Corlan Help"));
}

TEST(HelpWindow, ContentsReturnsFromAnotherPage) {
    HelpWindow help;
    help.Browser()->setSource(QUrl(QStringLiteral("qrc:/corlan/help/keyboard.html")));
    EXPECT_TRUE(help.Browser()->toPlainText().contains("F9"));
    EXPECT_NE(help.windowTitle(), "Corlan Help");
    help.ShowContents();
    EXPECT_EQ(help.Browser()->source(), kContents);
    EXPECT_EQ(help.windowTitle(), "Corlan Help");
}

// The keyboard page says what the program does with the keys: the refusal it shows for a
// frequency out of range, word for word, the arrow and page keys, and each window's shortcut.
TEST(HelpWindow, TheKeyboardPageSaysWhatTheKeysDo) {
    SettingsFields cfg;
    const QString page = Page(QStringLiteral("keyboard.html"));
    EXPECT_TRUE(page.contains(OutOfRangeText(QStringLiteral("35"), false, cfg)))
        << OutOfRangeText("35", false, cfg).toStdString();
    // An empty page would pass this check too; the searches around it are what show that the page
    // was really read.
    EXPECT_FALSE(page.contains(QStringLiteral("without a message")));
    for (const char* key : {"Up / Down", "Page Up / Page Down", "Tab", "Esc closes this help window"})
        EXPECT_TRUE(page.contains(QLatin1String(key))) << key;
    for (const char* shortcut :
         {"Ctrl+K", "Ctrl+B", "Ctrl+G", "Ctrl+T", "Ctrl+R", "Ctrl+D", "Ctrl+Shift+D", "Ctrl+M", "Ctrl+L"})
        EXPECT_TRUE(page.contains(QLatin1String(shortcut))) << shortcut;
}

// A link to a page or an anchor that is not there shows the reader an empty page: every link
// of every page must land, and every page must be reachable from the contents.
TEST(HelpWindow, EveryLinkOfTheGuideLandsAndEveryPageIsListed) {
    const QStringList pages = QDir(kGuide).entryList({QStringLiteral("*.html")}, QDir::Files);
    // Without pages the loops below would have nothing to check and the test would pass, so it
    // stops here instead.
    ASSERT_GT(pages.size(), 3);
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    const QRegularExpression ids(QStringLiteral("id=\"([^\"]+)\""));
    QSet<QString> linked;
    for (const QString& page : pages) {
        const QString html = Page(page);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << page.toStdString();
        for (const auto& m : href.globalMatch(html)) {
            const QString target = m.captured(1);
            if (target.startsWith(QStringLiteral("http"))) continue;
            // A link is split at its first '#': "keyboard.html#keys" gives the file
            // "keyboard.html" and the anchor "keys", while "#keys" has no file part and so points
            // into the page that holds it.
            const QString file = target.section(u'#', 0, 0).isEmpty() ? page : target.section(u'#', 0, 0);
            const QString anchor = target.section(u'#', 1);
            const QString targetHtml = Page(file);
            EXPECT_FALSE(targetHtml.isEmpty()) << page.toStdString() << " links to " << target.toStdString();
            linked.insert(file);
            if (!anchor.isEmpty()) {
                QSet<QString> anchors;
                for (const auto& a : ids.globalMatch(targetHtml)) anchors.insert(a.captured(1));
                EXPECT_TRUE(anchors.contains(anchor)) << page.toStdString() << " links to " << target.toStdString();
            }
        }
    }
    // The contents page is exempt because it is where the reader starts.
    for (const QString& page : pages)
        if (page != QStringLiteral("index.html")) {
            EXPECT_TRUE(linked.contains(page)) << page.toStdString() << " is linked from nowhere";
        }
}

}  // namespace
