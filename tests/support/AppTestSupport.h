#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "TestEnvironment.h"
#include "core/ApplicationState.h"
#include "core/TextTables.h"
#include "platform/RegistryStore.h"
#include "platform/ScriptedDialogs.h"

// A fixture for routines that use the tables, the settings store and the
// dialogs: the constant and English tables loaded, a private store file,
// scripted dialogs and default settings for each test.
class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadConstTable());
    ASSERT_TRUE(LoadTextTable(1));
    storePath_ = testenv::MakeDir(QStringLiteral("store")) + QStringLiteral("/registry");
    InstallRegistry(std::make_unique<RegistryStore>(storePath_));
    dialogs_ = &ScriptedDialogs::Install();
    Settings = SettingsData();
  }

  void TearDown() override {
    InstallDialogs(nullptr);
    InstallRegistry(nullptr);
    Settings = SettingsData();
  }

  QString storePath_;
  ScriptedDialogs* dialogs_ = nullptr;
};
