// The window table: every row's position keys are keys the settings store keeps, and every
// window opens from its own button or menu item on the main window.

#include "corlan_fixture.h"

#include "settings/settings_keys.h"
#include "support/scripted_player.h"
#include "ui/aux_window_buttons.h"
#include "ui/mini/mini.h"
#include "ui/scheduler/sked_wiring.h"
#include "ui/secondary_windows.h"
#include "ui/widgets/panel_button.h"
#include "ui/window_table.h"
#include "support/test_stores.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <cstring>
#include <variant>

namespace {

const SettingKey* KeyRow(const char* name) {
    for (const SettingKey& key : SettingKeys())
        if (std::strcmp(key.readName, name) == 0) return &key;
    return nullptr;
}

// A misspelt key would leave a window without its stored place and nothing would say so.
TEST(WindowTable, NamesAreUniqueAndEveryPositionKeyIsAStoredKey) {
    TestStores ctx;
    QSet<QString> names;
    for (const WindowRow& row : WindowTable()) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_FALSE(names.contains(row.name));
        names.insert(row.name);
        const bool keeps = row.keys == WindowRow::Keys::Owner || row.keys == WindowRow::Keys::Window;
        ASSERT_EQ(keeps, row.topKey != nullptr);
        ASSERT_EQ(keeps, row.leftKey != nullptr);
        if (!keeps) continue;
        for (const char* name : {row.topKey, row.leftKey}) {
            const SettingKey* key = KeyRow(name);
            ASSERT_NE(key, nullptr) << name;
            EXPECT_EQ(key->type, KeyType::Position) << name;
            // The owner reads and writes twips itself: the field must hold them as they are.
            if (row.keys == WindowRow::Keys::Owner) {
                EXPECT_TRUE(std::holds_alternative<double*>(key->field(ctx.Targets()))) << name;
            }
        }
    }
}

struct WindowOpeners : CorlanFixture {
    void SetUp() override {
        Load();
        Window().Sked().UsePlayer(&player);
        Window().show();
    }
    ScriptedPlayer player;
};

TEST_F(WindowOpeners, EveryWindowOpensFromItsButtonOrMenuItem) {
    SecondaryWindows& windows = Window().Windows();
    for (const WindowRow& row : WindowTable()) {
        SCOPED_TRACE(row.name.toStdString());
        QObject* opener = windows.Opener(row.name);
        ASSERT_NE(opener, nullptr);
        EXPECT_EQ(opener->property("text").toString(), QString::fromLatin1(row.opener.caption));
        if (auto* button = qobject_cast<QPushButton*>(opener)) {
            EXPECT_EQ(button->window(), &Window());
            EXPECT_TRUE(button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            auto* item = qobject_cast<QAction*>(opener);
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(qobject_cast<QMenu*>(item->parent()));
            item->trigger();
        }
        EXPECT_TRUE(windows.IsShown(row.name));
        // Each is a tool (or a dialog) of the panel: above it, minimised with it, with no
        // task-bar entry, and below the questions the program asks later; none is above other
        // programs. The strip stands for the hidden panel and is a window of its own.
        QWidget* w = windows.Find(row.name);
        ASSERT_NE(w, nullptr);
        if (row.keys == WindowRow::Keys::StandsForMain) {
            EXPECT_EQ(w->parentWidget(), nullptr);
        } else {
            EXPECT_EQ(w->parentWidget(), &Window());
            EXPECT_TRUE(w->windowType() == Qt::Tool || w->windowType() == Qt::Dialog) << int(w->windowType());
            EXPECT_FALSE(w->windowFlags() & Qt::WindowStaysOnTopHint);
        }
        // The small windows keep their one size: nothing to stretch or maximise.
        if (row.name == AuxWindowButtons::kKeypad || row.name == AuxWindowButtons::kBand) {
            EXPECT_EQ(w->minimumSize(), w->maximumSize());
        }
        // The compact strip goes back to the main window by its own button.
        if (Mini* strip = windows.Find<Mini>(row.name))
            QTest::mousePress(strip->CmdMini(0), Qt::LeftButton);
        else
            windows.Close(row.name);
        EXPECT_FALSE(windows.IsShown(row.name));
        ASSERT_TRUE(Window().isVisible());
    }
}

}  // namespace
