// The desktop entry, the AppStream metainfo and the installed layout are checked by the tools a
// distribution checks them with, so a menu entry that a desktop would reject never ships.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/qt_print.h"

namespace {

const QString kDesktop = QStringLiteral(SOURCE_DIR "/data/desktop/");

struct ToolRun {
    int exitCode = -1;
    QString output;
};

// The tools finish in well under a second; the limit only keeps a hung tool from hanging the run.
ToolRun RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return {-1, program + QStringLiteral(" did not finish")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

QString Tool(const char* name) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    EXPECT_FALSE(path.isEmpty()) << name << " is missing: scripts/setup-deps.sh installs it";
    return path;
}

TEST(DesktopFiles, TheDesktopEntryIsValidWithAMainCategory) {
    const QString tool = Tool("desktop-file-validate");
    if (tool.isEmpty()) return;
    const ToolRun r = RunTool(tool, {kDesktop + "org.corlan.Corlan.desktop"});
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    // desktop-file-validate only hints at a missing main category; a menu would still bury the
    // program in "Other".
    EXPECT_FALSE(r.output.contains("hint")) << r.output.toStdString();
}

TEST(DesktopFiles, TheMetainfoIsValid) {
    const QString tool = Tool("appstreamcli");
    if (tool.isEmpty()) return;
    const ToolRun r = RunTool(tool, {"validate", "--no-net", kDesktop + "org.corlan.Corlan.metainfo.xml"});
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
}

TEST(DesktopFiles, InstallPutsEveryFileInItsPlace) {
    const QString cmake = Tool("cmake");
    if (cmake.isEmpty()) return;
    QTemporaryDir prefix, scratch;
    ASSERT_TRUE(prefix.isValid() && scratch.isValid());
    // "cmake --install" runs the build's install script, which ends by writing its list of the
    // installed files into the build folder. The test runs a copy of that script whose list goes
    // to the scratch folder, so a test run leaves the build folder as the build made it.
    QFile script(QStringLiteral(BUILD_DIR "/cmake_install.cmake"));
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    QByteArray text = script.readAll();
    const QByteArray manifest = "file(WRITE \"" BUILD_DIR "/${CMAKE_INSTALL_MANIFEST}\"";
    ASSERT_TRUE(text.contains(manifest)) << "the install script no longer writes its list as expected";
    text.replace(manifest, "file(WRITE \"" + scratch.path().toUtf8() + "/${CMAKE_INSTALL_MANIFEST}\"");
    QFile copy(scratch.filePath(QStringLiteral("cmake_install.cmake")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly) && copy.write(text) == text.size());
    copy.close();
    const ToolRun r = RunTool(cmake, {"-DCMAKE_INSTALL_PREFIX=" + prefix.path(), "-P", copy.fileName()});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    const QDir root(prefix.path());
    for (const char* file :
         {"bin/corlan", "bin/rxsim", "share/applications/org.corlan.Corlan.desktop",
          "share/icons/hicolor/scalable/apps/org.corlan.Corlan.svg", "share/metainfo/org.corlan.Corlan.metainfo.xml",
          "share/doc/corlan/help/index.html", "share/doc/corlan/README.md", "share/doc/corlan/copyright"}) {
        EXPECT_TRUE(QFileInfo(root.filePath(QString::fromLatin1(file))).isFile()) << file;
    }
    EXPECT_TRUE(QFileInfo(root.filePath("bin/corlan")).isExecutable());
    EXPECT_TRUE(QFileInfo(root.filePath("bin/rxsim")).isExecutable());
}

}  // namespace
