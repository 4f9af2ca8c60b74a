// The application's cursor table: numbers 0..32, and the tools' cursors beyond them, from
// data/cursors/N.ico where the file exists, the platform's own cursor otherwise.
#pragma once

#include <QCursor>
#include <QString>
#include <map>

class CursorTable {
 public:
  // Loads every data/cursors/N.ico for N = 0..32 and for every tool's cursor below appDir;
  // missing files are skipped.
  void LoadFrom(const QString& appDir);
  // The cursor of that number: loaded, or the platform's (35: vertical resize).
  QCursor Get(int number) const;
  bool IsLoaded(int number) const { return loaded_.count(number) != 0; }

 private:
  std::map<int, QCursor> loaded_;
};
