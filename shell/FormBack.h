// The backdrop: splash while the program starts, then a black full-screen background
// behind the main editor with the credits picture in its centre, and at the end the
// fade that quietens the music and ends the program.
#pragma once

#include <QLabel>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "Application.h"

struct EditorState;
namespace model {
class EditTransaction;
}
class TColorChooser;
class TElementsChooser;
class TNapisEditor;
class TMainEditor;
class TRestoreForm;
class DocumentAutosave;

class TFormBack : public QWidget {
  Q_OBJECT
 public:
  // Every window edits `state`; the main editor through `edits`.
  TFormBack(EditorState& state, model::EditTransaction& edits, AppServices& services);
  ~TFormBack() override;

  QLabel* Image1;
  QTimer* StartTimer;  // 1000 ms, once: builds the window set
  QTimer* Timer1;      // 40 ms: the exit fade

  void StartTimerTimer();
  void Timer1Timer();

  // "X1": the backdrop goes to the task bar with every window shown over it.
  void MinimiseProgram();

  // One step of the exit fade, true once the music has faded out; wired to the player.
  std::function<bool()> FadeStep;

  // A photo named on the command line: opened as if chosen in the open dialog once the
  // window set exists.
  QString PhotoAtStart;

  // The window set, in creation order; empty until the start timer has fired.
  TColorChooser* ColorChooser() const { return colorChooser_.get(); }
  TElementsChooser* ElementsChooser() const { return elementsChooser_.get(); }
  TNapisEditor* NapisEditor() const { return napisEditor_.get(); }
  TMainEditor* MainEditor() const { return mainEditor_.get(); }
  TRestoreForm* RestoreForm() const { return restoreForm_.get(); }
  const std::vector<QWidget*>& CreatedWindows() const { return created_; }

  // The program ends normally: a write in flight is waited for and the autosave removed.
  void FinishAutosave();

 protected:
  void resizeEvent(QResizeEvent*) override;
  // Closing the backdrop from the window manager asks as "X2" does.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  // Passes each window's outcomes to the window or backdrop that acts on them.
  void WireWindows();
  void CoverScreen();
  void ShowCredits();
  // Offers back the work a crashed run left, then keeps the document as it changes.
  void StartAutosave();

  EditorState& state_;
  model::EditTransaction& edits_;
  AppServices& services_;
  std::unique_ptr<TColorChooser> colorChooser_;
  std::unique_ptr<TElementsChooser> elementsChooser_;
  std::unique_ptr<TNapisEditor> napisEditor_;
  std::unique_ptr<TMainEditor> mainEditor_;
  std::unique_ptr<TRestoreForm> restoreForm_;
  std::vector<QWidget*> created_;
  std::unique_ptr<DocumentAutosave> autosave_;
};
