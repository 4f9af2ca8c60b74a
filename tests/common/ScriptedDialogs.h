// Dialogs for tests: answers come from a script, every question is recorded, nothing
// ever blocks.
#pragma once

#include <deque>
#include <vector>

#include "Dialogs.h"

class ScriptedDialogs : public Dialogs {
 public:
  struct Asked {
    QString Kind, Caption, Text;
  };

  std::deque<DialogAnswer> Answers;       // Question answers; No when the script runs dry
  std::deque<std::optional<QString>> Files;  // OpenFile/SaveFile answers; cancel when dry
  std::vector<Asked> Log;
  std::vector<QString> Opened;            // OpenInViewer paths

  DialogAnswer Question(QWidget*, const QString& caption, const QString& text, bool) override {
    Log.push_back({"question", caption, text});
    if (Answers.empty()) return DialogAnswer::No;
    const DialogAnswer a = Answers.front();
    Answers.pop_front();
    return a;
  }
  void Error(QWidget*, const QString& caption, const QString& text) override {
    Log.push_back({"error", caption, text});
  }
  std::optional<QString> OpenFile(QWidget*, const QString&, const QString&) override {
    return NextFile("open");
  }
  QStringList OpenFiles(QWidget*, const QString&, const QString&) override {
    auto f = NextFile("open-many");
    return f ? QStringList{*f} : QStringList{};
  }
  std::optional<SaveChoice> SaveFile(QWidget*, const QString&, const QString&) override {
    auto f = NextFile("save");
    if (!f) return std::nullopt;
    return SaveChoice{*f, 1};
  }
  bool Print(QWidget*, QPrinter&) override {
    Log.push_back({"print", {}, {}});
    return false;
  }
  void OpenInViewer(const QString& path) override { Opened.push_back(path); }

 private:
  std::optional<QString> NextFile(const char* kind) {
    Log.push_back({kind, {}, {}});
    if (Files.empty()) return std::nullopt;
    auto f = Files.front();
    Files.pop_front();
    return f;
  }
};
