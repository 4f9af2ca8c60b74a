// Lowering and the final view: "OBNI" and "KN" freeze the composition into the body and
// surroundings layers, the "OBNI" tools drag the body down and edit or reset its mask.
// A drag that changes the amount and a reset are one undo step each.
#include <QApplication>

#include "GLSurface.h"
#include "Lowering.h"
#include "LoweringPreparation.h"
#include "MainEditor.h"
#include "PanelDispatch.h"
#include "UndoHistory.h"
#include "zmienne.h"

namespace {
constexpr std::string_view LowerDragStep = "Lower";
constexpr std::string_view LowerResetStep = "LowerReset";
}  // namespace

// The busy picture and a disabled window while `work` runs; the picture is drawn first.
void TMainEditor::BusyWhile(const std::function<void()>& work) {
  ImageProcess->show();
  setEnabled(false);
  QApplication::processEvents();
  work();
  setEnabled(true);
  ImageProcess->hide();
}

void TMainEditor::PrepareLowering(const QString& group) {
  BusyWhile([&] {
    LoadTools(group);
    PrepareLoweringLayers(state_, group.toStdString());
    if (group == "OBNI") state_.LowerMaskDirty = false;
    lowering::EnterGroupSettings(state_);
  });
}

void TMainEditor::UploadLoweringLayers(bool withBody) {
  if (state_.GLWindowHandle) state_.GLWindowHandle->MakeCurrent();
  if (withBody) state_.SnapshotLayer.UploadTiles(false);
  state_.SurroundLayer.UploadTiles(false);
}

lowering::LowerHooks TMainEditor::LowerHooksForTools() {
  return {[this] {
            history_->BeginStep(LowerDragStep);
            history_->SaveRecords();
          },
          [this] {
            if (history_->InStep()) history_->EndStep();
          }};
}

void TMainEditor::LoweringAction(int32_t slot) {
  switch (slot) {
    case 1:
      // The surroundings follow an edited body mask before the body moves.
      setEnabled(false);
      if (state_.LowerMaskDirty)
        BusyWhile([this] {
          lowering::RebuildSurroundAlpha(state_);
          UploadLoweringLayers(false);
        });
      state_.ToolMode = model::ToolMode::ModeLower;
      setEnabled(true);
      break;
    case 2:
    case 3:
      state_.LowerMaskDirty = true;
      StartOutline(false, slot == 3);
      break;
    case 4:
      BusyWhile([this] {
        history_->BeginStep(LowerResetStep);
        history_->TouchWholeLayer(LayerRole::Snapshot);
        history_->TouchWholeLayer(LayerRole::Surround);
        history_->SaveRecords();
        lowering::ResetBodyMask(state_);
        history_->EndStep();
        UploadLoweringLayers(true);
        BounceUpAll(nullptr);
      });
      break;
    default: break;
  }
}
