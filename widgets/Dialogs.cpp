/*
 * Builds Qt's message, file and print dialogs and turns their outcome into plain answers. The free
 * Make functions only configure a dialog and hand over ownership; the QtDialogs methods run it
 * modally, read the result and let it be destroyed on return. File filters arrive as '|'-separated
 * pairs and pass through QtFilterFromPairs on their way into the dialog.
 */
#include "Dialogs.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

// "Images|*.png;*.jpg|All|*.*" becomes "Images (*.png *.jpg);;All (*.*)". A last part without a
// partner is dropped, so an empty text gives no filters.
QString QtFilterFromPairs(const QString& pairs) {
  const QStringList parts = pairs.split('|');
  QStringList filters;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString description = parts[i];
    QString patterns = parts[i + 1];
    // Qt reads the patterns from the parentheses, separated by blanks.
    description.replace(';', ' ');
    patterns.replace(';', ' ');
    // A description that already has a parenthesis is used alone, and its paired patterns are
    // ignored.
    filters << (description.contains('(') ? description : description + " (" + patterns + ")");
  }
  return filters.join(";;");
}

std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* owner, const QString& caption,
                                             const QString& text, bool withCancel) {
  auto buttons = QMessageBox::Yes | QMessageBox::No;
  if (withCancel) buttons |= QMessageBox::Cancel;
  return std::make_unique<QMessageBox>(QMessageBox::Question, caption, text, buttons, owner);
}

std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& caption,
                                          const QString& text) {
  return std::make_unique<QMessageBox>(QMessageBox::Critical, caption, text, QMessageBox::Ok,
                                       owner);
}

std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, FileDialogKind kind,
                                            const QString& folder, const QString& filter) {
  auto dialog = std::make_unique<QFileDialog>(owner, QString(), folder, QtFilterFromPairs(filter));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  switch (kind) {
    case FileDialogKind::OpenOne:
      dialog->setFileMode(QFileDialog::ExistingFile);
      break;
    case FileDialogKind::OpenMany:
      dialog->setFileMode(QFileDialog::ExistingFiles);
      break;
    case FileDialogKind::Save:
      // A save name may not exist yet, which ExistingFile would refuse.
      dialog->setFileMode(QFileDialog::AnyFile);
      dialog->setAcceptMode(QFileDialog::AcceptSave);
      break;
  }
  return dialog;
}

DialogAnswer QtDialogs::Question(QWidget* owner, const QString& caption, const QString& text,
                                 bool withCancel) {
  switch (MakeQuestionBox(owner, caption, text, withCancel)->exec()) {
    case QMessageBox::Yes: return DialogAnswer::Yes;
    case QMessageBox::No: return DialogAnswer::No;
    // Any result but Yes or No counts as Cancel, even if no Cancel button was offered.
    default: return DialogAnswer::Cancel;
  }
}

DialogAnswer QtDialogs::QuestionNamed(QWidget* owner, const QString& caption, const QString& text,
                                      const QString& yes, const QString& no, const QString& cancel) {
  // All three buttons must exist here, since button() returns null for one the box lacks.
  const auto box = MakeQuestionBox(owner, caption, text, true);
  box->button(QMessageBox::Yes)->setText(yes);
  box->button(QMessageBox::No)->setText(no);
  box->button(QMessageBox::Cancel)->setText(cancel);
  box->setDefaultButton(QMessageBox::Yes);
  box->setEscapeButton(QMessageBox::Cancel);
  // Renaming a button leaves its standard code alone, so exec() still reports Yes, No or Cancel.
  switch (box->exec()) {
    case QMessageBox::Yes: return DialogAnswer::Yes;
    case QMessageBox::No: return DialogAnswer::No;
    default: return DialogAnswer::Cancel;
  }
}

void QtDialogs::Error(QWidget* owner, const QString& caption, const QString& text) {
  MakeErrorBox(owner, caption, text)->exec();
}

std::optional<QString> QtDialogs::OpenFile(QWidget* owner, const QString& folder,
                                           const QString& filter) {
  const auto dialog = MakeFileDialog(owner, FileDialogKind::OpenOne, folder, filter);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  return dialog->selectedFiles().constFirst();
}

QStringList QtDialogs::OpenFiles(QWidget* owner, const QString& folder, const QString& filter) {
  const auto dialog = MakeFileDialog(owner, FileDialogKind::OpenMany, folder, filter);
  // Cancelling gives an empty list.
  if (dialog->exec() != QDialog::Accepted) return {};
  return dialog->selectedFiles();
}

std::optional<SaveChoice> QtDialogs::SaveFile(QWidget* owner, const QString& folder,
                                              const QString& filter) {
  const auto dialog = MakeFileDialog(owner, FileDialogKind::Save, folder, filter);
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
  const int index = dialog->nameFilters().indexOf(dialog->selectedNameFilter());
  // The filter number counts from 1: the second filter has index 1 and gives 2. An unmatched name
  // (index -1) gives 1, and of two identical filters the first is reported.
  return SaveChoice{dialog->selectedFiles().constFirst(), index < 0 ? 1 : index + 1};
}

bool QtDialogs::Print(QWidget* owner, QPrinter& printer) {
  // The dialog works on the caller's printer, so accepted settings are already in it when this
  // returns true.
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

void QtDialogs::OpenInViewer(const QString& path) {
  // fromLocalFile keeps characters such as '#' as part of the file name instead of reading them as
  // URL syntax.
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
