/*
 * Puts the program's questions, file choices and printing setup to the user through Qt's standard
 * dialogs. Callers pass filters as description and pattern pairs split by '|', which are rewritten
 * into Qt's form before a file dialog opens. Cancelling comes back as an empty optional, an empty
 * list or false.
 */
#include "Dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

// For example, "Pictures|*.bmp;*.jpg|All|*.*" becomes "Pictures (*.bmp *.jpg);;All (*.*)".
QString QtFilterFromPairs(const QString& pairs) {
  const QStringList parts = pairs.split('|');
  QStringList filters;
  // Steps over whole pairs; a last part without a partner is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    QString patterns = parts[i + 1];
    // Qt reads the patterns from the parentheses, separated by blanks.
    description.replace(';', ' ');
    patterns.replace(';', ' ');
    // A description that already has a parenthesis is taken to carry its own patterns, and the
    // pair's second half is then unused.
    filters << (description.contains('(') ? description : description + " (" + patterns + ")");
  }
  return filters.join(";;");
}

DialogAnswer QtDialogs::Question(QWidget* owner, const QString& caption, const QString& text,
                                 bool withCancel) {
  auto buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  switch (QMessageBox::question(owner, caption, text, buttons)) {
    case QMessageBox::Yes: return DialogAnswer::Yes;
    case QMessageBox::No: return DialogAnswer::No;
    default: return DialogAnswer::Cancel;
  }
}

void QtDialogs::Error(QWidget* owner, const QString& caption, const QString& text) {
  QMessageBox::critical(owner, caption, text, QMessageBox::Ok);
}

std::optional<QString> QtDialogs::OpenFile(QWidget* owner, const QString& folder,
                                           const QString& filter) {
  const QString name =
      QFileDialog::getOpenFileName(owner, QString(), folder, QtFilterFromPairs(filter));
  if (name.isEmpty()) return std::nullopt;
  return name;
}

QStringList QtDialogs::OpenFiles(QWidget* owner, const QString& folder, const QString& filter) {
  return QFileDialog::getOpenFileNames(owner, QString(), folder, QtFilterFromPairs(filter));
}

std::optional<SaveChoice> QtDialogs::SaveFile(QWidget* owner, const QString& folder,
                                              const QString& filter) {
  const QString qtFilter = QtFilterFromPairs(filter);
  QString selected;
  const QString name =
      QFileDialog::getSaveFileName(owner, QString(), folder, qtFilter, &selected);
  if (name.isEmpty()) return std::nullopt;
  // The position is looked up in the same string the dialog was given. The result counts from 1,
  // so the second filter gives 2; a filter that is not found counts as the first.
  const int index = qtFilter.split(";;").indexOf(selected);
  return SaveChoice{name, index < 0 ? 1 : index + 1};
}

bool QtDialogs::Print(QWidget* owner, QPrinter& printer) {
  // The dialog writes the user's choices into the caller's printer; nothing is printed here.
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::OpenInViewer(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
