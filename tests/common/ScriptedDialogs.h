// Dialogs for tests: answers come from a script, every question is recorded, nothing
// ever blocks.
#pragma once

#include <deque>
#include <vector>

#include <QPrinter>

#include "Dialogs.h"

class ScriptedDialogs : public Dialogs {
 public:
  struct Asked {
    QString Kind, Caption, Text;
  };

  std::deque<DialogAnswer> Answers;       // Question answers; No when the script runs dry
  std::deque<std::optional<QString>> Files;  // OpenFile/SaveFile answers; cancel when dry
  std::deque<int> SaveFilters;            // filter entry of each SaveFile answer; 1 when dry
  std::vector<QString> Filters;           // the filter every file dialog was shown with
  std::vector<QString> Folders;           // the folder every file dialog started in
  std::vector<Asked> Log;
  std::vector<QString> Opened;            // OpenInViewer paths
  std::optional<QString> PrintToPdf;      // when set, Print answers OK with a PDF file here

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
  std::optional<QString> OpenFile(QWidget*, const QString& folder, const QString& filter) override {
    return NextFile("open", folder, filter);
  }
  QStringList OpenFiles(QWidget*, const QString& folder, const QString& filter) override {
    auto f = NextFile("open-many", folder, filter);
    return f ? QStringList{*f} : QStringList{};
  }
  std::optional<SaveChoice> SaveFile(QWidget*, const QString& folder, const QString& filter) override {
    auto f = NextFile("save", folder, filter);
    int entry = 1;
    if (!SaveFilters.empty()) {
      entry = SaveFilters.front();
      SaveFilters.pop_front();
    }
    if (!f) return std::nullopt;
    return SaveChoice{*f, entry};
  }
  bool Print(QWidget*, QPrinter& printer) override {
    Log.push_back({"print", {}, {}});
    if (!PrintToPdf) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(*PrintToPdf);
    return true;
  }
  void OpenInViewer(const QString& path) override { Opened.push_back(path); }

 private:
  std::optional<QString> NextFile(const char* kind, const QString& folder, const QString& filter) {
    Log.push_back({kind, {}, {}});
    Filters.push_back(filter);
    Folders.push_back(folder);
    if (Files.empty()) return std::nullopt;
    auto f = Files.front();
    Files.pop_front();
    return f;
  }
};
