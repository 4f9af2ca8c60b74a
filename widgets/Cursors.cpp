/*
 * Fills a map from cursor number to QCursor out of icon files and answers lookups from it, falling
 * back to platform shapes. LoadFrom replaces all that an earlier call loaded. It builds QPixmaps,
 * so the QGuiApplication must exist first.
 */
#include "Cursors.h"

#include <QFileInfo>
#include <QPixmap>
#include <set>

#include "AppPaths.h"
#include "CursorTable.h"

void CursorTable::LoadFrom(const QString& appDir) {
  loaded_.clear();
  // The numbers 0 .. 32 a cursor folder holds, and the tools' own beyond them.
  std::set<int> numbers;
  for (int n = 0; n <= 32; ++n) numbers.insert(n);
  for (const CursorSpec& cursor : CursorSpecs) numbers.insert(cursor.Number);
  for (const int n : numbers) {
    const QString path = QString::fromStdString(
        DataPath(appDir.toStdString(), "data\\cursors\\" + std::to_string(n) + ".ico"));
    if (!QFileInfo::exists(path)) continue;
    QPixmap picture(path, "ICO");
    if (picture.isNull()) continue;
    const CursorSpec* cursor = FindCursorSpec(n);
    // A number without a spec gets its hotspot mid-picture: (16, 16) for a 32 x 32 icon.
    const int hotX = cursor ? cursor->HotX : picture.width() / 2;
    const int hotY = cursor ? cursor->HotY : picture.height() / 2;
    loaded_[n] = QCursor(picture, hotX, hotY);
  }
}

QCursor CursorTable::Get(int number) const {
  if (auto it = loaded_.find(number); it != loaded_.end()) return it->second;
  if (number == LoweringCursor) return QCursor(Qt::SizeVerCursor);
  return QCursor(Qt::ArrowCursor);
}
