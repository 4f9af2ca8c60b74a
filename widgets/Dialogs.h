// Every message box, file dialog, print dialog and "open in the desktop's viewer" goes
// through this interface. The program uses QtDialogs; tests script the answers, so no
// test ever waits on a modal dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QWidget;
class QPrinter;
class QMessageBox;
class QFileDialog;

enum class DialogAnswer { Yes, No, Cancel };

struct SaveChoice {
  QString FileName;
  int FilterIndex = 1;  // 1-based, as the filter strings count
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Question icon; Yes/No, or Yes/No/Cancel.
  virtual DialogAnswer Question(QWidget* owner, const QString& caption, const QString& text,
                                bool withCancel) = 0;
  // Question icon with three buttons named by the caller, answering Yes, No and Cancel
  // in that order. By default the plain Yes/No/Cancel question stands in.
  virtual DialogAnswer QuestionNamed(QWidget* owner, const QString& caption, const QString& text,
                                     const QString& yes, const QString& no, const QString& cancel) {
    (void)yes, (void)no, (void)cancel;
    return Question(owner, caption, text, true);
  }
  // Error icon and OK.
  virtual void Error(QWidget* owner, const QString& caption, const QString& text) = 0;
  // Filters are written "description|pattern|description|pattern", patterns joined by ';'.
  virtual std::optional<QString> OpenFile(QWidget* owner, const QString& folder,
                                          const QString& filter) = 0;
  virtual QStringList OpenFiles(QWidget* owner, const QString& folder, const QString& filter) = 0;
  virtual std::optional<SaveChoice> SaveFile(QWidget* owner, const QString& folder,
                                             const QString& filter) = 0;
  virtual bool Print(QWidget* owner, QPrinter& printer) = 0;
  // Opens a local document in the desktop's default viewer; the result is not reported.
  virtual void OpenInViewer(const QString& path) = 0;
};

class QtDialogs : public Dialogs {
 public:
  DialogAnswer Question(QWidget* owner, const QString& caption, const QString& text,
                        bool withCancel) override;
  DialogAnswer QuestionNamed(QWidget* owner, const QString& caption, const QString& text,
                             const QString& yes, const QString& no, const QString& cancel) override;
  void Error(QWidget* owner, const QString& caption, const QString& text) override;
  std::optional<QString> OpenFile(QWidget* owner, const QString& folder,
                                  const QString& filter) override;
  QStringList OpenFiles(QWidget* owner, const QString& folder, const QString& filter) override;
  std::optional<SaveChoice> SaveFile(QWidget* owner, const QString& folder,
                                     const QString& filter) override;
  bool Print(QWidget* owner, QPrinter& printer) override;
  void OpenInViewer(const QString& path) override;
};

// "JPEG Image File (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp" -> Qt's ";;"-separated form.
QString QtFilterFromPairs(const QString& pairs);

// The boxes and file dialogs as QtDialogs shows them, built but not yet shown. They are
// Qt's own widgets, never the desktop's native dialogs, so they follow the program's
// palette.
std::unique_ptr<QMessageBox> MakeQuestionBox(QWidget* owner, const QString& caption,
                                             const QString& text, bool withCancel);
std::unique_ptr<QMessageBox> MakeErrorBox(QWidget* owner, const QString& caption,
                                          const QString& text);
enum class FileDialogKind { OpenOne, OpenMany, Save };
std::unique_ptr<QFileDialog> MakeFileDialog(QWidget* owner, FileDialogKind kind,
                                            const QString& folder, const QString& filter);
