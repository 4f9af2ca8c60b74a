// The document-wide actions of the photo group and the main window's undo history:
// mirroring and closing the picture are single undo steps; Ctrl+Z undoes, Ctrl+Shift+Z
// and Ctrl+Y redo, and what they restore is on screen at once, the scene behind a
// lowered body included.
#include <QApplication>
#include <QShortcut>

#include "GLPanelView.h"
#include "LoweringPlate.h"
#include "MainEditor.h"
#include "MirrorDocument.h"
#include "EditTransaction.h"
#include "ViewTransform.h"
#include "zmienne.h"

namespace {
constexpr std::string_view ClosePictureStep = "ClosePicture";
}

void TMainEditor::CreateUndo() {
  edits_ = std::make_unique<model::EditTransaction>(state_);
  // Undo, redo, a mirror or an opened project can bring back other lowering layers: the
  // scene behind the body is made again from them.
  edits_->OnChanged([this] { lowering::RefreshPlate(state_.Doc); });
  const auto bind = [this](QKeySequence keys, void (TMainEditor::*action)()) {
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
  };
  bind(QKeySequence(Qt::CTRL | Qt::Key_Z), &TMainEditor::Undo);
  bind(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &TMainEditor::Redo);
  bind(QKeySequence(Qt::CTRL | Qt::Key_Y), &TMainEditor::Redo);
}

void TMainEditor::MirrorDocument() {
  if (state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0) {
    ImageProcess->show();
    setEnabled(false);
    QApplication::processEvents();
    model::MirrorDocument(state_, *edits_);
    RedrawNow();
    ImageProcess->hide();
    setEnabled(true);
  }
  BounceUpAll(nullptr);
}

void TMainEditor::ClosePicture() {
  if (state_.Doc.DocWidth > 0 && state_.Doc.DocHeight > 0 && SettleUnsavedEdits()) {
    edits_->Begin(ClosePictureStep);
    edits_->TouchRecords();
    state_.Doc.PlacedLast = -1;
    state_.Doc.DocWidth = 0;
    state_.Doc.DocHeight = 0;
    state_.Doc.LayerPaddedWidth = -1;
    state_.Doc.LayerPaddedHeight = -1;
    edits_->End();
    model::ViewTransform view = model::ViewTransform::FromState(state_);
    view.CloseDocument();
    ApplyView(view);
  }
  BounceUpAll(nullptr);
}

void TMainEditor::Undo() {
  if (edits_->Undo()) RedrawNow();
}

void TMainEditor::Redo() {
  if (edits_->Redo()) RedrawNow();
}

void TMainEditor::RedrawNow() {
  // The document's size may have come back or gone: the scroll ranges follow it.
  model::ViewTransform view = model::ViewTransform::FromState(state_);
  if (view.HasDocument()) view.UpdateScrollRanges();
  else view.CloseDocument();
  ApplyView(view);
  Panel1View->repaint();
}
