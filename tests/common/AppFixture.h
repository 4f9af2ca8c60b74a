// The program as a test starts it: the backdrop with its window set over a temporary
// program folder, scripted dialogs, a recording Terminate and the lang.ini the test writes.
// A recorded Terminate only shows that the end was asked for; that the program then ends
// is tested on the built program as its own process (tests/shell/exit_paths.sh).
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "Cursors.h"
#include "FormBack.h"
#include "MainEditor.h"
#include "ScriptedDialogs.h"
#include "zmienne.h"

class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    appDir = folder.path().toStdString() + "/";
  }

  void WriteLang(const char* text) {
    QFile lang(folder.filePath("lang.ini"));
    ASSERT_TRUE(lang.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lang.write(text);
  }

  // The window set with the start timer fired at once, and the main editor shown and
  // made the active window, as the tests that drive it with the X server's own events
  // need; the caller waits for it to become active.
  TMainEditor* ShowMainEditor() {
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    TMainEditor* main = formBack->MainEditor();
    main->show();
    main->activateWindow();
    return main;
  }

  // The backdrop as the program creates it, with the start timer fired at once.
  void Start() {
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->show();
    formBack->StartTimerTimer();
  }

  // The window set started, with the main editor shown and active, as the X server's own
  // keys and pointer need it.
  void StartActiveMainEditor() {
    formBack = std::make_unique<TFormBack>(state, services);
    formBack->StartTimerTimer();
    TMainEditor* main = formBack->MainEditor();
    main->show();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  }

  // The document's pixels, layer by layer in creation order, for byte-exact comparisons.
  std::vector<std::vector<uint8_t>> LayerBytes() const {
    std::vector<std::vector<uint8_t>> all;
    for (LayerRole role : LayerCreationOrder) {
      const TBuffor_Rysowania& layer = state.Doc.Layer(role);
      std::vector<uint8_t> bytes;
      for (int y = 0; y < state.Doc.DocHeight; ++y)
        bytes.insert(bytes.end(), layer.Pixel(0, y), layer.Pixel(0, y) + state.Doc.DocWidth * 4);
      all.push_back(bytes);
    }
    return all;
  }

  QTemporaryDir folder;
  std::string appDir;
  EditorState state;
  ScriptedDialogs dialogs;
  CursorTable cursors;
  int terminated = 0;
  AppServices services{dialogs, cursors, [this] { return appDir; }, [this] { ++terminated; }};
  std::unique_ptr<TFormBack> formBack;
};
